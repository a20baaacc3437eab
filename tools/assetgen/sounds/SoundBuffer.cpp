// Mixing, fading and level handling for synthesised audio.
#include "SoundBuffer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

// Holds interleaved samples, with every frame taking channels_ neighbouring floats. Sounds are
// summed in through add without limiting, so the mix may pass full scale until normalise brings it
// to a chosen peak.
SoundBuffer::SoundBuffer(int channels, size_t frames)
    : channels_(channels), frames_(frames), samples_(frames * channels, 0.0f)
{
    assert(channels == 1 || channels == 2);
}

void SoundBuffer::add(long frame, float value, float pan)
{
    if (frames_ == 0) {
        return;
    }
    if (frame < 0 || static_cast<size_t>(frame) >= frames_) {
        if (!wrap_) {
            return;
        }
        long n = static_cast<long>(frames_);
        // The second remainder handles negative frames: with 1000 frames, -5 becomes 995 and 2500
        // becomes 500.
        frame = ((frame % n) + n) % n;
    }
    if (channels_ == 1) {
        samples_[frame] += value;
        return;
    }
    // Constant-power pan keeps a panned note as loud as a centred one.
    double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * 0.25 * M_PI;
    // At the centre both factors are 0.707 * 1.414 = 1, so the value passes unchanged; hard left
    // gives 1.414 and 0.
    samples_[frame * 2] += static_cast<float>(value * std::cos(angle) * M_SQRT2);
    samples_[frame * 2 + 1] += static_cast<float>(value * std::sin(angle) * M_SQRT2);
}

void SoundBuffer::fadeEdges(double inSeconds, double outSeconds)
{
    size_t in = std::min(frames_, framesFor(inSeconds));
    size_t out = std::min(frames_, framesFor(outSeconds));
    for (size_t i = 0; i < in; ++i) {
        for (int c = 0; c < channels_; ++c) {
            at(i, c) *= static_cast<float>(i) / in;
        }
    }
    // Counts back from the end, so the very last frame is multiplied by 0. A zero-length ramp
    // skips the loop and its division.
    for (size_t i = 0; i < out; ++i) {
        for (int c = 0; c < channels_; ++c) {
            at(frames_ - 1 - i, c) *= static_cast<float>(i) / out;
        }
    }
}

void SoundBuffer::normalise(double peakDb)
{
    float peak = 0.0f;
    for (float s : samples_) {
        peak = std::max(peak, std::fabs(s));
    }
    // Avoids dividing by a peak of zero.
    if (peak < 1e-9f) {
        return;
    }
    float gain = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : samples_) {
        s *= gain;
    }
}

void SoundBuffer::trimTail(float threshold, double minSeconds)
{
    size_t last = 0;
    for (size_t i = 0; i < frames_; ++i) {
        for (int c = 0; c < channels_; ++c) {
            if (std::fabs(at(i, c)) > threshold) {
                last = i;
            }
        }
    }
    // last is an index, so one is added to make it a frame count.
    resize(std::max(std::min(frames_, framesFor(minSeconds)), last + 1));
}

void SoundBuffer::resize(size_t frames)
{
    frames_ = frames;
    samples_.resize(frames * channels_, 0.0f);
}
