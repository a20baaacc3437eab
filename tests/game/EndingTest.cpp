// The ending: its four pictures paged by taps, the scroll through the monster column that stops
// at the final foe, its one-time events, the clear time sent to the ranking of the difficulty
// played, and the campaign reset that keeps what the player earned.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "JournalStore.h"
#include "PrepareFixture.h"
#include "engine/core/UserDefault.h"
#include "game/battle/MonsterBase.h"
#include "game/inn/Son.h"
#include "game/story/Story.h"
#include "game/ui/Stage.h"

namespace {

using gametest::PrepareFixture;

// The story catcher covers the whole screen.
constexpr engine::Vec2 kAnywhere(320.0f, 568.0f);
// The stage starts at 88 and slides down 8800 to reach this, which over 2200 frames is 4 a frame.
constexpr float kScrollEnd = -8712.0f;
// Long enough for the whole climb (2200 frames) and the finale's 15 s.
constexpr int kWholeEndingFrames = 2200 + 16 * 60;

class EndingTest : public PrepareFixture {
protected:
    // A game continued after the battle of chapter 30 was won; the ending's first page has come.
    void continueIntoTheEnding()
    {
        setting().saveTutorialFlag(false);
        // Chapter 31 with story 30 as the last one told leaves the ending as the next story. These
        // saves must come before continueGame, which picks up from them.
        setting().saveCurrentStage(31);
        setting().saveSpokenStory(30);
        setting().setGameStatus(kStatusStory);
        continueGame();
    }

    // Pages through the four pictures; the last tap starts the climb.
    void playIntoTheScroll()
    {
        continueIntoTheEnding();
        // Gives the first picture time to appear before the first tap.
        stepSeconds(5.0f);
        for (int page = 2; page <= 4; ++page) {
            tap(kAnywhere);
            // Taps are ignored for a second after each picture, so a shorter wait would lose the
            // next tap and leave the paging one picture behind.
            stepSeconds(1.1f);
        }
        tap(kAnywhere);
    }

    const Story::Ending& ending() { return game().story().ending(); }
    float stageY() { return game().screen().stage->getPositionY(); }
    float sonY() { return game().screen().son->getPositionY(); }

    // Matches by substring, so a file name finds its call whatever the call is named: "run.wav"
    // matches "playEffect run.wav". A call counts once however often the part occurs in it.
    static int countOf(const std::vector<std::string>& calls, const std::string& part)
    {
        return static_cast<int>(std::ranges::count_if(calls, [&part](const std::string& call) {
            return call.find(part) != std::string::npos;
        }));
    }
};

TEST_F(EndingTest, TheFourPicturesArePagedAndTheLastTapStartsTheClimb)
{
    continueIntoTheEnding();
    // The story is marked as told when the ending begins, not when it finishes.
    EXPECT_EQ(setting().spokenStory(), 31) << "told once";
    // The whole column is already built while the pictures are still being paged.
    ASSERT_EQ(ending().monsters.size(), 36u);
    EXPECT_TRUE(game().screen().son->isVisible());
    EXPECT_EQ(game().screen().son->getPosition(), engine::Vec2(320.0f, 480.0f));
    stepSeconds(5.0f);
    ASSERT_TRUE(ending().pages[0]->isVisible());
    EXPECT_EQ(game().screen().voicePicture->getPosition(), engine::Vec2(440.0f, 660.0f));

    // Voice positions for the second to fourth pictures. The first picture's position is checked
    // above, so the index is page - 1.
    const engine::Vec2 voices[] = {{320.0f, 540.0f}, {200.0f, 660.0f}, {320.0f, 540.0f}};
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        tap(kAnywhere);
        stepSeconds(0.3f);
        EXPECT_FALSE(ending().pages[page - 1]->isVisible());
        EXPECT_TRUE(ending().pages[page]->isVisible());
        EXPECT_EQ(game().screen().voicePicture->getPosition(), voices[page - 1]);
        tap(kAnywhere);  // the catcher rests for a second after each picture
        // Story pages count from 1 while the picture array counts from 0. In the first round
        // picture 1 is showing and the story page is 2, and the early tap must leave it there.
        EXPECT_EQ(game().story().getStoryPage(), page + 1);
        // With the 0.3 s above this makes 1.1 s, just past the catcher's rest, so the next round's
        // tap is accepted.
        stepSeconds(0.8f);
    }
    // Drops the sounds of the paging, so the counts below cover what follows the last tap.
    forgetRecords();
    tap(kAnywhere);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusEndingScroll);
    for (const auto& picture : ending().pages) {
        EXPECT_FALSE(picture->isVisible());
    }
    EXPECT_FALSE(game().screen().voicePicture->isVisible());
    stepSeconds(2.1f);
    const std::vector<std::string> audio = takeAudio();
    EXPECT_EQ(countOf(audio, "run.wav"), 1);
    EXPECT_EQ(countOf(audio, "field.wav"), 1);
}

