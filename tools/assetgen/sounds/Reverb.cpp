// Freeverb-style network with fixed delay lengths (different per side for width).
#include "Reverb.h"

#include <array>
#include <vector>

#include "SoundBuffer.h"

namespace {

// Adds a room tail to a buffer. The channels are mixed to mono and sent through one network per
// side: four damped combs in parallel, then two all-passes in series. The result gathers apart
// from the buffer and is added at the end, so the dry sound stays unchanged while it is being
// read.
constexpr std::array<int, 4> kCombLengths = {1116, 1277, 1422, 1557};
constexpr std::array<int, 2> kAllPassLengths = {556, 341};
// Added to every delay of the second side, whose first comb is thus 1139 samples long.
constexpr int kStereoSpread = 23;

class Delay {
public:
    explicit Delay(int length) : line_(length, 0.0f) {}
    // Gives the sample written one full line length ago; write then replaces it, so read must come
    // first.
    float read() const { return line_[pos_]; }
    void write(float v)
    {
        line_[pos_] = v;
        pos_ = (pos_ + 1) % line_.size();
    }

private:
    std::vector<float> line_;
    size_t pos_ = 0;
};

class Channel {
public:
    Channel(int spread, double feedback) : feedback_(static_cast<float>(feedback))
    {
        for (int len : kCombLengths) {
            combs_.emplace_back(len + spread);
        }
        for (int len : kAllPassLengths) {
            allPasses_.emplace_back(len + spread);
        }
        damp_.assign(combs_.size(), 0.0f);
    }

    float process(float input)
    {
        float sum = 0.0f;
        for (size_t i = 0; i < combs_.size(); ++i) {
            float out = combs_[i].read();
            // Damping: high frequencies die sooner, as in a wooden room.
            damp_[i] = out * 0.6f + damp_[i] * 0.4f;
            combs_[i].write(input + damp_[i] * feedback_);
            sum += out;
        }
        for (Delay& ap : allPasses_) {
            float buffered = ap.read();
            ap.write(sum + buffered * 0.5f);
            sum = buffered - sum;
        }
        return sum;
    }

private:
    float feedback_;
    std::vector<Delay> combs_;
    std::vector<Delay> allPasses_;
    std::vector<float> damp_;
};

}  // namespace

void Reverb::apply(SoundBuffer& buffer, double mix, double roomSize, bool loop)
{
    int channels = buffer.channels();
    std::vector<Channel> sides;
    for (int c = 0; c < channels; ++c) {
        // Room sizes from 0 to 1 give a feedback of 0.7 to 0.98; it has to stay below 1 for the
        // tail to die away.
        sides.emplace_back(c * kStereoSpread, 0.7 + 0.28 * roomSize);
    }
    size_t frames = buffer.frames();
    std::vector<float> wet(frames * channels, 0.0f);
    // For a loop, the second pass starts with the first pass's tail still in the delays and
    // overwrites its output, so the end rings on into the beginning.
    int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < frames; ++i) {
            // Both sides hear the mono sum so a hard-panned note still fills the room.
            float in = 0.0f;
            for (int c = 0; c < channels; ++c) {
                in += buffer.at(i, c);
            }
            in *= 0.15f / channels;
            for (int c = 0; c < channels; ++c) {
                wet[i * channels + c] = sides[c].process(in);
            }
        }
    }
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            buffer.at(i, c) += static_cast<float>(mix) * wet[i * channels + c];
        }
    }
}
