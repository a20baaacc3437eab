// The title: the opening pages turned by taps with their lock, the difficulty choice of a new
// game, continuing a game under way, and the title taking every tap while it is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Texture2D.h"
#include "engine/core/UserDefault.h"
#include "game/daycycle/GameLayer.h"
#include "game/save/Setting.h"

namespace {

using gametest::GameFixture;

constexpr char kTap[] = "playEffect tap_1.wav";

// Design points of the title's buttons, and one that only the opening catcher covers.
constexpr engine::Vec2 kContinue(540.0f, 510.0f);
constexpr engine::Vec2 kStart(320.0f, 320.0f);
constexpr engine::Vec2 kLevelButtons[MainScreen::kLevelCount] = {
    {120.0f, 440.0f}, {320.0f, 440.0f}, {520.0f, 440.0f}};
constexpr engine::Vec2 kElsewhere(320.0f, 900.0f);
// Where the battle's pause button sits under the title.
constexpr engine::Vec2 kPauseButton(57.0f, 915.0f);

// The first page is up (faded in and at rest) this long after the start.
constexpr float kFirstPageUp = 1.3f;
// A page change: fade out and rise 0.6 s, hold 0.4 s, fade in and rise 0.6 s.
constexpr float kPageChange = 1.7f;
// After the last page: fade out 0.6 s and hold 0.4 s, then the choice.
constexpr float kLastPageGone = 1.1f;

class TitleOpeningTest : public GameFixture {
protected:
    static void tap(engine::Vec2 point) { tapAt(point.x, point.y); }

    std::string panelPicture() { return game().screen().storyPanel->getTexture()->getName(); }
    std::string titlePicture() { return game().screen().titlePicture->getTexture()->getName(); }

    // Pages 2, 3 and 4 after the first, each tap waiting for its page to come to rest.
    void turnToLastPage()
    {
        stepSeconds(kFirstPageUp);
        for (int page = 2; page <= 4; ++page) {
            tap(kElsewhere);
            stepSeconds(kPageChange);
        }
    }