TEST_F(EndingTest, TheClimbStopsAtTheFinalFoeAndEachEventHappensOnce)
{
    playIntoTheScroll();
    // Clears the earlier sounds, so each count below belongs to the climb and the finale.
    forgetRecords();
    struct Inscription {
        float below;
        bool shown = false;
        float shownAt = 0.0f;
        int showings = 0;
    };
    // The limits lie 1760 apart, starting from the stage's 88: 88 - 1760 = -1672. At 4 a frame
    // that is 440 frames between inscriptions.
    Inscription inscriptions[] = {{-1672.0f}, {-3432.0f}, {-5192.0f}};
    std::vector<std::string> audio;
    float lowest = stageY();
    for (int frame = 0; frame < kWholeEndingFrames; ++frame) {
        stepFrames(1);
        // The lowest position is tracked on each frame, because an overshoot that was corrected
        // later would not show in the final position.
        lowest = std::min(lowest, stageY());
        for (std::size_t i = 0; i < std::size(inscriptions); ++i) {
            const bool visible = ending().inscriptions[i]->isVisible();
            // Counts the change from hidden to visible, not the frames spent visible, so an
            // inscription that went away and came back would count twice.
            if (visible && !inscriptions[i].shown) {
                ++inscriptions[i].showings;
                inscriptions[i].shownAt = stageY();
            }
            inscriptions[i].shown = visible;
        }
        // The audio is drained each frame and gathered into one list, so the counts after the loop
        // cover the whole run.
        for (std::string& call : takeAudio()) {
            audio.push_back(std::move(call));
        }
    }
    EXPECT_EQ(stageY(), kScrollEnd);
    EXPECT_EQ(lowest, kScrollEnd) << "never past the end";
    // The son climbs as far as the world slides down.
    EXPECT_EQ(sonY() - 480.0f, 88.0f - kScrollEnd);
    for (const Inscription& inscription : inscriptions) {
        SCOPED_TRACE(inscription.below);
        EXPECT_EQ(inscription.showings, 1);
        // The limit itself is not enough. At 4 a frame the stage stands exactly on -1672 for one
        // frame, and the first inscription is due at -1676. Adding 4 gives -1672 again, which the
        // next check still accepts.
        EXPECT_LT(inscription.shownAt, inscription.below);
        EXPECT_GE(inscription.shownAt + 4.0f, inscription.below) << "on the first frame past";
    }
    EXPECT_EQ(countOf(audio, "boss.mp3"), 1);
    EXPECT_EQ(countOf(audio, "attack_kill.wav"), 1);
    EXPECT_EQ(countOf(audio, "bgm_ending.mp3"), 1);
    EXPECT_TRUE(ending().theEnd->isVisible());
    EXPECT_TRUE(ending().text->isVisible());
    EXPECT_TRUE(ending().buttons->isVisible()) << "the finish came";
    // The stage number was 31 when the ending began, so reading 1 here shows that the campaign
    // reset ran as part of the finish.
    EXPECT_EQ(setting().currentStage(), 1);
}

TEST_F(EndingTest, MonstersDieAsTheSonReachesThem)
{
    playIntoTheScroll();
    // Monster k stands at 2120 + 40k; the son, 80 tall, reaches it once he is within 80 of it.
    const auto reached = [](float son) {
        int count = 0;
        for (int kind = 0; kind < 36; ++kind) {
            // Strictly below, so touching does not count. Monster 0 at 2120 falls once the son is
            // above 2040, and monster 35 at 3520 once he is above 3440. The son ends far higher,
            // so all 36 are reached.
            if (2120.0f + 40.0f * static_cast<float>(kind) - 80.0f < son) {
                ++count;
            }
        }
        return count;
    };
    int deaths = 0;
    while (stageY() > kScrollEnd) {
        stepFrames(1);
        const std::size_t alive = ending().monsters.size();
        // Compared after each frame, so a monster dying a frame early or late fails here. Dead
        // monsters must leave the vector, since its size is taken as the number alive.
        ASSERT_EQ(36 - reached(sonY()), static_cast<int>(alive)) << "son at " << sonY();
        deaths = 36 - static_cast<int>(alive);
    }
    EXPECT_EQ(deaths, 36);
}

