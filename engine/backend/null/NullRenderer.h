// A renderer with no output: reads only picture sizes and keeps the last frame's quads, so
// headless tests need no GPU.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/RenderBackend.h"

namespace engine {

class NullRenderer : public RenderBackend {
public:
    // Reads the size from a PNG's header chunk or a JPEG's frame header; each load gets a new
    // handle. Pixels are never read, only their size kept.
    bool loadTexture(const std::string& path, TextureData& out) override;
    bool loadPixels(int width, int height, const std::uint8_t* rgba, TextureData& out) override;
    void releaseTexture(const TextureData& texture) override;
    void drawFrame(const QuadList& quads, const Viewport& viewport) override;
    // Nothing is drawn, so nothing can be saved: both return false.
    bool saveFrame(const std::string& path) override;
    bool renderToFile(int width, int height, const QuadList& quads,
                      const std::string& path) override;

    const QuadList& lastQuads() const { return lastQuads_; }
    const Viewport& lastViewport() const { return lastViewport_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Textures loaded and not yet released.
    int liveTextures() const { return liveTextures_; }
    int texturesLoaded() const { return texturesLoaded_; }

private:
    QuadList lastQuads_;
    Viewport lastViewport_;
    std::uint64_t framesDrawn_ = 0;
    std::uintptr_t nextHandle_ = 1;
    int liveTextures_ = 0;
    int texturesLoaded_ = 0;
};

}  // namespace engine
