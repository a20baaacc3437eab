// Oscillator shapes; polyBLEP smooths the jumps so high notes do not alias into hiss.
#include "Oscillator.h"

#include <cmath>

#include "SoundBuffer.h"

namespace {

// Produces one waveform sample per call from a phase kept between 0 and 1. The raw shape is read
// first, a correction is blended in within one step of each jump, and then the phase advances, so
// pitch may change on every call without a break.
double polyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double pulse(double phase, double dt, double width)
{
    double value = phase < width ? 1.0 : -1.0;
    value += polyBlep(phase, dt);
    // Moving the falling edge to phase 0 lets the same correction serve both edges, subtracted
    // here because the value drops.
    double shifted = phase - width;
    if (shifted < 0.0) {
        shifted += 1.0;
    }
    value -= polyBlep(shifted, dt);
    return value;
}

}  // namespace

double Oscillator::next(double hz)
{
    double dt = hz / SoundBuffer::kRate;
    double value = 0.0;
    switch (wave_) {
        case Wave::Sine:
            value = std::sin(phase_ * 2.0 * M_PI);
            break;
        case Wave::Triangle:
            value = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
            break;
        case Wave::Saw:
            value = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
            break;
        case Wave::Square:
            value = pulse(phase_, dt, 0.5);
            break;
        case Wave::Pulse25:
            value = pulse(phase_, dt, 0.25);
            break;
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return value;
}
