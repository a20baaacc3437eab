// Plays a parsed tune into a stereo buffer: exact bars, loop tails wrapped into the start.
#pragma once

#include <string_view>

#include "SoundBuffer.h"

struct Song;

class SongRenderer {
public:
    // The seed name keeps the plucks and drum noise of each tune fixed from run to run.
    static SoundBuffer render(const Song& song, std::string_view seedName);
};
