// The host's renderer on SDL's software renderer: which frames are drawn and presented, and
// which are skipped because that very picture is already on screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/null/NullRenderer.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "hosts/common/HostOverlay.h"
#include "hosts/common/HostRenderer.h"

namespace {

using common::HostOverlay;
using common::HostRenderer;

engine::Quad square(float x, float y, engine::Color4B colour)
{
    engine::Quad quad;
    quad.topLeft = {{x, y + 100.0f}, 0.0f, 0.0f, colour};
    quad.bottomLeft = {{x, y}, 0.0f, 1.0f, colour};
    quad.topRight = {{x + 100.0f, y + 100.0f}, 1.0f, 0.0f, colour};
    quad.bottomRight = {{x + 100.0f, y}, 1.0f, 1.0f, colour};
    return quad;
}

struct PresentCase {
    const char* name;
    // One letter a frame: '.' nothing changes, 'm' the game's square moves, 't' its tint
    // changes, 'r' a redraw is asked for, 'o' the overlay shows a message, 'v' the window
    // changes size.
    const char* frames;
    int presents;
};

TEST(HostRendererTest, OnlyFramesThatChangeThePictureArePresented)
{
    const PresentCase cases[] = {
        {"still", "........", 1},   {"moving", "mmmmmmmm", 8},
        {"tinted", ".t.t.t.t", 5},  {"moving now and then", "m..m..m.", 3},
        {"exposed", "...r...r", 3}, {"a message", "..o.....", 2},
        {"resized", "....v...", 2},
    };
    std::unique_ptr<engine::SdlRenderer> software = engine::SdlRenderer::createHeadless();
    ASSERT_NE(software, nullptr);
    for (const PresentCase& c : cases) {
        SCOPED_TRACE(c.name);
        HostOverlay overlay;
        HostRenderer renderer(*software, &overlay);
        engine::Viewport viewport;
        float x = 10.0f;
        engine::Color4B colour{200, 40, 40, 255};
        for (const char* frame = c.frames; *frame != '\0'; ++frame) {
            switch (*frame) {
                case 'm':
                    x += 1.0f;
                    break;
                case 't':
                    colour.g = static_cast<std::uint8_t>(colour.g + 1);
                    break;
                case 'r':
                    renderer.requestRedraw();
                    break;
                case 'o':
                    overlay.showMessage("Sound off (M)");
                    break;
                case 'v':
                    viewport.scaleX = viewport.scaleY = 0.5f;
                    break;
                default:
                    break;
            }
            renderer.drawFrame({square(x, 500.0f, colour)}, viewport);
        }
        EXPECT_EQ(renderer.presentCount(), static_cast<std::uint64_t>(c.presents));
    }
}

TEST(HostRendererTest, StepsThatAreNotShownDrawNothing)
{
    std::unique_ptr<engine::SdlRenderer> software = engine::SdlRenderer::createHeadless();
    ASSERT_NE(software, nullptr);
    HostRenderer renderer(*software, nullptr);
    renderer.setPresenting(false);
    for (float x = 0.0f; x < 4.0f; x += 1.0f) {
        renderer.drawFrame({square(x, 0.0f, {255, 255, 255, 255})}, {});
    }
    EXPECT_EQ(renderer.presentCount(), 0u);
    renderer.show({square(9.0f, 0.0f, {255, 255, 255, 255})}, {});
    EXPECT_EQ(renderer.presentCount(), 1u);
}

// Counts the lost contexts it is told of.
class LosingRenderer : public engine::NullRenderer {
public:
    void contextLost() override { ++contextsLost; }
    int contextsLost = 0;
};

TEST(HostRendererTest, ALostContextMakesTheOverlaysLetteringAgainAndDrawsTheSamePicture)
{
    LosingRenderer inner;
    HostOverlay overlay;
    HostRenderer renderer(inner, &overlay);
    overlay.showMessage("Sound off (M)");
    const engine::QuadList game{square(10.0f, 500.0f, {200, 40, 40, 255})};
    renderer.drawFrame(game, {});
    const int lettering = inner.texturesLoaded();
    const std::size_t drawn = inner.lastQuads().size();
    ASSERT_GT(lettering, 0);
    ASSERT_GT(drawn, game.size());
    renderer.drawFrame(game, {});
    ASSERT_EQ(renderer.presentCount(), 1u);

    renderer.contextLost();
    EXPECT_EQ(inner.contextsLost, 1);
    EXPECT_EQ(inner.liveTextures(), 0);  // the old handles are let go
    renderer.drawFrame(game, {});
    // The same picture, drawn again in the new context with lettering made in it.
    EXPECT_EQ(renderer.presentCount(), 2u);
    EXPECT_EQ(inner.texturesLoaded(), 2 * lettering);
    EXPECT_EQ(inner.liveTextures(), lettering);
    EXPECT_EQ(inner.lastQuads().size(), drawn);
}

}  // namespace