    bool choiceShown()
    {
        return game().screen().levelButtons.at(0)->isVisible() &&
               game().screen().levelButtons.at(1)->isVisible() &&
               game().screen().levelButtons.at(2)->isVisible() &&
               game().screen().startButton->isVisible();
    }
    bool anyChoiceShown()
    {
        return game().screen().levelButtons.at(0)->isVisible() ||
               game().screen().levelButtons.at(1)->isVisible() ||
               game().screen().levelButtons.at(2)->isVisible() ||
               game().screen().startButton->isVisible();
    }
    // Which highlight shows, as "100" for normal.
    std::string highlights()
    {
        std::string shown;
        for (int level = 0; level < MainScreen::kLevelCount; ++level) {
            shown += game().screen().levelHighlights.at(level)->isVisible() ? '1' : '0';
        }
        return shown;
    }
};

TEST_F(TitleOpeningTest, FirstPageComesByItselfAfterSixTenthsOfASecond)
{
    startGame();
    EXPECT_TRUE(game().screen().titlePicture->isVisible());
    EXPECT_EQ(titlePicture(), "title.png");
    EXPECT_FALSE(game().screen().continueButton->isVisible());
    EXPECT_FALSE(anyChoiceShown());
    EXPECT_EQ(highlights(), "000");

    stepSeconds(0.5f);
    EXPECT_FALSE(game().screen().storyPanel->isVisible());
    EXPECT_EQ(game().title().getOpeningPageCount(), 0);
    stepSeconds(0.2f);
    EXPECT_TRUE(game().screen().storyPanel->isVisible());
    EXPECT_EQ(panelPicture(), "story_1.png");
    EXPECT_EQ(game().title().getOpeningPageCount(), 1);
    // The first page comes without a sound.
    EXPECT_TRUE(takeAudio().empty());

    stepSeconds(kFirstPageUp - 0.7f);
    EXPECT_EQ(game().screen().storyPanel->getPosition(), engine::Vec2(320.0f, 360.0f));
    EXPECT_EQ(game().screen().storyPanel->getOpacity(), 255);
    EXPECT_FALSE(game().title().isOpeningLocked());
}

TEST_F(TitleOpeningTest, PagesTwoToFourThenTheChoiceOnTheFourthTap)
{
    startGame();
    stepSeconds(kFirstPageUp);
    forgetRecords();
    for (int page = 2; page <= 4; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        tap(kElsewhere);
        EXPECT_EQ(takeAudio(), std::vector<std::string>{kTap});
        stepSeconds(kPageChange);
        EXPECT_EQ(panelPicture(), "story_" + std::to_string(page) + ".png");
        EXPECT_EQ(game().screen().storyPanel->getPosition(), engine::Vec2(320.0f, 360.0f));
        EXPECT_FALSE(anyChoiceShown());
    }

    tap(kElsewhere);
    EXPECT_EQ(takeAudio(), std::vector<std::string>{kTap});
    stepSeconds(0.5f);
    EXPECT_FALSE(anyChoiceShown());
    stepSeconds(kLastPageGone - 0.5f);
    EXPECT_TRUE(choiceShown());
    EXPECT_EQ(highlights(), "100");
    EXPECT_FALSE(game().screen().continueButton->isVisible());
    EXPECT_EQ(game().screen().storyPanel->getOpacity(), 0);
    EXPECT_EQ(setting().gameLevel(), MainScreen::kLevelNormal);

    // The lock stays after the last page: the title turns no more pages.
    tap(kElsewhere);
    stepSeconds(kPageChange);
    EXPECT_TRUE(takeAudio().empty());
    EXPECT_EQ(game().title().getOpeningPageCount(), 5);
}

TEST_F(TitleOpeningTest, TapsDuringAPageChangeAreLost)
{
    startGame();
    // Before the first page the title is locked too.
    stepSeconds(0.3f);
    tap(kElsewhere);
    EXPECT_TRUE(takeAudio().empty());
    EXPECT_EQ(game().title().getOpeningPageCount(), 0);
    stepSeconds(kFirstPageUp - 0.3f);
    EXPECT_EQ(game().title().getOpeningPageCount(), 1);

    tap(kElsewhere);
    tap(kElsewhere);
    stepSeconds(1.0f);
    tap(kElsewhere);
    EXPECT_EQ(takeAudio(), std::vector<std::string>{kTap});
    EXPECT_TRUE(game().title().isOpeningLocked());
    stepSeconds(kPageChange);
    EXPECT_FALSE(game().title().isOpeningLocked());
    // Nothing was kept for later: the panel rests on page 2.
    stepSeconds(2.0f);
    EXPECT_EQ(game().title().getOpeningPageCount(), 2);
    EXPECT_EQ(panelPicture(), "story_2.png");
    EXPECT_TRUE(takeAudio().empty());
}

TEST_F(TitleOpeningTest, ChosenDifficultyIsSavedAtOnceAndAgainIsSilent)
{
    startGame();
    turnToLastPage();
    tap(kElsewhere);
    stepSeconds(kLastPageGone);
    ASSERT_TRUE(choiceShown());
    forgetRecords();

    struct Choice {
        int level;
        const char* title;
        const char* highlights;
    };
    const Choice choices[] = {{MainScreen::kLevelHard, "title_hard.png", "010"},
                              {MainScreen::kLevelChaos, "title_chaos.png", "001"},
                              {MainScreen::kLevelNormal, "title.png", "100"}};
    for (const Choice& c : choices) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        tap(kLevelButtons[c.level]);
        EXPECT_EQ(takeAudio(), std::vector<std::string>{kTap});
        EXPECT_EQ(engine::UserDefault::sharedInstance().getIntegerForKey("GAME_LEVEL", -1),
                  c.level);
        EXPECT_EQ(titlePicture(), c.title);
        EXPECT_EQ(highlights(), c.highlights);

        tap(kLevelButtons[c.level]);
        EXPECT_TRUE(takeAudio().empty());
        EXPECT_EQ(setting().gameLevel(), c.level);
        EXPECT_EQ(highlights(), c.highlights);
    }
    // The choice stays with the game that start begins.
    tap(kLevelButtons[MainScreen::kLevelChaos]);
    forgetRecords();
    tap(kStart);
    EXPECT_EQ(takeAudio(), (std::vector<std::string>{kTap, "stopBackgroundMusic"}));
    EXPECT_TRUE(setting().isSelectedGameMode());
    EXPECT_FALSE(game().screen().titlePicture->isVisible());
    EXPECT_EQ(setting().gameLevel(), MainScreen::kLevelChaos);
}

