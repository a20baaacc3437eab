// The headless runner's monkey (`monkey SEED FRAMES`): frame steps with a random player's
// hands on them, taps and drags anywhere on the screen and a little past it, several fingers,
// the application leaving and coming back, and the purchases the game asks for completed or
// cancelled some time later, as a host would.
#pragma once

#include <functional>
#include <random>

namespace desktop {

class Monkey {
public:
    struct Hands {
        // Touches at design points (origin lower left).
        std::function<void(int id, float x, float y)> began, moved, ended, cancelled;
        std::function<void()> background, foreground;
        std::function<void()> step;         // one frame step
        std::function<int()> pendingTier;   // the purchase the game asked for, 0 for none
        std::function<void(int tier)> buy;  // completes it
        std::function<void()> cancelBuy;    // cancels it
    };

    // The same seed and frames on the same game give the same play.
    static void play(unsigned long seed, long frames, const Hands& hands);
};

}  // namespace desktop
