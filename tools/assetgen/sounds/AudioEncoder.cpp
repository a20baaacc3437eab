// WAV header writing and LAME encoding at a constant bit rate, quality 5, with the gapless info
// frame.
#include "AudioEncoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "SoundBuffer.h"

namespace {

std::vector<int16_t> toPcm16(const SoundBuffer& buffer)
{
    std::vector<int16_t> pcm(buffer.samples().size());
    std::transform(buffer.samples().begin(), buffer.samples().end(), pcm.begin(), [](float s) {
        return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

// Low byte first, as RIFF files need; bits above the sixteenth are dropped.
void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The reference to a five-element array accepts only four-character literals; the closing zero is
// not written.
void putTag(std::vector<uint8_t>& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(tag[i]));
    }
}

// Lets the unique_ptr in mp3() close the encoder on every return, the error paths included.
struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

std::vector<uint8_t> AudioEncoder::wav(const SoundBuffer& buffer)
{
    std::vector<int16_t> pcm = toPcm16(buffer);
    uint32_t channels = static_cast<uint32_t>(buffer.channels());
    // pcm holds the samples of all channels, so two bytes each is the whole data size.
    uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts everything after this field: 4 for WAVE, 24 for the fmt chunk and 8 for the data
    // chunk's header, then the samples.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, channels);
    put32(out, SoundBuffer::kRate);
    // Bytes per second, 176400 for stereo; the next field is the bytes in one frame, 4 for stereo.
    put32(out, SoundBuffer::kRate * channels * 2);
    put16(out, channels * 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : pcm) {
        put16(out, static_cast<uint16_t>(s));
    }
    return out;
}

std::vector<uint8_t> AudioEncoder::mp3(const SoundBuffer& buffer, int kbps)
{
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) {
        std::fprintf(stderr, "assetgen_sounds: mp3: encoder would not start\n");
        return {};
    }
    int channels = buffer.channels();
    lame_set_in_samplerate(lame.get(), SoundBuffer::kRate);
    // Set explicitly because LAME may otherwise pick a lower output rate to suit the bit rate.
    lame_set_out_samplerate(lame.get(), SoundBuffer::kRate);
    lame_set_num_channels(lame.get(), channels);
    lame_set_mode(lame.get(), channels == 2 ? JOINT_STEREO : MONO);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 5);
    // The info frame carries the encoder delay and padding, which players use to trim the
    // edges so a looping track joins without a gap. No ID3 tag: nothing in it would be ours.
    lame_set_bWriteVbrTag(lame.get(), 1);
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) {
        std::fprintf(stderr, "assetgen_sounds: mp3: encoder rejected its settings\n");
        return {};
    }
    std::vector<int16_t> pcm = toPcm16(buffer);
    // Frames count once per channel: for stereo, pcm holds twice this many values.
    const int frames = static_cast<int>(buffer.frames());
    // Room for the worst case of encoding plus the later flush: 44100 frames get 55125 + 23584 =
    // 78709 bytes.
    std::vector<uint8_t> out(static_cast<size_t>(1.25 * frames + 7200 + 16384));
    int written = 0;
    if (channels == 2) {
        written = lame_encode_buffer_interleaved(lame.get(), pcm.data(), frames, out.data(),
                                                 static_cast<int>(out.size()));
    } else {
        written = lame_encode_buffer(lame.get(), pcm.data(), pcm.data(), frames, out.data(),
                                     static_cast<int>(out.size()));
    }
    if (written < 0) {
        std::fprintf(stderr, "assetgen_sounds: mp3: encoding failed (%d)\n", written);
        return {};
    }
    // Flushing writes the frames LAME still holds, so it must continue behind the bytes already
    // written and with only the remaining space.
    int flushed =
        lame_encode_flush(lame.get(), out.data() + written, static_cast<int>(out.size()) - written);
    if (flushed < 0) {
        std::fprintf(stderr, "assetgen_sounds: mp3: flush failed (%d)\n", flushed);
        return {};
    }
    // Cut to the real length before the tag step, which checks its size against out.
    out.resize(static_cast<size_t>(written + flushed));
    // The encoder left room for the info frame at the start; fill it now the totals are known.
    std::vector<uint8_t> tag(4096);
    size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    // The tag overwrites the reserved first frame, so the length stays the same; a size of zero
    // leaves the stream as it is.
    if (tagSize > 0 && tagSize <= out.size()) {
        std::copy(tag.begin(), tag.begin() + static_cast<long>(tagSize), out.begin());
    }
    return out;
}
