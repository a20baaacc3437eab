// Continuing a saved game: which phase each saved status leads to, the tutorial restart, the
// game after the last chapter, and the music that follows the curtain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "JournalStore.h"
#include "ShownNumber.h"
#include "game/daycycle/GameLayer.h"
#include "game/save/Setting.h"
#include "game/ui/GoldWindow.h"

namespace {

using gametest::GameFixture;

// A whole line of the audio record, compared as text, so the file name and the "loop" suffix both
// have to match.
constexpr char kBgm1[] = "playBackgroundMusic bgm_1.mp3 loop";
constexpr char kBgm2[] = "playBackgroundMusic bgm_2.mp3 loop";

// One row of the resume table: the status found in the store, the status expected after the
// curtain, and the music expected with it.
struct ResumeCase {
    std::int32_t savedStatus;
    // Differs from savedStatus where the game does not re-enter the saved phase: 4 leads to 5, and
    // 7 to 10 and 12 lead to 11.
    std::int32_t startedStatus;  // the status the started phase saves
    const char* music;
};

// Every status the game writes, and values only an edited store can hold. Party formation and
// the departure continue as the departure, which with nobody lodged goes on to the preparation.
const ResumeCase kResumeCases[] = {
    {1, 1, kBgm1},  {2, 2, kBgm1},   {3, 2, kBgm1},   {4, 6, kBgm1},
    {5, 6, kBgm1},  {6, 6, kBgm1},   {7, 11, kBgm2},  {8, 11, kBgm2},
    {9, 11, kBgm2}, {10, 11, kBgm2}, {11, 11, kBgm2}, {12, 11, kBgm2},
    {13, 1, kBgm1}, {0, 2, kBgm1},   {14, 2, kBgm1},  {-1, 2, kBgm1},
};

// Shared steps for continuing a game. A test first writes its saved state, then calls startGame(),
// and then lets resumeAndTakeMusic() tap, wait and collect the music.
class GameLayerResumeTest : public GameFixture {
protected:
    // Continues, lets the curtain run, and answers the music lines played after the phase began;
    // checks that nothing played while the curtain was still fading.
    std::vector<std::string> resumeAndTakeMusic()
    {
        // Drops what startGame() recorded, the opening music among it; otherwise the exact
        // comparison right after the tap would fail.
        forgetRecords();
        game().tapResume();
        const std::vector<std::string> atTap = takeAudio();
        EXPECT_EQ(atTap, std::vector<std::string>{"stopBackgroundMusic"});
        // The two steps bracket the moment the music may start: later than 1.5 s and no later than
        // 1.7 s after the tap.
        stepSeconds(1.5f);
        EXPECT_TRUE(linesStartingWith(takeAudio(), "playBackgroundMusic").empty())
            << "music started before the curtain was up";
        stepSeconds(0.2f);
        // takeAudio() empties the record, so the answer holds just the lines of the last 0.2 s.
        return linesStartingWith(takeAudio(), "playBackgroundMusic");
    }
};

class GameLayerResumeTableTest : public GameLayerResumeTest,
                                 public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(GameLayerResumeTableTest, SavedStatusStartsItsPhaseAndMusic)
{
    const ResumeCase& c = GetParam();
    setting().saveTutorialFlag(false);
    setting().saveCurrentStage(5);
    setting().setGameStatus(c.savedStatus);
    startGame();

    const std::vector<std::string> music = resumeAndTakeMusic();
    EXPECT_EQ(setting().GAME_STATUS(), c.startedStatus);
    EXPECT_EQ(music, std::vector<std::string>{c.music});
    EXPECT_EQ(setting().currentStage(), 5);
    EXPECT_FALSE(game().screen().titlePicture->isVisible());
}

// The tutorial day starts over whatever the saved status was: rooms unreserved, roster empty,
// prices back to 1, chapter 0, the tutorial's sofa taken back.
TEST_P(GameLayerResumeTableTest, TutorialRestartsFromChapterZero)
{
    ASSERT_TRUE(setting().isTutorial());
    setting().setGameStatus(GetParam().savedStatus);
    setting().saveCurrentStage(4);
    setting().formationParty(0);
    setting().savePartyMember(0, 0, 3);
    setting().saveRoomReserve(2, 0);
    setting().saveRoomPriceIndex(2, 4);
    setting().saveRoomPriceIndex(7, 0);
    setting().saveInteriorGrade(2, 1, 3);
    startGame();

    EXPECT_EQ(resumeAndTakeMusic(), std::vector<std::string>{kBgm1});
    EXPECT_EQ(setting().GAME_STATUS(), kStatusStory);
    EXPECT_EQ(setting().currentStage(), 0);
    EXPECT_EQ(setting().loadInteriorGrade(2, 1), 0);
    EXPECT_FALSE(setting().loadParty(0));
    EXPECT_EQ(setting().loadPartyMember(0, 0), Setting::kEmptyMember);
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        EXPECT_EQ(setting().loadRoomReserve(room), Setting::kNoParty) << "room " << room;
        EXPECT_EQ(setting().loadRoomPriceIndex(room), 1) << "room " << room;
    }
}