struct ClearTimeCase {
    const char* name;
    std::int32_t level;
    // The exact host calls expected, in order. An empty list means that a level without a ranking
    // must send nothing.
    std::vector<std::string> calls;
};

class EndingClearTimeTest : public EndingTest,
                            public ::testing::WithParamInterface<ClearTimeCase> {};

TEST_P(EndingClearTimeTest, GoesToTheRankingOfTheDifficultyPlayed)
{
    setting().saveGameLevel(GetParam().level);
    // The time sent is one less than the day reached, so day 42 is reported as 41.
    setting().saveDay(42);
    continueIntoTheEnding();
    forgetRecords();
    // Called directly to skip the climb, which has no part in choosing the ranking.
    game().story().finishEnding();
    EXPECT_EQ(takeHostCalls(), GetParam().calls);
    EXPECT_TRUE(ending().start->isVisible());
    EXPECT_TRUE(ending().review->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, EndingClearTimeTest,
    ::testing::Values(ClearTimeCase{"Normal", 0, {"recordClearTime(41)"}},
                      ClearTimeCase{"Hard", 1, {"recordClearTimeHardMode(41)"}},
                      ClearTimeCase{"Chaos", 2, {"recordClearTimeChaosMode(41)"}},
                      ClearTimeCase{"Unknown", 5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A campaign well under way, with everything the reset must either keep or take back.
class EndingResetTest : public EndingTest {
protected:
    // The values the reset must take back are set away from what it writes, such as day 90 against
    // 1 and living room grade 4 against 0, so a skipped one shows.
    void SetUp() override
    {
        EndingTest::SetUp();
        setting().saveGold(12345);
        setting().saveItemCount(3, 7);
        setting().saveCheckMonster(20, true);
        setting().saveReleasePrincessFlag(true);
        setting().saveReleaseStage(30);
        setting().saveDay(90);
        setting().saveLivingInteriorGrade(4);
        setting().saveBattleToolsLevel(1, 5);
        setting().saveInteriorGrade(2, 1, 3);
        setting().saveRoomPriceIndex(2, 4);
        setting().savePartyMember(2, 0, 5);
        setting().saveRoomReserve(2, 2);
        // Runs before the journal is installed, so the writes made on entering the ending stay out
        // of it and the journal begins with the reset.
        continueIntoTheEnding();
        auto store = std::make_unique<JournalStore>();
        // The pointer has to be taken before the move below, which leaves the local unique_ptr
        // empty.
        journal_ = store.get();
        engine::UserDefault::sharedInstance().setStore(std::move(store));
        game().story().finishEnding();
    }

    // The journal's entries whose key is one of those, in order.
    std::vector<std::string> entriesOf(const std::vector<std::string>& keys) const
    {
        std::vector<std::string> found;
        for (const std::string& entry : journal_->journal) {
            // An entry without '=' such as "commit" is kept whole as its own key, since find then
            // returns npos and substr takes everything.
            const std::string key = entry.substr(0, entry.find('='));
            if (std::ranges::find(keys, key) != keys.end()) {
                found.push_back(entry);
            }
        }
        return found;
    }

    // Not owned. UserDefault holds the store, so this is valid only while that store stays
    // installed.
    JournalStore* journal_ = nullptr;
};

TEST_F(EndingResetTest, WritesTheFirstDayInOrderAndCommitsItOnce)
{
    const std::vector<std::string>& journal = journal_->journal;
    // Guards the next line, which would step past the end of a shorter journal.
    ASSERT_GE(journal.size(), 7u);
    const std::vector<std::string> head(journal.begin(), journal.begin() + 7);
    // The keys are compared letter for letter, so the spellings here must match the ones the
    // settings write.
    EXPECT_EQ(head, (std::vector<std::string>{"GAME_STATUS=2", "CURRENT_STAGE=1", "RELEASE_STAGE=1",
                                              "SPOKEN_SOTRY=0", "DAY=1", "IS_GAME_CLEARED=1",
                                              "IS_SELECTRD_GAME_MODE=0"}));
    // Room by room: its furniture, its price, its party, its reserve.
    std::vector<std::string> keys;
    std::vector<std::string> expected;
    for (int room = 0; room < 8; ++room) {
        const std::string r = std::to_string(room);
        for (const char* key : {"_INTERIOR0", "_INTERIOR7", "_PRICE_INDEX", "_RESERVE"}) {
            keys.push_back("ROOM" + r + key);
        }
        keys.push_back("IS_PARTY" + r);
        // Five entries for each of the eight rooms, 40 in all, listed in the order they must be
        // written. Parties are numbered 0 to 7 here, so a reserve of 8 names none of them.
        expected.insert(expected.end(), {"ROOM" + r + "_INTERIOR0=0", "ROOM" + r + "_INTERIOR7=0",
                                         "ROOM" + r + "_PRICE_INDEX=1", "IS_PARTY" + r + "=0",
                                         "ROOM" + r + "_RESERVE=8"});
    }
    EXPECT_EQ(entriesOf(keys), expected);
    // The min keeps the start inside the journal when it holds fewer than eight entries. The
    // comparison then fails normally instead of reading before the beginning.
    const std::vector<std::string> tail(journal.end() - std::min<std::size_t>(journal.size(), 8),
                                        journal.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"DOOR_LEVEL=1", "CANNON_LEVEL=1", "SUMMON_LEVEL=1",
                                        "TOOL_MAGICIAN_LEVEL=1", "TOOL_SOLDIER_LEVEL=1",
                                        "TRAP_LEVEL=1", "LIVING_INTERIOR_GRADE=0", "commit"}));
    // The commit is also the last entry checked above, so one commit means that all the writes
    // come before it and none is saved separately.
    EXPECT_EQ(journal_->commits, 1) << "all of the reset or none of it";
}

TEST_F(EndingResetTest, KeepsWhatThePlayerEarnedAndTakesBackTheRest)
{
    // The kept values must not appear in the journal at all, so even rewriting them unchanged
    // would fail.
    EXPECT_EQ(entriesOf({"GOLD", "ITEM_COUNT3", "CHECK_MONSTER20", "RELEASE_PRINCESS"}),
              std::vector<std::string>{});
    const Setting& kept = setting();
    EXPECT_EQ(kept.gold(), 12345);
    EXPECT_EQ(kept.loadItemCount(3), 7);
    EXPECT_TRUE(kept.loadCheckMonster(20));
    EXPECT_TRUE(kept.isReleasePrincess());
    EXPECT_EQ(kept.currentStage(), 1);
    EXPECT_EQ(kept.releaseStage(), 1);
    EXPECT_EQ(kept.day(), 1);
    EXPECT_EQ(kept.GAME_STATUS(), kStatusStory);
    EXPECT_EQ(kept.loadLivingInteriorGrade(), 0);
    EXPECT_EQ(kept.loadBattleToolsLevel(1), 1);
    EXPECT_EQ(kept.loadInteriorGrade(2, 1), 0);
    EXPECT_EQ(kept.loadRoomPriceIndex(2), 1);
    EXPECT_EQ(kept.loadRoomReserve(2), 8);
    EXPECT_EQ(kept.loadPartyMember(2, 0), Setting::kEmptyMember);
}

TEST_F(EndingTest, AnEndingStartedAgainBuildsOneColumn)
{
    playIntoTheScroll();
    // The son has climbed about 480 by now, to roughly 960, well short of the 2040 where the first
    // monster dies. The old column is still complete when the restart comes.
    stepSeconds(2.0f);
    // A restart during the climb continues into the ending from its start.
    game().tapResume();
    stepSeconds(2.0f);
    // Counts the stage's children as well as the ending's own list, because a column left from the
    // first start could remain on the stage and bring the count to 72.
    int monsters = 0;
    for (const auto& child : game().screen().stage->getChildren()) {
        if (dynamic_cast<MonsterBase*>(child.get()) != nullptr) {
            ++monsters;
        }
    }
    EXPECT_EQ(monsters, 36);
    EXPECT_EQ(ending().monsters.size(), 36u);
    // The restarted ending is waiting on its pictures, so the stage must be back at its starting
    // height and not moving.
    EXPECT_EQ(stageY(), 88.0f);
}

}  // namespace
