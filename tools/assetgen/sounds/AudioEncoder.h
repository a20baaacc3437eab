// Turns a finished buffer into file bytes: 16-bit PCM WAV, or CBR MP3 through LAME.
#pragma once

#include <cstdint>
#include <vector>

class SoundBuffer;

class AudioEncoder {
public:
    static std::vector<uint8_t> wav(const SoundBuffer& buffer);

    // The game's tunes: 128 kbit/s; the browser's copies take less (kWebKbps).
    static constexpr int kKbps = 128;
    static constexpr int kWebKbps = 80;

    // At the generator's own rate, `kbps` kbit/s. Empty on an encoder failure (logged).
    static std::vector<uint8_t> mp3(const SoundBuffer& buffer, int kbps = kKbps);
};
