// The desktop window (or the browser's canvas): a resizable SDL window of the design aspect and
// what draws into it, SDL's renderer or the OpenGL ES 2 renderer in a GL context of the window.
#pragma once

#include <memory>
#include <string>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/RenderBackend.h"

struct SDL_Window;

namespace engine {

class SdlWindow {
public:
    // What draws the frames: SDL's accelerated renderer with vsync (where there is none, the
    // software one), or the GLES renderer in an OpenGL ES 2 context of the window (the phone's
    // renderer; in a browser, WebGL).
    enum class Drawing { Sdl, Gles };

    // Opens a window of 640 x 1136 points times `scale` (scale <= 0: as large as fits the
    // display), or a full-screen one. Null (with a log line) when no window can be opened or
    // nothing can draw into it. With `highDpi` the drawing surface has the display's own pixels
    // (a browser's device pixel ratio), and mouse positions stay in window points: see
    // pixelsPerPoint().
    static std::unique_ptr<SdlWindow> create(const std::string& title, float scale, bool fullscreen,
                                             bool highDpi = false, Drawing drawing = Drawing::Sdl);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Lives as long as the window; hand it to the director as its render backend. Its drawFrame
    // presents the frame.
    RenderBackend& renderer() { return *renderer_; }
    // SDL's renderer when it is what draws; null with the GLES renderer.
    SdlRenderer* sdlRenderer() const { return sdl_; }
    SDL_Window* sdlWindow() const { return window_; }

    // Pixels of the drawing surface. Mouse coordinates of this window are in the same pixels,
    // unless the window is high-DPI.
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // Drawing-surface pixels per window point across: what a mouse position is multiplied by
    // to be in the surface's pixels (1 but in a high-DPI window).
    float pixelsPerPoint() const;

    // Reads the drawable size again (the renderer's output size). True when it has changed: the
    // director then fits the design area again from drawableWidth/drawableHeight.
    // NOTE: hosts call it every frame, not only on window events: going into or out of full
    // screen, a window manager may resize the window before, after or without the events that
    // announce it.
    bool followSize();

private:
    // `context` is the window's GL context (null with SDL's renderer), owned from here on.
    SdlWindow(SDL_Window* window, void* context, std::unique_ptr<RenderBackend> renderer,
              SdlRenderer* sdl);

    SDL_Window* window_;
    void* context_;  // SDL_GLContext
    std::unique_ptr<RenderBackend> renderer_;
    SdlRenderer* sdl_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
};

}  // namespace engine