INSTANTIATE_TEST_SUITE_P(EverySavedStatus, GameLayerResumeTableTest,
                         ::testing::ValuesIn(kResumeCases),
                         [](const ::testing::TestParamInfo<ResumeCase>& info) {
                             // Test names may hold letters, digits and underscores but no minus
                             // sign, so -1 becomes "minus1" and 7 becomes "status7".
                             const std::int32_t status = info.param.savedStatus;
                             return status < 0 ? "minus" + std::to_string(-status)
                                               : "status" + std::to_string(status);
                         });

// The guided day starting over gives back its starting gold, whatever the last try left: a
// sofa bought and the game killed before the party paid would otherwise leave less each time,
// until the sofa the pointing hand waits for could no longer be bought.
TEST_F(GameLayerResumeTest, TheGuidedDayStartsOverWithItsStartingGold)
{
    for (const std::int32_t left : {0, 99, 400, 500, 730}) {
        SCOPED_TRACE(left);
        setting().saveTutorialFlag(true);
        setting().saveGold(left);
        continueGame();
        EXPECT_EQ(setting().gold(), 500);
        EXPECT_EQ(gametest::shownNumber(game().screen().goldWindow->getDisplay()), 500);
        Setting::reloadForTesting();
        EXPECT_EQ(setting().gold(), 500) << "not saved";
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
    }
}

// The guided day starting over clears every room and party in one commit: no commit (the
// moment a kill keeps) may hold a room reserved for a party that is no longer formed.
TEST_F(GameLayerResumeTest, TutorialStartingOverNeverCommitsARoomWithoutItsParty)
{
    setting().formationParty(0);
    setting().saveRoomReserve(2, 0);
    auto store = std::make_unique<JournalStore>();
    JournalStore* journal = store.get();
    engine::UserDefault::sharedInstance().setStore(std::move(store));
    int broken = 0;
    journal->onCommit = [this, &broken] {
        for (int room = 0; room < Setting::kRoomCount; ++room) {
            const std::int32_t party = setting().loadRoomReserve(room);
            broken += party != Setting::kNoParty && !setting().loadParty(party);
        }
    };
    continueGame();
    EXPECT_EQ(setting().loadRoomReserve(2), Setting::kNoParty);
    EXPECT_FALSE(setting().loadParty(0));
    EXPECT_EQ(broken, 0);
}

// With a party lodged the departure has people to walk out, so it stays in its own status for a
// while: an interrupted party formation continues as that departure, never as a new formation.
TEST_F(GameLayerResumeTest, PartyFormationAndDepartureBothContinueAsTheDeparture)
{
    for (const std::int32_t saved : {kStatusPartyFormation, kStatusDeparture}) {
        SCOPED_TRACE(saved);
        setting().saveTutorialFlag(false);
        setting().saveCurrentStage(5);
        setting().formationParty(3);
        setting().savePartyMember(3, 0, 2);
        setting().savePartyMemberLevel(3, 0, 4);
        setting().saveRoomReserve(6, 3);
        setting().setGameStatus(saved);
        startGame();
        EXPECT_EQ(resumeAndTakeMusic(), std::vector<std::string>{kBgm1});
        EXPECT_EQ(setting().GAME_STATUS(), kStatusDeparture);
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
    }
}

