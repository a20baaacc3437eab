// Pictures without SDL: PNG and JPEG files decoded to RGBA pixels, RGBA pixels written as PNG or
// JPEG. stb's decoders and encoders, compiled in, so a phone library needs no image library.
// NOTE: decoding touches no shared state, so any thread may decode while the main thread
// uploads what was decoded before.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Straight (not premultiplied) RGBA, 4 bytes a pixel, rows from the top.
struct Image {
    int width = 0;  // pixels
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool hasAlpha = true;  // the file's pixels carry alpha (they are RGBA here either way)
};

class ImageCodec {
public:
    static constexpr int kJpegQuality = 90;

    // The picture in that file (PNG or JPEG), or nothing and one log line naming the file and
    // why it could not be read.
    static std::optional<Image> decodeFile(const std::string& path);
    // Writes JPEG for ".jpg"/".jpeg" (case ignored; alpha is dropped), PNG otherwise. False,
    // with a log line, when the file cannot be written or the picture is empty.
    static bool writeFile(const std::string& path, const Image& image);
    static bool isJpegPath(const std::string& path);
};

}  // namespace engine
