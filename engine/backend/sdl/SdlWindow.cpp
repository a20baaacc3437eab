// Opening the desktop window and following its size.
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Leaves room for the window frame and the desktop's panels.
constexpr float kDisplayShare = 0.9f;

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

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, float scale, bool fullscreen,
                                             bool highDpi)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error("window", "cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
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
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        Log::error("window", "cannot open a window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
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
    return std::unique_ptr<SdlWindow>(
        new SdlWindow(window, std::make_unique<SdlRenderer>(renderer, nullptr)));
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer)
    : window_(window), renderer_(std::move(renderer))
{
    followSize();
}

SdlWindow::~SdlWindow()
{
    // The renderer and its textures go before the window they draw into.
    renderer_.reset();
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
    if (SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &width, &height) != 0) {
        return false;
    }
    if (width == drawableWidth_ && height == drawableHeight_) {
        return false;
    }
    drawableWidth_ = width;
    drawableHeight_ = height;
    return true;
}

}  // namespace engine
