// Forwarding to the SDL renderer with the overlay appended.
#include "hosts/desktop/HostRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "hosts/desktop/BitmapFont.h"
#include "hosts/desktop/HostOverlay.h"

namespace desktop {

namespace {

engine::QuadVertex mix(const engine::QuadVertex& a, const engine::QuadVertex& b, float t)
{
    const auto channel = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
    };
    engine::QuadVertex out;
    out.position = a.position + (b.position - a.position) * t;
    out.u = a.u + (b.u - a.u) * t;
    out.v = a.v + (b.v - a.v) * t;
    out.color = {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g),
                 channel(a.color.b, b.color.b), channel(a.color.a, b.color.a)};
    return out;
}

// The point of the quad at (s across, t down), from its four corners.
engine::QuadVertex at(const engine::Quad& q, float s, float t)
{
    return mix(mix(q.topLeft, q.topRight, s), mix(q.bottomLeft, q.bottomRight, s), t);
}

}  // namespace

HostRenderer::HostRenderer(engine::SdlRenderer& inner, const HostOverlay* overlay)
    : inner_(inner), overlay_(overlay)
{
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(inner_.sdlRenderer(), &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void HostRenderer::append(const engine::Quad& quad, const engine::Viewport& viewport)
{
    if (!software_) {
        composed_.push_back(quad);
        return;
    }
    const float scale = std::max(viewport.scaleX, viewport.scaleY);
    const float across = std::max((quad.topRight.position - quad.topLeft.position).length(),
                                  (quad.bottomRight.position - quad.bottomLeft.position).length());
    const float down = std::max((quad.bottomLeft.position - quad.topLeft.position).length(),
                                (quad.bottomRight.position - quad.topRight.position).length());
    const int columns = std::max(1, static_cast<int>(std::ceil(across * scale / kMaxSoftwarePiece)));
    const int rows = std::max(1, static_cast<int>(std::ceil(down * scale / kMaxSoftwarePiece)));
    if (columns == 1 && rows == 1) {
        composed_.push_back(quad);
        return;
    }
    for (int row = 0; row < rows; ++row) {
        const float t0 = static_cast<float>(row) / rows;
        const float t1 = static_cast<float>(row + 1) / rows;
        for (int column = 0; column < columns; ++column) {
            const float s0 = static_cast<float>(column) / columns;
            const float s1 = static_cast<float>(column + 1) / columns;
            engine::Quad piece = quad;
            piece.topLeft = at(quad, s0, t0);
            piece.topRight = at(quad, s1, t0);
            piece.bottomLeft = at(quad, s0, t1);
            piece.bottomRight = at(quad, s1, t1);
            composed_.push_back(piece);
        }
    }
}

void HostRenderer::redraw(const engine::QuadList& quads, const engine::Viewport& viewport)
{
    if (overlay_ == nullptr && !software_) {
        inner_.drawFrame(quads, viewport);
        return;
    }
    composed_.clear();
    for (const engine::Quad& quad : quads) {
        append(quad, viewport);
    }
    if (overlay_ != nullptr) {
        overlay_->appendQuads(composed_);
    }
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

bool HostRenderer::saveFrame(const std::string& path) { return inner_.saveFrame(path); }

bool HostRenderer::saveGameFrame(const engine::QuadList& quads, const std::string& path)
{
    constexpr int kWidth = engine::SdlRenderer::kDesignWidth;
    constexpr int kHeight = engine::SdlRenderer::kDesignHeight;
    engine::Viewport designSize;  // 1:1, the target's pixels are design points
    composed_.clear();
    // Targets start transparent; the black backing makes the picture opaque like the screen.
    appendFilledRect(composed_, {0.0f, 0.0f, kWidth, kHeight}, {0, 0, 0, 255});
    for (const engine::Quad& quad : quads) {
        append(quad, designSize);
    }
    return inner_.renderToFile(kWidth, kHeight, composed_, path);
}

bool HostRenderer::renderToFile(int width, int height, const engine::QuadList& quads,
                                const std::string& path)
{
    return inner_.renderToFile(width, height, quads, path);
}

}  // namespace desktop
