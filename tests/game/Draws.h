// The game's random draws as the rules define them, for tests that predict a phase's outcome:
// the 48-bit generator seeded as srand48 seeds it, each draw a 31-bit integer times 2^-31 in
// single precision. It keeps its own state, so a test can draw ahead of the game without
// disturbing the game's generator.
#pragma once

#include <cstdlib>

namespace gametest {

class Draws {
public:
    // The sequence the game's generator gives after being seeded with `seed`.
    explicit Draws(long seed)
        : state_{0x330E, static_cast<unsigned short>(seed & 0xFFFF),
                 static_cast<unsigned short>((seed >> 16) & 0xFFFF)}
    {
    }

    float next() { return static_cast<float>(nrand48(state_)) * (1.0f / 2147483648.0f); }

private:
    unsigned short state_[3];
};

}  // namespace gametest
