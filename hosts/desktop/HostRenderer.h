// The render backend the hosts hand the director: the SDL renderer, plus the host's overlay
// on top, and only for the frame steps that are shown.
#pragma once

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/RenderBackend.h"

namespace desktop {

class HostOverlay;

class HostRenderer : public engine::RenderBackend {
public:
    // `overlay` may be null (headless: the frame is the game's alone). Neither is owned.
    HostRenderer(engine::SdlRenderer& inner, const HostOverlay* overlay);

    // While false, frame steps draw nothing: the window runs several steps per shown frame and
    // the headless runner draws only for a screenshot.
    void setPresenting(bool presenting) { presenting_ = presenting; }
    // Draws these quads (with the overlay) now, whatever setPresenting says.
    void redraw(const engine::QuadList& quads, const engine::Viewport& viewport);

    bool loadTexture(const std::string& path, engine::TextureData& out) override;
    void releaseTexture(const engine::TextureData& texture) override;
    void drawFrame(const engine::QuadList& quads, const engine::Viewport& viewport) override;
    // The picture last drawn, overlay included: what the player saw.
    bool saveFrame(const std::string& path) override;
    // The game's own picture of these quads at design size, without the overlay, on black:
    // the desktop's screenshot key.
    bool saveGameFrame(const engine::QuadList& quads, const std::string& path);
    bool renderToFile(int width, int height, const engine::QuadList& quads,
                      const std::string& path) override;

private:
    engine::SdlRenderer& inner_;
    const HostOverlay* overlay_;
    engine::QuadList composed_;  // reused from frame to frame
    bool presenting_ = true;
};

}  // namespace desktop
