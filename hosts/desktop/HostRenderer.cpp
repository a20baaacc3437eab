// Forwarding to the SDL renderer with the overlay appended.
#include "hosts/desktop/HostRenderer.h"

#include <algorithm>

#include "hosts/desktop/BitmapFont.h"
#include "hosts/desktop/HostOverlay.h"

namespace desktop {

namespace {

// Puts the overlay's quads after the game's and passes the result to the SDL renderer, unless it
// matches the picture already shown. drawFrame() leads to show() only while presenting is on.
// show() builds the frame in composed_, compares it and its viewport with presented_ and
// presentedViewport_, and after a draw makes it the new reference. Texture loading and file output
// go to the inner renderer.
bool sameVertex(const engine::QuadVertex& a, const engine::QuadVertex& b)
{
    return a.position.x == b.position.x && a.position.y == b.position.y && a.u == b.u &&
           a.v == b.v && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

// Order and length both count: lists of different length are unequal, and so are the same quads in
// another order. Values are compared exactly, so the smallest movement causes a draw.
bool sameQuads(const engine::QuadList& a, const engine::QuadList& b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const engine::Quad& p, const engine::Quad& q) {
            return p.textureHandle == q.textureHandle && sameVertex(p.topLeft, q.topLeft) &&
                   sameVertex(p.bottomLeft, q.bottomLeft) && sameVertex(p.topRight, q.topRight) &&
                   sameVertex(p.bottomRight, q.bottomRight);
        });
}

// The same quads land elsewhere when the surface size, scale or offset changes, so the viewport
// has to match as well.
bool sameViewport(const engine::Viewport& a, const engine::Viewport& b)
{
    return a.surfaceWidth == b.surfaceWidth && a.surfaceHeight == b.surfaceHeight &&
           a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.offsetX == b.offsetX &&
           a.offsetY == b.offsetY;
}

}  // namespace

HostRenderer::HostRenderer(engine::SdlRenderer& inner, const HostOverlay* overlay)
    : inner_(inner), overlay_(overlay)
{
}

void HostRenderer::show(const engine::QuadList& quads, const engine::Viewport& viewport)
{
    // Copies into the existing buffer, which keeps its capacity from earlier frames. The overlay's
    // quads must follow so that they lie on top.
    composed_.assign(quads.begin(), quads.end());
    if (overlay_ != nullptr) {
        overlay_->appendQuads(composed_);
    }
    // An empty frame is always drawn: `presented_` is empty when a redraw is due.
    if (!composed_.empty() && sameViewport(viewport, presentedViewport_) &&
        sameQuads(composed_, presented_)) {
        return;
    }
    inner_.drawFrame(composed_, viewport);
    // Counts frames handed to the inner renderer; skipped repeats return before this.
    ++presentCount_;
    // Exchanges the buffers without copying a quad. composed_ is left with the previous frame,
    // which the next show() overwrites.
    presented_.swap(composed_);
    presentedViewport_ = viewport;
}

bool HostRenderer::loadTexture(const std::string& path, engine::TextureData& out)
{
    return inner_.loadTexture(path, out);
}

void HostRenderer::releaseTexture(const engine::TextureData& texture)
{
    // A new texture may get the freed handle: a picture of it must not pass for the old one.
    requestRedraw();
    inner_.releaseTexture(texture);
}

void HostRenderer::drawFrame(const engine::QuadList& quads, const engine::Viewport& viewport)
{
    // A step that is not shown leaves presented_ as it was, so the next shown one is compared with
    // the last frame drawn.
    if (presenting_) {
        show(quads, viewport);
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
    // composed_ can serve as scratch space because show() refills it from the start. presented_ is
    // not touched, so a screenshot does not upset the repeat check.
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
