// How to play as the window's dialog: its pages turn by a button and close to the game, and
// every page's picture is a screen of the game that the build took with the how-to script.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/backend/image/ImageCodec.h"
#include "hosts/common/HostOverlay.h"
#include "hosts/common/HostSetup.h"
#include "hosts/common/HowToPlay.h"

namespace {

using common::HostOverlay;

// Presses and releases the dialog button with this label; false when there is none.
bool tapButton(HostOverlay& overlay, const std::vector<std::string>& labels,
               const std::string& label)
{
    const std::vector<engine::Rect> rects = overlay.dialogButtonRects();
    for (size_t i = 0; i < labels.size() && i < rects.size(); ++i) {
        if (labels[i] == label) {
            const engine::Vec2 middle(rects[i].minX() + rects[i].size.width * 0.5f,
                                      rects[i].minY() + rects[i].size.height * 0.5f);
            overlay.press(middle);
            overlay.release(middle);
            return true;
        }
    }
    return false;
}

TEST(HowToPlayTest, PagesTurnRoundAndPlayCloses)
{
    const int count = static_cast<int>(common::howToPlayPages().size());
    ASSERT_GE(count, 4) << "the day, the evening, the night and the morning";
    HostOverlay overlay;
    common::openHowToPlay(overlay);
    ASSERT_TRUE(overlay.isDialogOpen());
    for (int page = 1; page < count; ++page) {
        ASSERT_TRUE(tapButton(overlay, {"Next", "Play"}, "Next")) << "page " << page;
        ASSERT_TRUE(overlay.isDialogOpen());
    }
    // The last page leads back to the first, which turns on again.
    ASSERT_TRUE(tapButton(overlay, {"First page", "Play"}, "First page"));
    ASSERT_TRUE(tapButton(overlay, {"Next", "Play"}, "Next"));
    ASSERT_TRUE(overlay.isDialogOpen());
    ASSERT_TRUE(tapButton(overlay, {"Next", "Play"}, "Play"));
    EXPECT_FALSE(overlay.isDialogOpen());
}

TEST(HowToPlayTest, EveryPageHasAPictureTheHowToScriptTakes)
{
    std::ifstream file(std::string(TOLVAN_SOURCE_DIR) + "/hosts/web/howto.script");
    const std::string script{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(script.empty());
    for (const common::HowToPage& page : common::howToPlayPages()) {
        EXPECT_NE(script.find(std::string("shot ") + page.picture), std::string::npos)
            << page.title;
    }
}

TEST(HowToPlayTest, EveryPageHasItsScreenFromTheBuild)
{
    for (const common::HowToPage& page : common::howToPlayPages()) {
        SCOPED_TRACE(page.title);
        const std::string path = common::HostSetup::howToFolder() + page.picture;
        const std::optional<engine::Image> picture = engine::ImageCodec::decodeFile(path);
        ASSERT_TRUE(picture) << path;
        EXPECT_EQ(picture->width, 640);
        EXPECT_EQ(picture->height, 1136);
    }
}

}  // namespace
