// The chapters' scenes: told once each, paged by taps with the speaker's voice picture, the
// sword of chapter 26, and the morning that follows; the first day's tutorial window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrepareFixture.h"
#include "game/inn/Owner.h"
#include "game/story/Story.h"
#include "game/story/TutorialWindow.h"

namespace {

using gametest::PrepareFixture;

// The story catcher covers the whole screen.
constexpr engine::Vec2 kAnywhere(320.0f, 568.0f);

class StoryTest : public PrepareFixture {
protected:
    // A game continued into the story of the chapter, after `told` chapters were told.
    void continueIntoTheStory(std::int32_t chapter, std::int32_t told)
    {
        setting().saveTutorialFlag(false);
        setting().saveCurrentStage(chapter);
        setting().saveSpokenStory(told);
        setting().setGameStatus(kStatusStory);
        continueGame();
    }

    const MainScreen& screen() { return game().screen(); }
    std::string tablePicture()
    {
        return pictureOf(screen().livingItems.at(MainScreen::kLivingTable).get());
    }
};

TEST_F(StoryTest, AChapterIsToldPageByPageThenTheMorningComes)
{
    continueIntoTheStory(3, 2);
    EXPECT_EQ(setting().spokenStory(), 3) << "told once";
    // The first page comes 2.8 s in, and the catcher a second later.
    stepSeconds(2.2f);
    ASSERT_TRUE(screen().storyMessage->isVisible());
    EXPECT_EQ(pictureOf(screen().storyMessage.get()), "story_3_1.png");
    EXPECT_EQ(screen().voicePicture->getPosition(), engine::Vec2(320.0f, -145.0f));

    // Chapter 3's speakers on pages 2-4: 0, 1, 2.
    const engine::Vec2 speakers[] = {{260.0f, -185.0f}, {320.0f, -145.0f}, {380.0f, -185.0f}};
    for (int page = 2; page <= 4; ++page) {
        SCOPED_TRACE(page);
        tap(kAnywhere);
        stepSeconds(0.3f);
        EXPECT_EQ(pictureOf(screen().storyMessage.get()),
                  "story_3_" + std::to_string(page) + ".png");
        EXPECT_EQ(screen().voicePicture->getPosition(), speakers[page - 2]);
        tap(kAnywhere);  // the catcher rests for a second after each page
        EXPECT_EQ(game().story().getStoryPage(), page);
        stepSeconds(0.8f);
    }
    forgetRecords();
    tap(kAnywhere);
    EXPECT_FALSE(screen().storyMessage->isVisible());
    stepSeconds(0.7f);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBreakfast);
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"showInterstitialAd()"});
}

TEST_F(StoryTest, AToldChapterGoesStraightToTheMorning)
{
    continueIntoTheStory(5, 5);
    // 0.8 s into the story, well inside the continue's fade.
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBreakfast);
    EXPECT_FALSE(screen().storyMessage->isVisible());
}

TEST_F(StoryTest, ChapterTwentySixLaysTheSwordOnTheTable)
{
    continueIntoTheStory(26, 25);
    EXPECT_EQ(tablePicture(), "f_table_1_1.png");
    stepSeconds(2.2f);
    for (int page = 2; page <= 4; ++page) {
        tap(kAnywhere);
        stepSeconds(1.1f);
    }
    forgetRecords();
    EXPECT_EQ(game().story().getStoryPage(), 4);
    EXPECT_EQ(tablePicture(), "f_table_1_2.png");
    EXPECT_FALSE(screen().voicePicture->isVisible());
}

TEST_F(StoryTest, TheFirstDayShowsTheTutorialWindow)
{
    setting().saveCurrentStage(0);
    ASSERT_TRUE(setting().isTutorial());
    continueGame();
    EXPECT_FALSE(screen().tutorialWindow->isVisible());
    stepSeconds(0.7f);
    EXPECT_TRUE(screen().tutorialWindow->isVisible());
    EXPECT_EQ(screen().tutorialWindow->getStep(), TutorialWindow::kFirstStep);
    EXPECT_TRUE(screen().owner->isVisible());
}

}  // namespace
