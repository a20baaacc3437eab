// Forwarding to the inner renderer with the overlay appended, and the overlay's lettering.
#include "hosts/common/HostRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/base/Log.h"

namespace common {

namespace {

// Lists of different length count as unequal. The emptied presented_ left by requestRedraw
// therefore never matches a frame that has quads.
bool sameQuads(const engine::QuadList& a, const engine::QuadList& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), &engine::sameQuad);
}

// Compared exactly: even a small change of scale or offset moves the picture and has to be drawn.
bool sameViewport(const engine::Viewport& a, const engine::Viewport& b)
{
    return a.surfaceWidth == b.surfaceWidth && a.surfaceHeight == b.surfaceHeight &&
           a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.offsetX == b.offsetX &&
           a.offsetY == b.offsetY;
}

// Moves the quad so that its top left corner lands on a whole pixel of the surface: lettering
// drawn at its own pixel size then keeps every stroke sharp.
void alignToPixels(engine::Quad& quad, const engine::Viewport& viewport)
{
    // Gives the shift in points that puts the coordinate on a whole pixel. With offset 10 and
    // scale 2, point 5.3 lies at pixel 20.6, goes to 21, which is point 5.5, so the shift is 0.2.
    // The scale must not be zero.
    const auto snap = [](float point, float offset, float scale) {
        return (std::round(offset + point * scale) - offset) / scale - point;
    };
    const float dx = snap(quad.topLeft.position.x, viewport.offsetX, viewport.scaleX);
    const float dy = snap(quad.topLeft.position.y, viewport.offsetY, viewport.scaleY);
    // All corners move by the same amount, so the lettering keeps its size and is not stretched.
    for (engine::QuadVertex* corner :
         {&quad.topLeft, &quad.bottomLeft, &quad.topRight, &quad.bottomRight}) {
        corner->position.x += dx;
        corner->position.y += dy;
    }
}

// Lets go of the entries of `textures` not shown in the frame being composed.
template <typename Textures, typename Release>
void dropUnshown(Textures& textures, const Release& release)
{
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.shown) {
            ++it;
            continue;
        }
        // A picture that could not be read has no texture to release, but its entry goes too, so
        // the file is tried again the next time it is shown after a gap.
        if (it->second.texture.handle != 0) {
            release(it->second.texture);
        }
        // erase returns the next entry; the old iterator is no longer valid.
        it = textures.erase(it);
    }
}

}  // namespace

HostRenderer::HostRenderer(engine::RenderBackend& inner, HostOverlay* overlay)
    : inner_(inner), overlay_(overlay)
{
}

HostRenderer::~HostRenderer()
{
    // Uses inner_, which therefore has to be alive still.
    releaseOverlayTextures();
}

void HostRenderer::releaseOverlayTextures()
{
    // No check for a zero handle here, unlike below: paint stores only textures the inner renderer
    // reported as made, while pictures_ also keeps failed reads.
    for (const auto& [key, lettering] : lettering_) {
        inner_.releaseTexture(lettering.texture);
    }
    for (const auto& [path, picture] : pictures_) {
        if (picture.texture.handle != 0) {
            inner_.releaseTexture(picture.texture);
        }
    }
    lettering_.clear();
    letteringHandles_.clear();
    pictures_.clear();
}

// Called back from appendQuads during compose, so overlay_ is set and pixelsPerPoint_ belongs to
// this frame. Lettering is rendered once per text, weight and pixel size, then reused while it
// stays on screen. A new window scale gives new keys, and the old sizes are dropped at the end of
// compose.
TextPicture HostRenderer::paint(const std::string& line, TextStyle style)
{
    // 22 points at 1.5 pixels a point give 33 pixels. At least 1 is kept, so a tiny window does
    // not ask the font for size 0.
    const int pixels = std::max(1, static_cast<int>(std::lround(style.size * pixelsPerPoint_)));
    LetteringKey key{line, style.bold, pixels};
    auto found = lettering_.find(key);
    if (found == lettering_.end()) {
        SDL_Surface* rendered = overlay_->font().render(line, style.bold, pixels);
        // Nothing is stored on failure, so the line is tried again on the next composed frame.
        if (rendered == nullptr) {
            return {};
        }
        // Rows of RGBA bytes, as renderers take pixels made in memory.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        engine::TextureData texture;
        // loadPixels is given no row length, so the rows must follow each other without padding.
        const bool made =
            surface != nullptr && surface->pitch == surface->w * 4 &&
            inner_.loadPixels(surface->w, surface->h,
                              static_cast<const std::uint8_t*>(surface->pixels), texture);
        // SDL_FreeSurface ignores null, so a failed conversion needs no branch of its own.
        SDL_FreeSurface(surface);
        if (!made) {
            engine::Log::warn("overlay", "cannot make a texture of \"%s\"", line.c_str());
            return {};
        }
        found = lettering_.emplace(std::move(key), OverlayTexture{texture, false}).first;
        // Marks the handle as lettering, by which compose knows the quads to align to pixels.
        letteringHandles_.insert(texture.handle);
    }
    OverlayTexture& lettering = found->second;
    lettering.shown = true;
    // Back from pixels to points: a texture 300 pixels wide at 1.5 pixels a point is 200 points
    // wide, so the viewport scales it up to its own pixel size again.
    return {lettering.texture.handle, static_cast<float>(lettering.texture.width) / pixelsPerPoint_,
            static_cast<float>(lettering.texture.height) / pixelsPerPoint_};
}

