// The desktop window: a resizable SDL window of the design aspect and its renderer.
#pragma once

#include <memory>
#include <string>

#include "engine/backend/sdl/SdlRenderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlWindow {
public:
    // Opens a window of 640 x 1136 points times `scale` (scale <= 0: as large as fits the
    // display), or a full-screen one. The renderer is SDL's accelerated one with vsync; where
    // there is none, the software one. Null (with a log line) when no window can be opened.
    static std::unique_ptr<SdlWindow> create(const std::string& title, float scale,
                                             bool fullscreen);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Lives as long as the window; hand it to the director as its render backend.
    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() const { return window_; }

    // Pixels of the drawing surface. Mouse coordinates of this window are in the same pixels.
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }

    // Feed it every event the host polls. True when the drawable size has changed: the
    // director then recomputes its viewport from drawableWidth/drawableHeight.
    bool handleEvent(const SDL_Event& event);

private:
    SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer);
    bool updateDrawableSize();

    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
};

}  // namespace engine
