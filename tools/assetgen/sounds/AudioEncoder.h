// Turns a finished buffer into file bytes: 16-bit PCM WAV, or CBR MP3 through LAME.
#pragma once

#include <cstdint>
#include <vector>

class SoundBuffer;

class AudioEncoder {
public:
    static std::vector<uint8_t> wav(const SoundBuffer& buffer);

    // Empty on an encoder failure (logged).
    static std::vector<uint8_t> mp3(const SoundBuffer& buffer);
};
