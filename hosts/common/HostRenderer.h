// The render backend the hosts hand the director: the window's renderer (SDL's or the GLES one)
// or the headless runner's, plus the host's overlay on top as quads of the same frame, and only
// for the frame steps that are shown. It owns the textures of the overlay's lettering, made in
// that renderer at the window's own pixel size, and of the overlay's picture files, each kept
// while it is shown.
// NOTE: a frame whose picture (game quads, overlay and viewport) is the one already on screen is
// neither drawn nor presented, so a still screen costs next to nothing; whatever spoils the
// window's contents without changing the picture must call requestRedraw().
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_set>

#include "engine/core/RenderBackend.h"
#include "hosts/common/HostOverlay.h"

namespace common {

class HostRenderer : public engine::RenderBackend, private TextPainter {
public:
    // `overlay` may be null (headless: the frame is the game's alone). Neither is owned; both
    // outlive this renderer.
    HostRenderer(engine::RenderBackend& inner, HostOverlay* overlay);
    ~HostRenderer() override;
    HostRenderer(const HostRenderer&) = delete;
    HostRenderer& operator=(const HostRenderer&) = delete;

    // While false, frame steps draw nothing: the window runs several steps per shown frame and
    // the headless runner draws only for a screenshot.
    void setPresenting(bool presenting) { presenting_ = presenting; }
    // Shows these quads (with the overlay) now, whatever setPresenting says: draws and presents
    // them unless that picture is already up.
    void show(const engine::QuadList& quads, const engine::Viewport& viewport);
    // The next show draws even an unchanged picture: the window was exposed, resized, shown.
    void requestRedraw() { presented_.clear(); }
    // Frames drawn and presented so far.
    std::uint64_t presentCount() const { return presentCount_; }

    bool loadTexture(const std::string& path, engine::TextureData& out) override;
    std::unique_ptr<engine::DecodedPicture> decodePicture(const std::string& path) override;
    bool uploadPicture(const std::string& path, std::unique_ptr<engine::DecodedPicture> decoded,
                       engine::TextureData& out) override;
    bool loadPixels(int width, int height, const std::uint8_t* rgba,
                    engine::TextureData& out) override;
    bool uploadPictureRows(engine::DecodedPicture& decoded, std::size_t budget,
                           engine::TextureData& texture, int& rowsDone) override;
    void releaseTexture(const engine::TextureData& texture) override;
    void drawFrame(const engine::QuadList& quads, const engine::Viewport& viewport) override;
    // The picture last drawn, overlay included: what the player saw.
    bool saveFrame(const std::string& path) override;
    // The game's own picture of these quads at design size, without the overlay, on black:
    // the desktop's screenshot key.
    bool saveGameFrame(const engine::QuadList& quads, const std::string& path);
    bool renderToFile(int width, int height, const engine::QuadList& quads,
                      const std::string& path) override;
    // The inner renderer's context was lost: it makes its objects anew, and the overlay's
    // textures, gone with the context, are made again as they are next shown.
    void contextLost() override;

private:
    struct OverlayTexture {
        engine::TextureData texture;  // of the inner renderer
        bool shown;                   // in the frame being composed
    };
    using LetteringKey = std::tuple<std::string, bool, int>;  // text, bold, size in pixels

    TextPicture paint(const std::string& line, TextStyle style) override;
    TextPicture picture(const std::string& path) override;
    // The game's quads and the overlay's, lettering aligned to whole pixels; lettering no
    // longer shown is let go.
    void compose(const engine::QuadList& quads, const engine::Viewport& viewport);
    // Lets go of every texture of the overlay's; each is made again when next shown.
    void releaseOverlayTextures();

    engine::RenderBackend& inner_;
    HostOverlay* overlay_;
    std::map<LetteringKey, OverlayTexture> lettering_;
    std::unordered_set<std::uintptr_t> letteringHandles_;
    std::map<std::string, OverlayTexture> pictures_;  // by path; a handle of 0 could not be read
    float pixelsPerPoint_ = 1.0f;                     // of the frame being composed
    engine::QuadList composed_;                       // reused from frame to frame
    engine::QuadList presented_;  // what is on screen; empty when it must be drawn again
    engine::Viewport presentedViewport_;
    std::uint64_t presentCount_ = 0;
    bool presenting_ = true;
};

}  // namespace common
