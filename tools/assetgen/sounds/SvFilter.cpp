// The trapezoidal state-variable filter stays stable under fast cutoff sweeps.
#include "SvFilter.h"

#include <algorithm>
#include <cmath>

#include "SoundBuffer.h"

// Computes all three outputs from one sample and the two stored states, so each signal needs its
// own filter, fed in order.
SvFilter::Out SvFilter::process(double input, double cutoffHz, double q)
{
    // The upper limit, 19845 Hz, stays below half the rate, where the tangent grows without bound.
    double fc = std::clamp(cutoffHz, 10.0, SoundBuffer::kRate * 0.45);
    double g = std::tan(M_PI * fc / SoundBuffer::kRate);
    double k = 1.0 / std::max(q, 0.05);
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = input - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, input - k * v1 - v2};
}
