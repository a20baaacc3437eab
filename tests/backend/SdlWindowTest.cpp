// The desktop window on SDL's dummy video driver: its size, resizes and its renderer.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Director.h"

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
    // Runs the pending events, as a host's frame does, then follows the window's size; true
    // when it changed.
    bool nextFrame()
    {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        return window_->followSize();
    }

    // Reads one pixel of what was drawn last.
    Uint32 pixel(int x, int y)
    {
        Uint32 value = 0;
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(window_->sdlRenderer()->sdlRenderer(), &one, SDL_PIXELFORMAT_RGBA8888,
                             &value, 4);
        return value;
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
    nextFrame();
    SDL_SetWindowSize(window_->sdlWindow(), 400, 500);
    EXPECT_TRUE(nextFrame());
    EXPECT_EQ(window_->drawableWidth(), 400);
    EXPECT_EQ(window_->drawableHeight(), 500);
    SDL_SetWindowSize(window_->sdlWindow(), 400, 500);
    EXPECT_FALSE(nextFrame());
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

    // The back buffer after present is undefined for accelerated renderers; the dummy driver's
    // software one draws into the window surface, which keeps it.
    EXPECT_EQ(pixel(160, 284), 0xFF0000FFu);
    EXPECT_EQ(pixel(40, 284), 0x000000FFu);
    EXPECT_EQ(pixel(280, 284), 0x000000FFu);
}

struct SizeCase {
    const char* name;
    bool fullScreen;
    int width;  // a window manager's size for the window, 0: none
    int height;
    int drawableWidth;  // what the window follows
    int drawableHeight;
};

TEST_F(SdlWindowTest, TheLetterboxFollowsEverySizeIntoAndOutOfFullScreen)
{
    // The dummy display is 1024 x 768; it leaves the size of full screen to a window manager
    // that is not there, which gives the window its old size back here.
    const SizeCase cases[] = {
        {"into full screen", true, 0, 0, 1024, 768},
        {"out of it", false, 320, 568, 320, 568},
        {"resized", false, 500, 400, 500, 400},
        {"into full screen again", true, 0, 0, 1024, 768},
    };
    const Color4B red{255, 0, 0, 255};
    Quad design;
    design.topLeft = {{0, 1136}, 0, 0, red};
    design.bottomLeft = {{0, 0}, 0, 1, red};
    design.topRight = {{640, 1136}, 1, 0, red};
    design.bottomRight = {{640, 0}, 1, 1, red};
    Director& director = Director::sharedInstance();
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_SetWindowFullscreen(window_->sdlWindow(),
                                c.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (c.width > 0) {
            SDL_SetWindowSize(window_->sdlWindow(), c.width, c.height);
        }
        ASSERT_TRUE(nextFrame());
        ASSERT_EQ(window_->drawableWidth(), c.drawableWidth);
        ASSERT_EQ(window_->drawableHeight(), c.drawableHeight);
        director.setFrameSize(static_cast<float>(c.drawableWidth),
                              static_cast<float>(c.drawableHeight));
        window_->renderer().drawFrame({design}, director.getViewport());

        // The design area is as large as fits, centred, with black bars on the long sides.
        const float scale = std::min(c.drawableWidth / 640.0f, c.drawableHeight / 1136.0f);
        const int barX = static_cast<int>((c.drawableWidth - 640.0f * scale) / 2.0f);
        const int barY = static_cast<int>((c.drawableHeight - 1136.0f * scale) / 2.0f);
        EXPECT_EQ(pixel(c.drawableWidth / 2, c.drawableHeight / 2), 0xFF0000FFu);
        EXPECT_EQ(pixel(barX + 2, barY + 2), 0xFF0000FFu);
        EXPECT_EQ(pixel(c.drawableWidth - barX - 3, c.drawableHeight - barY - 3), 0xFF0000FFu);
        if (barX > 2) {
            EXPECT_EQ(pixel(barX - 2, c.drawableHeight / 2), 0x000000FFu);
            EXPECT_EQ(pixel(c.drawableWidth - barX + 1, c.drawableHeight / 2), 0x000000FFu);
        }
        if (barY > 2) {
            EXPECT_EQ(pixel(c.drawableWidth / 2, barY - 2), 0x000000FFu);
        }
    }
    director.setFrameSize(640.0f, 1136.0f);
}

}  // namespace
}  // namespace engine