TEST_F(GameLayerResumeTest, PhaseStartsInTheStepAfterTheTap)
{
    setting().saveTutorialFlag(false);
    setting().setGameStatus(kStatusGuestCall);
    startGame();
    game().tapResume();
    EXPECT_EQ(setting().GAME_STATUS(), kStatusGuestCall);
    stepFrames(1);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBattle);
    EXPECT_TRUE(game().screen().fadeCurtain->isVisible());
    EXPECT_FALSE(game().dayState().battleIdle);
}

TEST_F(GameLayerResumeTest, StatusOutsideTheRangeLogsOnceAndContinuesAsStory)
{
    setting().saveTutorialFlag(false);
    setting().setGameStatus(99);
    startGame();
    takeLog();
    game().tapResume();
    int mentions = 0;
    for (const std::string& line : takeLog()) {
        if (line.find("saved status 99") != std::string::npos) {
            ++mentions;
        }
    }
    EXPECT_EQ(mentions, 1);
    stepFrames(1);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusStory);
}

// A saved chapter above 30, with the tutorial flag on or off.
struct LastChapterCase {
    std::int32_t stage;
    bool tutorial;
};

class GameLayerLastChapterTest : public GameLayerResumeTest,
                                 public ::testing::WithParamInterface<LastChapterCase> {};

// Past chapter 30 the last story is told again, even with the tutorial flag still on.
TEST_P(GameLayerLastChapterTest, TheLastStoryIsToldAgain)
{
    setting().saveTutorialFlag(GetParam().tutorial);
    setting().saveCurrentStage(GetParam().stage);
    setting().saveSpokenStory(31);
    setting().saveRoomReserve(3, 1);
    setting().setGameStatus(kStatusBattle);
    startGame();

    EXPECT_EQ(resumeAndTakeMusic(), std::vector<std::string>{kBgm1});
    EXPECT_EQ(setting().GAME_STATUS(), kStatusStory);
    EXPECT_EQ(setting().currentStage(), 31);
    // Continuing writes 30 so that the ending is told again; telling it marks it told.
    EXPECT_EQ(setting().spokenStory(), 31);
    // The tutorial reset did not run.
    EXPECT_EQ(setting().loadRoomReserve(3), 1);
}

INSTANTIATE_TEST_SUITE_P(StageAboveThirty, GameLayerLastChapterTest,
                         ::testing::Values(LastChapterCase{31, false}, LastChapterCase{45, false},
                                           LastChapterCase{31, true}));

TEST_F(GameLayerResumeTest, ChapterThirtyStillFollowsTheSavedStatus)
{
    setting().saveTutorialFlag(false);
    setting().saveCurrentStage(30);
    setting().setGameStatus(kStatusPrepare);
    startGame();
    EXPECT_EQ(resumeAndTakeMusic(), std::vector<std::string>{kBgm1});
    EXPECT_EQ(setting().GAME_STATUS(), kStatusPrepare);
    EXPECT_EQ(setting().currentStage(), 30);
}

TEST_F(GameLayerResumeTest, StartAndContinueButtonsMarkTheModeChosenAndTap)
{
    setting().saveTutorialFlag(false);
    setting().setGameStatus(kStatusPrepare);
    ASSERT_FALSE(setting().isSelectedGameMode());
    startGame();
    forgetRecords();
    game().tapBeforeResume();
    EXPECT_TRUE(setting().isSelectedGameMode());
    EXPECT_EQ(takeAudio(),
              (std::vector<std::string>{"playEffect tap_1.wav", "stopBackgroundMusic"}));
}

TEST_F(GameLayerResumeTest, StartLogsTheSavedStatusAndPlaysTheOpening)
{
    setting().setGameStatus(kStatusReception);
    startGame();
    EXPECT_EQ(linesStartingWith(startLog(), "STATUS_GAME"),
              std::vector<std::string>{"STATUS_GAME 7"});
    EXPECT_EQ(linesStartingWith(startAudio(), "playBackgroundMusic"),
              std::vector<std::string>{"playBackgroundMusic opening.mp3 loop"});
    EXPECT_TRUE(game().screen().titlePicture->isVisible());
    // The title is not a status: nothing was saved over the evening.
    EXPECT_EQ(setting().GAME_STATUS(), kStatusReception);
}

}  // namespace
