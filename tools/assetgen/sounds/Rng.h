// A small fixed-seed random generator, so every synthesised sound is the same on every run.
#pragma once

#include <cstdint>
#include <string_view>

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    // Seeds from a name so each sound gets its own stream whatever order the workers take them.
    static Rng fromName(std::string_view name)
    {
        uint64_t hash = 1469598103934665603ull;
        for (char c : name) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        return Rng(hash);
    }

    uint64_t next()
    {
        // splitmix64: tiny, fast and good enough for noise and jitter.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // In [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

    // In [-1, 1).
    double bipolar() { return uniform() * 2.0 - 1.0; }

    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t state_;
};