TEST_F(TitleOpeningTest, NewGameStartsAtNormalWhateverWasSavedBefore)
{
    setting().saveGameLevel(MainScreen::kLevelChaos);
    startGame();
    EXPECT_EQ(setting().gameLevel(), MainScreen::kLevelNormal);
}

class TitleUnderWayTest : public TitleOpeningTest {
protected:
    void SetUp() override
    {
        TitleOpeningTest::SetUp();
        setting().saveTutorialFlag(false);
        setting().saveSelectedGameModeFlag(true);
        setting().saveGameLevel(MainScreen::kLevelHard);
        setting().setGameStatus(kStatusPrepare);
    }
};

TEST_F(TitleUnderWayTest, ContinueWorksDuringAPageChange)
{
    startGame();
    EXPECT_TRUE(game().screen().continueButton->isVisible());
    EXPECT_FALSE(anyChoiceShown());
    EXPECT_EQ(setting().gameLevel(), MainScreen::kLevelHard);
    stepSeconds(kFirstPageUp);
    tap(kElsewhere);
    stepSeconds(0.3f);
    ASSERT_TRUE(game().title().isOpeningLocked());
    forgetRecords();

    tap(kContinue);
    EXPECT_EQ(takeAudio(), (std::vector<std::string>{kTap, "stopBackgroundMusic"}));
    EXPECT_FALSE(game().screen().titlePicture->isVisible());
    stepFrames(2);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusPrepare);
    EXPECT_TRUE(game().screen().openButton->isVisible());
    EXPECT_EQ(setting().gameLevel(), MainScreen::kLevelHard);
}

TEST_F(TitleUnderWayTest, AfterTheLastPageNothingElseShows)
{
    startGame();
    turnToLastPage();
    tap(kElsewhere);
    stepSeconds(kLastPageGone + 1.0f);
    EXPECT_TRUE(game().screen().continueButton->isVisible());
    EXPECT_FALSE(anyChoiceShown());
    EXPECT_EQ(highlights(), "000");
    EXPECT_EQ(setting().gameLevel(), MainScreen::kLevelHard);
}

TEST_F(TitleOpeningTest, PauseButtonUnderTheTitleTakesNoTap)
{
    setting().setGameStatus(kStatusBattle);
    startGame();
    // While the title is locked the tap goes nowhere at all.
    tap(kPauseButton);
    EXPECT_TRUE(takeAudio().empty());
    stepSeconds(kFirstPageUp);

    // Unlocked, it turns a page, as anywhere else on the title.
    tap(kPauseButton);
    EXPECT_EQ(takeAudio(), std::vector<std::string>{kTap});
    EXPECT_EQ(game().title().getOpeningPageCount(), 2);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBattle);
    EXPECT_FALSE(game().dayState().battlePaused);
    EXPECT_TRUE(game().screen().pauseButton->isVisible());
}

TEST_F(TitleOpeningTest, RestartShowsTheTitleAndTheOpeningAgain)
{
    setting().saveTutorialFlag(false);
    setting().saveSelectedGameModeFlag(true);
    setting().setGameStatus(kStatusPrepare);
    startGame();
    stepSeconds(kFirstPageUp);
    tap(kContinue);
    stepSeconds(2.0f);
    ASSERT_FALSE(game().screen().titlePicture->isVisible());
    game().screen().fadeCurtain->setVisible(true);
    forgetRecords();

    game().story().tapRestart();
    EXPECT_TRUE(game().screen().titlePicture->isVisible());
    EXPECT_FALSE(game().screen().storyPanel->isVisible());
    EXPECT_FALSE(game().screen().fadeCurtain->isVisible());
    EXPECT_TRUE(game().screen().continueButton->isVisible());
    EXPECT_EQ(linesStartingWith(takeAudio(), "playBackgroundMusic"),
              std::vector<std::string>{"playBackgroundMusic opening.mp3 loop"});
    EXPECT_EQ(game().title().getOpeningPageCount(), 0);
    stepSeconds(0.7f);
    EXPECT_EQ(game().title().getOpeningPageCount(), 1);
    EXPECT_EQ(panelPicture(), "story_1.png");
}

}  // namespace
