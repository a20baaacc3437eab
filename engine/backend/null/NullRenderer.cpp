// Size-only picture loading and frame capture for headless runs.
#include "engine/backend/null/NullRenderer.h"

#include "engine/core/PictureHeader.h"

namespace engine {

// Keeps a renderer's bookkeeping without drawing: loadTexture hands the size it read to
// loadPixels, which gives out handles from 1 upward and raises the counts, and drawFrame copies
// the quads and viewport for tests to read back. A failed size read, or a size of zero or less,
// changes no state.
bool NullRenderer::loadTexture(const std::string& path, TextureData& out)
{
    int width = 0;
    int height = 0;
    if (!readPictureSize(path, width, height)) {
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
    // Handles start at 1, so 0 marks a texture that was not loaded.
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
