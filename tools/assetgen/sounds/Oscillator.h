// A phase-accumulating oscillator with band-limited edges for the square, pulse and saw shapes.
#pragma once

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0) : wave_(wave), phase_(phase) {}

    // One sample at the given frequency in Hz; the phase then advances by one frame.
    double next(double hz);

private:
    Wave wave_;
    double phase_;
};
