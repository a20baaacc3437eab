// The desktop window on SDL's dummy video driver: its size, resizes and its renderer.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/backend/sdl/SdlWindow.h"

namespace engine {
namespace {

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No display needed; its software renderer keeps what was drawn readable.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window_ = SdlWindow::create("test", 0.5f, false);
        ASSERT_NE(window_, nullptr);
    }
    // Hands every pending event to the window; true if one of them changed its size.
    bool pumpEvents()
    {
        bool changed = false;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            changed = window_->handleEvent(event) || changed;
        }
        return changed;
    }

    std::unique_ptr<SdlWindow> window_;
};

TEST_F(SdlWindowTest, OpensAtTheDesignAspectTimesTheScale)
{
    EXPECT_EQ(window_->drawableWidth(), 320);
    EXPECT_EQ(window_->drawableHeight(), 568);
}

TEST_F(SdlWindowTest, ReportsANewDrawableSizeOnceAfterAResize)
{
    pumpEvents();
    SDL_SetWindowSize(window_->sdlWindow(), 400, 500);
    EXPECT_TRUE(pumpEvents());
    EXPECT_EQ(window_->drawableWidth(), 400);
    EXPECT_EQ(window_->drawableHeight(), 500);
    SDL_SetWindowSize(window_->sdlWindow(), 400, 500);
    EXPECT_FALSE(pumpEvents());
}

TEST_F(SdlWindowTest, DrawsTheViewportItIsGiven)
{
    // Bars left and right: design height 568 px fills the window at half scale.
    Viewport viewport;
    viewport.surfaceWidth = window_->drawableWidth();
    viewport.surfaceHeight = window_->drawableHeight();
    viewport.scaleX = 0.25f;
    viewport.scaleY = 0.25f;
    viewport.offsetX = 80;
    Quad quad;
    const Color4B red{255, 0, 0, 255};
    quad.topLeft = {{0, 1136}, 0, 0, red};
    quad.bottomLeft = {{0, 0}, 0, 1, red};
    quad.topRight = {{640, 1136}, 1, 0, red};
    quad.bottomRight = {{640, 0}, 1, 1, red};
    window_->renderer().drawFrame({quad}, viewport);

    SDL_Renderer* renderer = window_->renderer().sdlRenderer();
    auto pixel = [&](int x, int y) {
        Uint32 value = 0;
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA8888, &value, 4);
        return value;
    };
    // The back buffer after present is undefined for accelerated renderers; the dummy driver's
    // software one draws into the window surface, which keeps it.
    EXPECT_EQ(pixel(160, 284), 0xFF0000FFu);
    EXPECT_EQ(pixel(40, 284), 0x000000FFu);
    EXPECT_EQ(pixel(280, 284), 0x000000FFu);
}

}  // namespace
}  // namespace engine
