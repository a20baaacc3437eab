// Floating-point audio at 44100 Hz, mono or interleaved stereo, that sounds are mixed into.
#pragma once

#include <cstddef>
#include <vector>

class SoundBuffer {
public:
    static constexpr int kRate = 44100;

    SoundBuffer(int channels, size_t frames);

    static size_t framesFor(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }

    int channels() const { return channels_; }
    size_t frames() const { return frames_; }
    int durationMs() const { return static_cast<int>((frames_ * 1000 + kRate / 2) / kRate); }

    float at(size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }
    float& at(size_t frame, int channel) { return samples_[frame * channels_ + channel]; }

    // Mixes a mono sample in; pan -1 is left, +1 right (ignored for mono). Frames past the end
    // wrap to the start when wrapping is on, which is how loop tails lead back into bar one.
    void add(long frame, float value, float pan = 0.0f);

    void setWrap(bool wrap) { wrap_ = wrap; }

    // Short linear ramps at both ends so an effect never starts or stops with a click.
    void fadeEdges(double inSeconds, double outSeconds);

    // Scales so the loudest sample sits at the given level in dBFS (silence is left alone).
    void normalise(double peakDb);

    // Cuts trailing near-silence (keeping at least minSeconds), for effects with decaying tails.
    void trimTail(float threshold, double minSeconds);

    void resize(size_t frames);

    const std::vector<float>& samples() const { return samples_; }
    std::vector<float>& samples() { return samples_; }

private:
    int channels_;
    size_t frames_;
    bool wrap_ = false;
    std::vector<float> samples_;
};
