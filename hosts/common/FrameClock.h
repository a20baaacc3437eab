// The window game's clock: real time, times the game speed, paid out as the game's fixed frame
// steps. Every per-frame timer of the game counts steps while its actions count seconds, so
// the two only keep pace when each step is exactly one step's worth of time; a faster game runs
// more steps, never longer ones.
#pragma once

namespace common {

class FrameClock {
public:
    // Real time of one displayed frame is clamped to this, so a stall is not a jump.
    static constexpr double kMaxFrameSeconds = 1.0 / 20.0;

    // The number of fixed steps (engine::Director::kFixedStep each) due for `realSeconds` of
    // wall time at `speed` (1, 2 or 4); what is left over is owed to the next frame.
    int advance(double realSeconds, int speed);
    // Forgets what was owed (after the game was in the background).
    void reset() { owed_ = 0.0; }

private:
    double owed_ = 0.0;  // game seconds not yet paid out as steps
};

}  // namespace common
