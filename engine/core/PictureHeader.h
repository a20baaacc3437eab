// The size of a picture read from its file's header, without decoding its pixels.
#pragma once

#include <string>

namespace engine {

// Width and height in pixels from a PNG's header chunk or a JPEG's frame header. False when the
// file cannot be read or is neither; the size may be 0 for a file that says so.
bool readPictureSize(const std::string& path, int& width, int& height);

}  // namespace engine
