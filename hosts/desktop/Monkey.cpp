// The monkey's choices, one frame at a time. Every finger it puts down is lifted (or cancelled)
// and the application is back in the foreground before play() returns.
#include "hosts/desktop/Monkey.h"

#include <array>

namespace desktop {

namespace {

// The design screen and a margin past each edge, where a finger can also land.
constexpr float kWidth = 640.0f;
constexpr float kHeight = 1136.0f;
constexpr float kMargin = 40.0f;

constexpr int kFingers = 3;

struct Finger {
    bool down = false;
    float x = 0.0f;
    float y = 0.0f;
    float dx = 0.0f;  // per frame while it drags
    float dy = 0.0f;
    long framesLeft = 0;
};

}  // namespace

void Monkey::play(unsigned long seed, long frames, const Hands& hands)
{
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_real_distribution<float> across(-kMargin, kWidth + kMargin);
    std::uniform_real_distribution<float> upDown(-kMargin, kHeight + kMargin);
    const auto chance = [&](float p) { return unit(random) < p; };
    const auto between = [&](long low, long high) {
        return std::uniform_int_distribution<long>(low, high)(random);
    };

    std::array<Finger, kFingers> fingers{};
    long backgroundLeft = 0;  // frames until the application comes back
    long purchaseWait = -1;   // frames until the pending purchase is answered

    for (long frame = 0; frame < frames; ++frame) {
        for (int id = 0; id < kFingers; ++id) {
            Finger& f = fingers[id];
            if (!f.down) {
                // A tap now and then, a drag less often; extra fingers rarely.
                const float scale = id == 0 ? 1.0f : 0.1f;
                if (chance(0.04f * scale)) {
                    f = {true, across(random), upDown(random), 0.0f, 0.0f, between(0, 3)};
                    hands.began(id, f.x, f.y);
                } else if (chance(0.01f * scale)) {
                    f = {true, across(random), upDown(random), 0.0f, 0.0f, between(4, 90)};
                    const float steps = static_cast<float>(f.framesLeft);
                    f.dx = (across(random) - f.x) / steps;
                    f.dy = (upDown(random) - f.y) / steps;
                    hands.began(id, f.x, f.y);
                }
                continue;
            }
            if (f.framesLeft > 0) {
                --f.framesLeft;
                if (f.dx != 0.0f || f.dy != 0.0f) {
                    f.x += f.dx;
                    f.y += f.dy;
                    hands.moved(id, f.x, f.y);
                }
                continue;
            }
            f.down = false;
            if (chance(0.05f)) {
                hands.cancelled(id, f.x, f.y);
            } else {
                hands.ended(id, f.x, f.y);
            }
        }

        if (backgroundLeft > 0 && --backgroundLeft == 0) {
            hands.foreground();
        } else if (backgroundLeft == 0 && chance(0.0005f)) {
            backgroundLeft = between(1, 240);
            hands.background();
        }

        if (hands.pendingTier() == 0) {
            purchaseWait = -1;
        } else if (purchaseWait < 0) {
            purchaseWait = between(0, 600);
        } else if (purchaseWait-- == 0) {
            if (chance(0.7f)) {
                hands.buy(hands.pendingTier());
            } else {
                hands.cancelBuy();
            }
        }

        hands.step();
    }

    for (int id = 0; id < kFingers; ++id) {
        if (fingers[id].down) {
            hands.ended(id, fingers[id].x, fingers[id].y);
        }
    }
    if (backgroundLeft > 0) {
        hands.foreground();
    }
}

}  // namespace desktop