TextPicture HostRenderer::picture(const std::string& path)
{
    auto found = pictures_.find(path);
    if (found == pictures_.end()) {
        engine::TextureData texture;
        if (!inner_.loadTexture(path, texture)) {
            engine::Log::warn("overlay", "cannot read the picture %s", path.c_str());
            // The failure is stored as handle 0, so a bad file is read and warned about once while
            // it stays shown, not on every frame.
            texture = {};
        }
        found = pictures_.emplace(path, OverlayTexture{texture, false}).first;
    }
    OverlayTexture& picture = found->second;
    picture.shown = true;
    // The size is the file's in pixels, not points; the overlay sets its own size for a dialog's
    // picture.
    return {picture.texture.handle, static_cast<float>(picture.texture.width),
            static_cast<float>(picture.texture.height)};
}

// The steps depend on their order: clear the marks, let the overlay mark what it uses, align its
// quads, then release what stayed unmarked.
void HostRenderer::compose(const engine::QuadList& quads, const engine::Viewport& viewport)
{
    composed_.assign(quads.begin(), quads.end());
    if (overlay_ == nullptr) {
        return;
    }
    // Set before appendQuads, since paint divides by it; 1 stands in for a viewport without a
    // usable scale.
    pixelsPerPoint_ = viewport.scaleY > 0.0f ? viewport.scaleY : 1.0f;
    for (auto& [key, lettering] : lettering_) {
        lettering.shown = false;
    }
    for (auto& [path, picture] : pictures_) {
        picture.shown = false;
    }
    overlay_->appendQuads(composed_, *this);
    // Starts behind the game's quads, which keep their exact positions. The iterator is taken only
    // after appendQuads, because growing the list would invalidate it.
    for (auto it = composed_.begin() + static_cast<std::ptrdiff_t>(quads.size());
         it != composed_.end(); ++it) {
        if (letteringHandles_.count(it->textureHandle) != 0) {
            alignToPixels(*it, viewport);
        }
    }
    // A freed handle may come back for another texture: the picture on screen is no guide.
    const auto release = [this](const engine::TextureData& texture) {
        requestRedraw();
        // Otherwise a later picture given the same handle would be aligned as if it were
        // lettering.
        letteringHandles_.erase(texture.handle);
        inner_.releaseTexture(texture);
    };
    dropUnshown(lettering_, release);
    dropUnshown(pictures_, release);
}

void HostRenderer::show(const engine::QuadList& quads, const engine::Viewport& viewport)
{
    // Comes before the comparison because releasing a texture in it clears presented_ and so
    // forces the draw.
    compose(quads, viewport);
    // An empty frame is always drawn: `presented_` is empty when a redraw is due.
    if (!composed_.empty() && sameViewport(viewport, presentedViewport_) &&
        sameQuads(composed_, presented_)) {
        return;
    }
    inner_.drawFrame(composed_, viewport);
    ++presentCount_;
    // Swapping avoids a copy; the old frame left in composed_ is overwritten by the next compose.
    presented_.swap(composed_);
    presentedViewport_ = viewport;
}

bool HostRenderer::loadTexture(const std::string& path, engine::TextureData& out)
{
    return inner_.loadTexture(path, out);
}

std::unique_ptr<engine::DecodedPicture> HostRenderer::decodePicture(const std::string& path)
{
    return inner_.decodePicture(path);
}

bool HostRenderer::uploadPicture(const std::string& path,
                                 std::unique_ptr<engine::DecodedPicture> decoded,
                                 engine::TextureData& out)
{
    return inner_.uploadPicture(path, std::move(decoded), out);
}

bool HostRenderer::loadPixels(int width, int height, const std::uint8_t* rgba,
                              engine::TextureData& out)
{
    return inner_.loadPixels(width, height, rgba, out);
}

bool HostRenderer::uploadPictureRows(engine::DecodedPicture& decoded, std::size_t budget,
                                     engine::TextureData& texture, int& rowsDone)
{
    return inner_.uploadPictureRows(decoded, budget, texture, rowsDone);
}

void HostRenderer::releaseTexture(const engine::TextureData& texture)
{
    // A new texture may get the freed handle: a picture of it must not pass for the old one.
    requestRedraw();
    inner_.releaseTexture(texture);
}

void HostRenderer::drawFrame(const engine::QuadList& quads, const engine::Viewport& viewport)
{
    // A skipped step leaves presented_ and the count alone, so the next shown frame is still
    // compared with what is on screen.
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
    // composed_ serves as scratch space here. presented_ is not touched, so taking a screenshot
    // does not cause a redraw.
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

void HostRenderer::contextLost()
{
    inner_.contextLost();
    // Released all the same: that is how the inner renderer forgets a lost context's handles.
    releaseOverlayTextures();
    // releaseOverlayTextures goes straight to the inner renderer and does not clear presented_.
    // Without this, a frame equal to the last one could be skipped after the loss.
    requestRedraw();
}

}  // namespace common
