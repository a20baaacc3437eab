// stb_image and stb_image_write behind the codec; their implementations live in this file only.
#include "engine/backend/image/ImageCodec.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// Larger pictures than any the game ships are refused before their pixels are allocated.
constexpr int kMaxSide = 8192;

bool endsWithIgnoringCase(const std::string& text, const std::string& suffix)
{
    // Text shorter than the suffix has to leave here, because the subtraction below would
    // otherwise point before its first character.
    if (text.size() < suffix.size()) {
        return false;
    }
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// stb hands over the encoded bytes through this callback, and `context` is the ofstream that
// writeFile passed in. It returns nothing, so a failed write shows only in the stream's state,
// which writeFile tests once encoding is over.
void appendToFile(void* context, void* data, int size)
{
    static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
}

}  // namespace

std::optional<Image> ImageCodec::decodeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::warn("image", "cannot open picture %s", path.c_str());
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    // stb takes the length as an int, so a file past INT32_MAX bytes is offered only up to that
    // limit rather than with a wrapped length.
    const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), INT32_MAX));
    int width = 0;
    int height = 0;
    int channels = 0;
    // This reads only the header, so the side limit below can be applied before stb allocates
    // anything for the pixels.
    if (stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) == 0) {
        Log::warn("image", "cannot decode picture %s: %s", path.c_str(), stbi_failure_reason());
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::warn("image", "picture %s is %dx%d, past the largest of %d a side", path.c_str(),
                  width, height, kMaxSide);
        return std::nullopt;
    }
    // The last argument makes stb expand every picture to 4 bytes a pixel, while `channels` still
    // receives the count the file itself has.
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        Log::warn("image", "cannot decode picture %s: %s", path.c_str(), stbi_failure_reason());
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    // Two channels are grey with alpha and four are RGBA; one and three have none, and their alpha
    // bytes were filled in by stb.
    image.hasAlpha = channels == 2 || channels == 4;
    stbi_image_free(pixels);
    return image;
}

// The name alone decides, not the content: "shot.JPEG" gives true, "shot.jpg.png" false. writeFile
// picks its encoder by this.
bool ImageCodec::isJpegPath(const std::string& path)
{
    return endsWithIgnoringCase(path, ".jpg") || endsWithIgnoringCase(path, ".jpeg");
}

bool ImageCodec::writeFile(const std::string& path, const Image& image)
{
    const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
    // The encoders read width * height * 4 bytes without knowing the vector's size, so a 2x3
    // picture must hold exactly 24. Checking before the file is opened keeps a refused picture
    // from truncating an existing one.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        Log::warn("image", "refusing to write an empty or short %dx%d picture to %s", image.width,
                  image.height, path.c_str());
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        Log::warn("image", "cannot write %s", path.c_str());
        return false;
    }
    const int written = isJpegPath(path)
                            ? stbi_write_jpg_to_func(appendToFile, &file, image.width, image.height,
                                                     4, image.rgba.data(), kJpegQuality)
                            : stbi_write_png_to_func(appendToFile, &file, image.width, image.height,
                                                     4, image.rgba.data(), image.width * 4);
    // Buffered bytes must reach the file before its state is tested; a full disk could otherwise
    // show only when the stream closes, after true was returned.
    file.flush();
    if (written == 0 || !file) {
        Log::warn("image", "cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
