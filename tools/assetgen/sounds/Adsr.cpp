// Envelope shapes: linear attack, exponential-looking decay and release.
#include "Adsr.h"

#include <cmath>

double Adsr::held(double t) const
{
    if (t < attack_) {
        return attack_ > 0.0 ? t / attack_ : 1.0;
    }
    t -= attack_;
    if (decay_ <= 0.0) {
        return sustain_;
    }
    // A true exponential never reaches the sustain level; this one is there after decay_.
    double x = std::exp(-5.0 * t / decay_);
    return sustain_ + (1.0 - sustain_) * x;
}

double Adsr::level(double t, double gateSeconds) const
{
    if (t < 0.0) {
        return 0.0;
    }
    if (t < gateSeconds) {
        return held(t);
    }
    double start = held(gateSeconds);
    double r = t - gateSeconds;
    if (release_ <= 0.0 || r >= release_) {
        return 0.0;
    }
    // Exponential fall that still lands exactly on zero at the end of the release.
    double x = (std::exp(-5.0 * r / release_) - std::exp(-5.0)) / (1.0 - std::exp(-5.0));
    return start * x;
}
