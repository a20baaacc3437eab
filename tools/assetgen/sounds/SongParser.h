// Reads the small text notation the tunes are written in (see tracks.inc for the format).
#pragma once

#include <string>
#include <string_view>

#include "Song.h"

class SongParser {
public:
    // Fills song from text; on failure returns false and sets error to "line N: what".
    static bool parse(std::string_view text, Song& song, std::string& error);
};
