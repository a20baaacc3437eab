// Forwarding to the SDL renderer with the overlay appended.
#include "hosts/desktop/HostRenderer.h"

#include "hosts/desktop/BitmapFont.h"
#include "hosts/desktop/HostOverlay.h"

namespace desktop {

HostRenderer::HostRenderer(engine::SdlRenderer& inner, const HostOverlay* overlay)
    : inner_(inner), overlay_(overlay)
{
}

void HostRenderer::redraw(const engine::QuadList& quads, const engine::Viewport& viewport)
{
    if (overlay_ == nullptr) {
        inner_.drawFrame(quads, viewport);
        return;
    }
    composed_.assign(quads.begin(), quads.end());
    overlay_->appendQuads(composed_);
    inner_.drawFrame(composed_, viewport);
}

bool HostRenderer::loadTexture(const std::string& path, engine::TextureData& out)
{
    return inner_.loadTexture(path, out);
}

void HostRenderer::releaseTexture(const engine::TextureData& texture)
{
    inner_.releaseTexture(texture);
}

void HostRenderer::drawFrame(const engine::QuadList& quads, const engine::Viewport& viewport)
{
    if (presenting_) {
        redraw(quads, viewport);
    }
}

bool HostRenderer::saveFrame(const std::string& path)
{
    return inner_.saveFrame(path);
}

bool HostRenderer::saveGameFrame(const engine::QuadList& quads, const std::string& path)
{
    constexpr int kWidth = engine::SdlRenderer::kDesignWidth;
    constexpr int kHeight = engine::SdlRenderer::kDesignHeight;
    composed_.clear();
    // Targets start transparent; the black backing makes the picture opaque like the screen.
    appendFilledRect(composed_, {0.0f, 0.0f, kWidth, kHeight}, {0, 0, 0, 255});
    composed_.insert(composed_.end(), quads.begin(), quads.end());
    return inner_.renderToFile(kWidth, kHeight, composed_, path);
}

bool HostRenderer::renderToFile(int width, int height, const engine::QuadList& quads,
                                const std::string& path)
{
    return inner_.renderToFile(width, height, quads, path);
}

}  // namespace desktop
