// Size-only picture loading and frame capture for headless runs.
#include "engine/backend/null/NullRenderer.h"

#include <array>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

std::uint32_t bigEndian(const unsigned char* p, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = (value << 8) | p[i];
    }
    return value;
}

bool pngSize(const std::vector<unsigned char>& head, int& width, int& height)
{
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (head.size() < 24 || std::memcmp(head.data(), kSignature, 8) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
        return false;
    }
    width = static_cast<int>(bigEndian(head.data() + 16, 4));
    height = static_cast<int>(bigEndian(head.data() + 20, 4));
    return true;
}

bool jpegSize(const std::vector<unsigned char>& data, int& width, int& height)
{
    if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8) {
        return false;
    }
    std::size_t at = 2;
    while (at + 4 <= data.size()) {
        if (data[at] != 0xFF) {
            return false;
        }
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const std::size_t length = bigEndian(&data[at + 2], 2);
        // Start-of-frame markers C0-CF, except C4 (tables), C8 (reserved), CC (arithmetic).
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > data.size()) {
                return false;
            }
            height = static_cast<int>(bigEndian(&data[at + 5], 2));
            width = static_cast<int>(bigEndian(&data[at + 7], 2));
            return true;
        }
        if (length < 2) {
            return false;
        }
        at += 2 + length;
    }
    return false;
}

}  // namespace

bool NullRenderer::loadTexture(const std::string& path, TextureData& out)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    // Frame headers of JPEGs may sit behind large metadata blocks.
    constexpr std::size_t kMaxHead = 256 * 1024;
    std::vector<unsigned char> head(kMaxHead);
    file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(file.gcount()));
    int width = 0;
    int height = 0;
    if (!pngSize(head, width, height) && !jpegSize(head, width, height)) {
        return false;
    }
    return loadPixels(width, height, nullptr, out);
}

bool NullRenderer::loadPixels(int width, int height, const std::uint8_t*, TextureData& out)
{
    if (width <= 0 || height <= 0) {
        return false;
    }
    out.handle = nextHandle_++;
    out.width = width;
    out.height = height;
    ++liveTextures_;
    ++texturesLoaded_;
    return true;
}

void NullRenderer::releaseTexture(const TextureData& texture)
{
    if (texture.handle != 0) {
        --liveTextures_;
    }
}

void NullRenderer::drawFrame(const QuadList& quads, const Viewport& viewport)
{
    lastQuads_.assign(quads.begin(), quads.end());
    lastViewport_ = viewport;
    ++framesDrawn_;
}

bool NullRenderer::saveFrame(const std::string&)
{
    return false;
}

bool NullRenderer::renderToFile(int, int, const QuadList&, const std::string&)
{
    return false;
}

}  // namespace engine
