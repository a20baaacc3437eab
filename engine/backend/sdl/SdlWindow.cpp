// Opening the desktop window and following its size.
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/gles/GlesRenderer.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Leaves room for the window frame and the desktop's panels.
constexpr float kDisplayShare = 0.9f;

// Takes the tighter of the two ratios between 90% of display 0's usable area and the design size,
// capped at 1 so that the window never opens larger than the design. With 1920 x 1040 usable,
// byWidth is 2.7 and byHeight 936 / 1136 = 0.82, which gives a window of 527 x 936. SDL video must
// already be started.
float scaleToFitDisplay()
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return 0.5f;
    }
    const float byWidth = kDisplayShare * usable.w / SdlRenderer::kDesignWidth;
    const float byHeight = kDisplayShare * usable.h / SdlRenderer::kDesignHeight;
    return std::min({1.0f, byWidth, byHeight});
}

// The GLES renderer in the window's own context, presenting each frame it draws.
class WindowGlesRenderer : public GlesRenderer {
public:
    explicit WindowGlesRenderer(SDL_Window* window) : GlesRenderer(Filter::Linear), window_(window)
    {
    }

    void drawFrame(const QuadList& quads, const Viewport& viewport) override
    {
        GlesRenderer::drawFrame(quads, viewport);
        SDL_GL_SwapWindow(window_);
    }

private:
    SDL_Window* window_;
};

// An OpenGL ES 2 context as a phone's GL view makes it: colour only, no alpha (in a browser an
// opaque canvas), no depth or stencil.
void askForGles()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, float scale, bool fullscreen,
                                             bool highDpi, Drawing drawing)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error("window", "cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    // Read when textures are made: sprites scaled to the window stay smooth.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (scale <= 0.0f) {
        scale = scaleToFitDisplay();
    }
    const int width = std::max(1, static_cast<int>(std::lround(SdlRenderer::kDesignWidth * scale)));
    const int height =
        std::max(1, static_cast<int>(std::lround(SdlRenderer::kDesignHeight * scale)));
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    if (highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    if (drawing == Drawing::Gles) {
        askForGles();
        flags |= SDL_WINDOW_OPENGL;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        Log::error("window", "cannot open a window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (drawing == Drawing::Gles) {
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
            Log::error("window", "cannot make an OpenGL ES 2 context: %s", SDL_GetError());
            if (context) {
                SDL_GL_DeleteContext(context);
            }
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
#ifndef __EMSCRIPTEN__
        // A browser paces the frames itself (one per animation frame of the page).
        if (SDL_GL_SetSwapInterval(1) != 0) {
            Log::info("window", "no vsync for the GL context: %s", SDL_GetError());
        }
#endif
        return std::unique_ptr<SdlWindow>(
            new SdlWindow(window, context, std::make_unique<WindowGlesRenderer>(window), nullptr));
    }
#ifdef __EMSCRIPTEN__
    // The browser draws with the GLES renderer alone: its build has no SDL renderer to draw
    // with.
    Log::error("window", "the browser draws with OpenGL ES 2 only");
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
#else
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::warn("window", "no accelerated renderer (%s), drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::error("window", "cannot make a renderer: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto sdl = std::make_unique<SdlRenderer>(renderer, nullptr);
    SdlRenderer* drawer = sdl.get();
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, nullptr, std::move(sdl), drawer));
#endif
}

SdlWindow::SdlWindow(SDL_Window* window, void* context, std::unique_ptr<RenderBackend> renderer,
                     SdlRenderer* sdl)
    : window_(window), context_(context), renderer_(std::move(renderer)), sdl_(sdl)
{
    followSize();
}

SdlWindow::~SdlWindow()
{
    // The renderer and its textures go before the context and the window they draw into.
    renderer_.reset();
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

float SdlWindow::pixelsPerPoint() const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return width > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(width) : 1.0f;
}

bool SdlWindow::followSize()
{
    int width = 0;
    int height = 0;
    if (sdl_) {
        if (SDL_GetRendererOutputSize(sdl_->sdlRenderer(), &width, &height) != 0) {
            return false;
        }
    } else {
        SDL_GL_GetDrawableSize(window_, &width, &height);
    }
    if (width == drawableWidth_ && height == drawableHeight_) {
        return false;
    }
    drawableWidth_ = width;
    drawableHeight_ = height;
    return true;
}

}  // namespace engine
