// The battle's end through the headless game: the win's rewards and bookkeeping, experience and
// levels, the item drop and its banner, the battle-end menu and its buttons, the lost night's
// refund and the hand-over to breakfast, the party formation or the story, and the stage select.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ShownNumber.h"
#include "engine/base/Random.h"
#include "engine/input/MenuItemSprite.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleEnd.h"
#include "game/battle/GuestFighters.h"
#include "game/battle/RewardWindow.h"
#include "game/battle/Torii.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/story/StageSelectWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/WaveWindow.h"

namespace {

using gametest::GameFixture;

// Design points of the battle-end menu's buttons and of anywhere for the reward window.
constexpr engine::Vec2 kStageSelectButton(320.0f, 740.0f);
constexpr engine::Vec2 kNextDayButton(320.0f, 470.0f);
constexpr engine::Vec2 kAnywhere(320.0f, 200.0f);
// The stage select at (320, 660): a row's button, and "go" below the page.
engine::Vec2 chapterRow(int chapter)
{
    return {320.0f, 420.0f + 396.0f - 40.0f * static_cast<float>((chapter - 1) % 10)};
}
constexpr engine::Vec2 kGoButton(320.0f, 370.0f);
// Page 2's second page button.
constexpr engine::Vec2 kToPageThree(425.0f, 864.0f);

// From the tap of the reward window: the shortest walk home, then the menu's delay.
constexpr float kWalkHome = 0.9f;
constexpr float kMenuDelay = 0.5f;
constexpr float kItemBanner = 1.6f;
// The fade into the next phase after a win or loss: the sleep and the fade out.
constexpr float kMorning = 0.4f + 3.0f + 1.2f;

class BattleEndTest : public GameFixture {
protected:
    Battle& battle() { return game().battle(); }
    BattleEnd& battleEnd() { return game().battleEnd(); }
    MainScreen& screen() { return game().screen(); }

    // A night as the close button starts it, with the title out of the way; no step has run.
    void startNight(std::int32_t stage, bool tutorial = false)
    {
        setting().saveTutorialFlag(tutorial);
        setting().saveCurrentStage(stage);
        setting().saveSelectedGameModeFlag(true);
        startGame();
        game().stopAllActions();
        screen().titlePicture->setVisible(false);
        battle().startBattleFase();
        forgetRecords();
    }

    // The outer door opened and the lane walked until the main door has been hit once.
    void hitTheMainDoor()
    {
        battle().tapDoorOut();
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (battle().getMainDoorHp() < battle().getMainDoorMaxHp()) {
                return;
            }
            stepFrames(1);
        }
        ADD_FAILURE() << "the main door was not hit in a minute";
    }

    // Steps until the night is lost.
    void loseTheNight()
    {
        battle().tapDoorOut();
        for (int frame = 0; frame < 2 * 60 * 60 && !game().dayState().battleLost; ++frame) {
            stepFrames(1);
        }
        ASSERT_TRUE(game().dayState().battleLost) << "the night was not lost in two minutes";
    }

    // Party slot = room, lodged in that room, fighting long enough not to turn back itself.
    void lodge(int room, const std::array<std::int32_t, Setting::kMemberCount>& kinds)
    {
        setting().formationParty(room);
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            setting().savePartyMember(room, m, kinds[m]);
            setting().savePartyMemberLevel(room, m, 1);
        }
        setting().savePartySatisfaction(room, 60);
        setting().saveRoomReserve(room, room);
    }

    // Offers and buys a room's sortie by its door and chip and waits until the party stands
    // at its spots.
    void sendOut(int room)
    {
        game().battle().guestFighters().tapDoor(room);
        const engine::Vec2 door(room < 4 ? 40.0f : 600.0f,
                                600.0f - 160.0f * static_cast<float>(room % 4) + 88.0f);
        tapAt(door.x, door.y);
        ASSERT_TRUE(game().battle().guestFighters().isSortied(room)) << room;
        stepSeconds(3.0f);
    }
    BattleCharacter& guest(int room, int member)
    {
        return *screen().battleCustomers.at(Setting::kMemberCount * room + member);
    }

    // Seeds the generator so that the reward window's close drops an item, or not.
    static void seedTheDrop(bool drops)
    {
        for (long seed = 1;; ++seed) {
            engine::Random::seed(seed);
            const bool dropped = engine::Random::nextFloat() > 0.7f;
            if (dropped == drops) {
                engine::Random::seed(seed);
                return;
            }
        }
    }

    static std::string pictureOf(const engine::Sprite& sprite)
    {
        return sprite.getTexture() != nullptr ? sprite.getTexture()->getName() : "";
    }
    static std::size_t count(const std::vector<std::string>& calls, const std::string& part)
    {
        return static_cast<std::size_t>(std::count_if(
            calls.begin(), calls.end(),
            [&part](const std::string& call) { return call.find(part) != std::string::npos; }));
    }
    std::vector<std::int32_t> itemCounts()
    {
        std::vector<std::int32_t> counts;
        for (int item = 0; item < Setting::kItemCount; ++item) {
            counts.push_back(setting().loadItemCount(item));
        }
        return counts;
    }
};

// The win's payout by the stage just won: the newest stage pays double, the first challenge,
// an untouched main door and every third stage pay more; the stage's gold grows with item 8.
struct RewardCase {
    const char* name;
    std::int32_t stage;
    std::int32_t releaseStage;
    bool firstChallenge;
    bool doorHit;
    std::int32_t goldItems;
    std::int32_t experience;
    std::int32_t gold;
    std::int32_t nextStage;
    std::int32_t nextRelease;
};

class BattleEndRewardTest : public BattleEndTest,
                            public ::testing::WithParamInterface<RewardCase> {};

TEST_P(BattleEndRewardTest, TheWinPaysAndAdvances)
{
    const RewardCase c = GetParam();
    setting().saveReleaseStage(c.releaseStage);
    setting().saveFirstChallenge(c.firstChallenge);
    setting().saveItemCount(8, c.goldItems);
    setting().saveGold(1000);
    setting().saveDay(7);
    startNight(c.stage);
    if (c.doorHit) {
        hitTheMainDoor();
    }
    forgetRecords();
    battleEnd().raiseBattleEndFlag();

    EXPECT_EQ(setting().gold(), 1000 + c.gold);
    EXPECT_EQ(gametest::shownNumber(screen().goldWindow->getDisplay()), 1000 + c.gold);
    EXPECT_EQ(setting().day(), 8);
    EXPECT_TRUE(setting().isFirstChallenge());
    EXPECT_EQ(setting().currentStage(), c.nextStage);
    EXPECT_EQ(setting().releaseStage(), c.nextRelease);
    RewardWindow& window = *screen().rewardWindow;
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(gametest::shownNumber(window.getExperienceDigits()), c.experience);
    EXPECT_EQ(gametest::shownNumber(window.getGoldDigits()), c.gold);
    EXPECT_EQ(count(takeAudio(), "window.wav"), 1u);
    const std::vector<std::string> log = takeLog();
    EXPECT_EQ(count(log, "reward exp " + std::to_string(c.experience)), 1u);
    EXPECT_EQ(count(log, "reward gold " + std::to_string(c.gold)), 1u);

    // Everything was saved at once: a restart finds it.
    Setting::reloadForTesting();
    EXPECT_EQ(setting().gold(), 1000 + c.gold);
    EXPECT_EQ(setting().currentStage(), c.nextStage);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, BattleEndRewardTest,
    ::testing::Values(
        RewardCase{"NewestStageNine", 9, 9, true, false, 0, 36 + 18 + 18 + 60, 600, 10, 10},
        RewardCase{"NewestStageNineWithItem8", 9, 9, true, false, 1, 132, 660, 10, 10},
        RewardCase{"ReplayedStageFourDoorHit", 4, 10, true, true, 0, 8 + 8, 300, 5, 10},
        RewardCase{"ReplayedStageSixFirstTry", 6, 8, false, false, 3, 12 + 12 + 40, 650, 7, 8},
        RewardCase{"TheTutorialsStage", 0, 1, true, false, 0, 0, 0, 1, 1},
        RewardCase{"TheLastStage", 30, 30, true, false, 0, 120 + 60 + 60 + 200, 3000, 31, 31}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

// The win leads to the payout 4 s after the last wave, not before.
TEST_F(BattleEndTest, TheWinPaysFourSecondsAfterTheLastWave)
{
    setting().saveReleaseStage(1);
    startNight(1);
    stepFrames(1);
    battle().tapDoorOut();
    for (int frame = 0; frame < 60 && !battle().isBattleCleared(); ++frame) {
        for (const auto& monster : battle().getMonsters()) {
            monster->setHitPoints(0.0f);
        }
        stepFrames(1);
    }
    ASSERT_TRUE(battle().isBattleCleared());
    stepSeconds(3.9f);
    EXPECT_FALSE(screen().rewardWindow->isVisible());
    EXPECT_EQ(setting().currentStage(), 1);
    stepSeconds(0.2f);
    EXPECT_TRUE(screen().rewardWindow->isVisible());
    EXPECT_EQ(setting().currentStage(), 2);
    EXPECT_EQ(setting().releaseStage(), 2);
}

// Every guest who reached the corridor shares the night's experience and rises one level at
// most; travellers, merchants and those who never went out get nothing.
TEST_F(BattleEndTest, GuestsWhoFoughtGainExperienceAndOneLevel)
{
    struct Member {
        int slot;
        std::int32_t kind;
        bool fought;
        std::int32_t exp;
        std::int32_t expAfter;
        std::int32_t levelAfter;
    };
    // Stage 6, replayed, no first challenge, door untouched: 64 experience.
    constexpr Member kMembers[] = {
        {0, 0, true, 0, 64, 2},  // past two levels' worth, one level only
        {1, 18, true, 0, 0, 1},  // the traveller
        {2, 9, false, 5, 5, 1},  // never went out
        {3, 19, true, 3, 3, 1},  // the merchant
    };
    setting().formationParty(2);
    for (const Member& m : kMembers) {
        setting().savePartyMember(2, m.slot, m.kind);
        setting().savePartyMemberLevel(2, m.slot, 1);
        setting().savePartyMemberExp(2, m.slot, m.exp);
    }
    setting().saveRoomReserve(5, 2);
    setting().saveReleaseStage(8);
    setting().saveFirstChallenge(false);
    startNight(6);
    for (const Member& m : kMembers) {
        screen().battleCustomers[4 * 5 + m.slot]->setHasFought(m.fought);
    }
    battleEnd().raiseBattleEndFlag();
    stepFrames(1);
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.slot);
        EXPECT_EQ(setting().loadPartyMemberExp(2, m.slot), m.expAfter);
        EXPECT_EQ(setting().loadPartyMemberLevel(2, m.slot), m.levelAfter);
        const BattleCharacter& guest = *screen().battleCustomers[4 * 5 + m.slot];
        EXPECT_EQ(guest.getLevelUpMarker()->isVisible(), m.levelAfter == 2);
    }
}

// A win on a save at the ends of its ranges: the gold, the day and a fighter's experience
// stop at the most they hold; the stage after the last is still the last.
TEST_F(BattleEndTest, TheWinsSumsStopAtTheMostASaveHolds)
{
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    setting().formationParty(2);
    setting().savePartyMember(2, 0, 0);
    setting().savePartyMemberExp(2, 0, kMost - 10);
    setting().saveRoomReserve(5, 2);
    setting().saveGold(kMost - 100);
    setting().saveDay(kMost);
    startNight(9);
    screen().battleCustomers[4 * 5]->setHasFought(true);
    battleEnd().raiseBattleEndFlag();
    EXPECT_EQ(setting().gold(), kMost);
    EXPECT_EQ(setting().day(), kMost);
    EXPECT_EQ(setting().loadPartyMemberExp(2, 0), kMost);
    EXPECT_EQ(setting().currentStage(), 10);
    EXPECT_EQ(gametest::shownNumber(screen().rewardWindow->getGoldDigits()), 600);
}

// A lost night on the last day a save holds stays on it, and the share's bonus on a full
// purse leaves it full when the next day writes it back.
TEST_F(BattleEndTest, TheLostNightsSumsStopAtTheMostASaveHolds)
{
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    setting().saveGold(kMost - 1);
    setting().saveDay(kMost);
    startNight(2);
    loseTheNight();
    EXPECT_EQ(setting().day(), kMost);
    stepSeconds(2.4f + kMenuDelay + 0.1f);
    ASSERT_TRUE(screen().battleEndMenu->isVisible());
    battleEnd().twitReward();
    tapAt(kNextDayButton.x, kNextDayButton.y);
    EXPECT_EQ(setting().gold(), kMost);
}

// Closing the reward window: 30 % of wins drop an item and show its banner for 1.6 s before
// the walk home; the menu follows the walk.
TEST_F(BattleEndTest, TheRewardWindowsCloseDropsAnItemWithItsBanner)
{
    startNight(3);
    battleEnd().raiseBattleEndFlag();
    const std::vector<std::int32_t> before = itemCounts();
    seedTheDrop(true);
    forgetRecords();
    tapAt(kAnywhere.x, kAnywhere.y);
    EXPECT_FALSE(screen().rewardWindow->isVisible());
    const std::vector<std::int32_t> after = itemCounts();
    int dropped = -1;
    for (int item = 0; item < Setting::kItemCount; ++item) {
        if (after[item] != before[item]) {
            EXPECT_EQ(dropped, -1) << "one item drops";
            EXPECT_EQ(after[item], before[item] + 1);
            dropped = item;
        }
    }
    ASSERT_NE(dropped, -1);
    EXPECT_TRUE(screen().itemGetBanner->isVisible());
    char picture[32];
    std::snprintf(picture, sizeof picture, "w_get_%02d.png", dropped + 1);
    EXPECT_EQ(pictureOf(*screen().itemGetBanner), picture);
    EXPECT_EQ(count(takeAudio(), "box_open.wav"), 1u);

    stepSeconds(kItemBanner + kWalkHome + kMenuDelay - 0.1f);
    EXPECT_FALSE(screen().battleEndMenu->isVisible());
    stepSeconds(0.2f);
    EXPECT_TRUE(screen().battleEndMenu->isVisible());
    EXPECT_FALSE(screen().itemGetBanner->isVisible());
}

// The drop as the rules draw it from the seeded generator, each draw a 31-bit integer times
// 2^-31: none while the first draw is 0.7 or less; otherwise the second picks the eight common
// items when ten times it is below 8, else the four rare ones, and the third picks the item
// among them. -1 for no drop.
int modelledDrop(long seed)
{
    engine::Random::seed(seed);
    const auto draw = [] { return static_cast<double>(engine::Random::nextInt()) / 2147483648.0; };
    if (draw() <= 0.7) {
        return -1;
    }
    const bool common = 10.0 * draw() < 8.0;
    const double pick = draw();
    return common ? static_cast<int>(8.0 * pick) : static_cast<int>(4.0 * pick) + 8;
}

// Over many seeds the reward window's close drops what the model draws, and across them every
// item and the no-drop turn up.
TEST_F(BattleEndTest, TheDropFollowsTheDrawsOverManySeeds)
{
    startNight(3);
    std::array<int, Setting::kItemCount> seen{};
    int none = 0;
    for (long seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        for (int item = 0; item < Setting::kItemCount; ++item) {
            setting().saveItemCount(item, 0);
        }
        screen().itemGetBanner->setVisible(false);
        const int expected = modelledDrop(seed);
        engine::Random::seed(seed);
        battleEnd().tapRewardWindow();
        game().stopAllActions();
        std::vector<std::int32_t> counts(Setting::kItemCount, 0);
        if (expected >= 0) {
            counts[expected] = 1;
            ++seen[expected];
        } else {
            ++none;
        }
        ASSERT_EQ(itemCounts(), counts);
        EXPECT_EQ(screen().itemGetBanner->isVisible(), expected >= 0);
    }
    EXPECT_GT(none, 0);
    for (int item = 0; item < Setting::kItemCount; ++item) {
        EXPECT_GT(seen[item], 0) << "item " << item << " never dropped";
    }
}

// A drop is kept while the player holds 3 or fewer of the item, so nobody gets a fifth from a
// drop: kept, the box opens and its banner shows for 1.6 s before the walk home; refused, the
// walk starts at once and the count stays.
TEST_F(BattleEndTest, ADropIsKeptUpToFourHeld)
{
    long seed = 1;
    while (modelledDrop(seed) < 0) {
        ++seed;
    }
    const int item = modelledDrop(seed);
    for (const std::int32_t held : {0, 2, 3, 4, 5}) {
        SCOPED_TRACE(held);
        setting().saveItemCount(item, held);
        startNight(3);
        engine::Random::seed(seed);
        forgetRecords();
        battleEnd().tapRewardWindow();
        const bool kept = held <= 3;
        EXPECT_EQ(setting().loadItemCount(item), kept ? held + 1 : held);
        EXPECT_EQ(screen().itemGetBanner->isVisible(), kept);
        EXPECT_EQ(count(takeAudio(), "box_open.wav"), kept ? 1u : 0u);
        const float menuAfter = (kept ? kItemBanner : 0.0f) + kWalkHome + kMenuDelay;
        stepSeconds(menuAfter - 0.1f);
        EXPECT_FALSE(screen().battleEndMenu->isVisible());
        stepSeconds(0.2f);
        EXPECT_TRUE(screen().battleEndMenu->isVisible());
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
    }
}

// No drop, or a drop of an item the player already holds four of: the walk starts at once and
// nothing is counted or shown.
TEST_F(BattleEndTest, WithoutADropTheMenuFollowsTheWalkAtOnce)
{
    struct Case {
        const char* name;
        bool drawDrops;
        std::int32_t held;  // of every item
    };
    for (const Case c : {Case{"no drop", false, 0}, Case{"four held", true, 4}}) {
        SCOPED_TRACE(c.name);
        for (int item = 0; item < Setting::kItemCount; ++item) {
            setting().saveItemCount(item, c.held);
        }
        startNight(3);
        battleEnd().raiseBattleEndFlag();
        seedTheDrop(c.drawDrops);
        forgetRecords();
        tapAt(kAnywhere.x, kAnywhere.y);
        EXPECT_EQ(itemCounts(), std::vector<std::int32_t>(Setting::kItemCount, c.held));
        EXPECT_FALSE(screen().itemGetBanner->isVisible());
        EXPECT_EQ(count(takeAudio(), "box_open.wav"), 0u);
        stepSeconds(kWalkHome + kMenuDelay + 0.1f);
        EXPECT_TRUE(screen().battleEndMenu->isVisible());
        EXPECT_TRUE(screen().shareBadge->isVisible());
        EXPECT_EQ(count(takeHostCalls(), "showLargeAd"), 1u);
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
    }
}

// The review badge shows while the review is unwritten, from stage 10 after a loss and from 11
// after a win (whose stage has already advanced).
TEST_F(BattleEndTest, TheMenuShowsTheReviewBadgeFromStageTen)
{
    struct Case {
        bool lost;
        std::int32_t stage;
        bool reviewWritten;
        bool badge;
    };
    constexpr Case kCases[] = {
        {false, 11, false, true}, {false, 10, false, false}, {true, 10, false, true},
        {true, 9, false, false},  {true, 12, true, false},
    };
    startNight(1);
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "lost " << c.lost << " stage " << c.stage);
        game().dayState().battleLost = c.lost;
        setting().saveCurrentStage(c.stage);
        setting().saveReviewFlag(c.reviewWritten);
        screen().stageClearBanner->setVisible(true);
        screen().defeatBanner->setVisible(true);
        screen().battleEndCatcher->setVisible(true);
        battleEnd().showSelectStageItem();
        stepFrames(1);
        EXPECT_EQ(screen().reviewBadge->isVisible(), c.badge);
        EXPECT_TRUE(screen().shareBadge->isVisible());
        EXPECT_FALSE(screen().stageClearBanner->isVisible());
        EXPECT_FALSE(screen().defeatBanner->isVisible());
        EXPECT_FALSE(screen().battleEndCatcher->isVisible());
        EXPECT_TRUE(screen().fadeCurtain->isVisible());
    }
}

// A lost night leads to the menu 2.4 s after the defeat; the next day gives back what the night
// cost, with the share bonus taken on the menu, and starts breakfast without the survivors.
TEST_F(BattleEndTest, TheNextDayAfterALostNightRefundsTheNightIntoBreakfast)
{
    setting().saveGold(800);
    startNight(2);
    // Sorties and power-ups during the night.
    setting().saveGold(500);
    loseTheNight();
    ASSERT_FALSE(battle().getMonsters().empty());
    EXPECT_FALSE(screen().battleEndMenu->isVisible());
    stepSeconds(2.4f + kMenuDelay + 0.1f);
    ASSERT_TRUE(screen().battleEndMenu->isVisible());
    battleEnd().twitReward();
    EXPECT_EQ(setting().gold(), 500) << "the bonus waits in the battle gold";
    forgetRecords();

    tapAt(kNextDayButton.x, kNextDayButton.y);
    EXPECT_FALSE(screen().battleEndMenu->isVisible());
    EXPECT_EQ(setting().gold(), 850);
    EXPECT_EQ(gametest::shownNumber(screen().goldWindow->getDisplay()), 850);
    stepSeconds(0.5f);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBreakfast);
    EXPECT_TRUE(battle().getMonsters().empty());
    EXPECT_FALSE(screen().torii->isVisible());
    EXPECT_FALSE(screen().waveWindow->isVisible());
    const std::vector<std::string> audio = takeAudio();
    EXPECT_EQ(count(audio, "tap_1.wav"), 1u);
    EXPECT_EQ(count(audio, "sleep.mp3"), 1u);
    EXPECT_EQ(count(takeHostCalls(), "hideLargeAd"), 1u);
    stepSeconds(kMorning);
    EXPECT_EQ(count(takeAudio(), "bgm_1.mp3"), 1u);
    EXPECT_EQ(count(takeHostCalls(), "showIconAd"), 1u);
}

// After a win the next day goes to the party formation with the night's sky gone, which with
// nobody fought goes on to the story at once; after the last stage the walk home goes straight
// on to the story.
TEST_F(BattleEndTest, AfterAWinTheNightLeadsToTheFormationOrAfterTheLastStageTheStory)
{
    struct Case {
        std::int32_t stage;
        bool menu;
        std::int32_t status;
    };
    for (const Case c : {Case{5, true, kStatusStory}, Case{30, false, kStatusStory}}) {
        SCOPED_TRACE(c.stage);
        setting().saveReleaseStage(c.stage);
        startNight(c.stage);
        battleEnd().raiseBattleEndFlag();
        seedTheDrop(false);
        tapAt(kAnywhere.x, kAnywhere.y);
        stepSeconds(kWalkHome + kMenuDelay + 0.1f);
        EXPECT_EQ(screen().battleEndMenu->isVisible(), c.menu);
        if (c.menu) {
            tapAt(kNextDayButton.x, kNextDayButton.y);
        }
        stepSeconds(kMorning);
        EXPECT_EQ(setting().GAME_STATUS(), c.status);
        EXPECT_FALSE(screen().nightSkies[1]->isVisible());
        EXPECT_FALSE(screen().nightSkies[2]->isVisible());
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
    }
}

// The clean-up after the night gives the command bar its day look (the torii's own picture,
// every button untinted, no charge gauges, no torii, no wave counter), stops and hides every
// door plate, takes the survivors away and hides the placed fighters; the gold stays.
TEST_F(BattleEndTest, TheCleanUpGivesTheCommandBarAndTheDoorsTheirDayLook)
{
    lodge(3, {2, 2, Setting::kEmptyMember, Setting::kEmptyMember});
    lodge(6, {2, Setting::kEmptyMember, 9, Setting::kEmptyMember});
    setting().saveGold(345);
    startNight(2);
    stepFrames(30);  // charging tints the buttons grey
    screen().fighterPoolA[0]->setVisible(true);
    screen().fighterPoolB[7]->setVisible(true);
    ASSERT_FALSE(battle().getMonsters().empty());
    ASSERT_GT(screen().doorPlates[3]->numberOfRunningActions(), 0u);
    ASSERT_FALSE(screen().toolItems[kToolCannon]->getColor() == engine::Color3B::white());

    battleEnd().cleanUpBattleSetting();
    const auto* torii = dynamic_cast<engine::MenuItemSprite*>(screen().toolItems[kToolDoor].get());
    ASSERT_NE(torii, nullptr);
    for (const engine::Node* image : {torii->getNormalImage(), torii->getSelectedImage()}) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(image);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(pictureOf(*sprite), "p_door.png");
    }
    for (int tool = 0; tool < kToolKindCount; ++tool) {
        SCOPED_TRACE(tool);
        EXPECT_TRUE(screen().toolItems[tool]->getColor() == engine::Color3B::white());
        EXPECT_FALSE(screen().toolGauges[tool]->isVisible());
    }
    EXPECT_FALSE(screen().torii->isVisible());
    EXPECT_FALSE(screen().waveWindow->isVisible());
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        EXPECT_EQ(screen().doorPlates[room]->numberOfRunningActions(), 0u) << room;
        EXPECT_FALSE(screen().doorPlates[room]->isVisible()) << room;
    }
    EXPECT_TRUE(battle().getMonsters().empty());
    for (const auto* pool : {&screen().fighterPoolA, &screen().fighterPoolB}) {
        for (const auto& fighter : *pool) {
            EXPECT_FALSE(fighter->isVisible());
        }
    }
    EXPECT_EQ(setting().gold(), 345) << "only the guided night resets the gold";
}

// The guided night's clean-up always leaves 500 gold.
TEST_F(BattleEndTest, TheGuidedNightsCleanUpLeavesFiveHundredGold)
{
    setting().saveGold(120);
    startNight(0, true);
    battleEnd().cleanUpBattleSetting();
    EXPECT_EQ(setting().gold(), 500);
    EXPECT_EQ(gametest::shownNumber(screen().goldWindow->getDisplay()), 500);
}

// The stage select from the battle-end menu: it opens on the current stage, and "go" starts
// the chapter chosen, also from another page, as the next day would.
TEST_F(BattleEndTest, TheStageSelectStartsTheChosenChapter)
{
    setting().saveReleaseStage(12);
    startNight(12);
    battleEnd().raiseBattleEndFlag();
    seedTheDrop(false);
    tapAt(kAnywhere.x, kAnywhere.y);
    stepSeconds(kWalkHome + kMenuDelay + 0.1f);
    ASSERT_TRUE(screen().battleEndMenu->isVisible());
    forgetRecords();

    tapAt(kStageSelectButton.x, kStageSelectButton.y);
    StageSelectWindow& window = *screen().stageSelectWindow;
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.getSelectedChapter(), 13);
    EXPECT_TRUE(window.getPage(2)->isVisible());
    EXPECT_EQ(count(takeAudio(), "window.wav"), 1u);

    tapAt(chapterRow(11).x, chapterRow(11).y);
    EXPECT_EQ(window.getSelectedChapter(), 11);
    // Page 3 holds no released chapter: the selection stays where it was.
    tapAt(kToPageThree.x, kToPageThree.y);
    ASSERT_TRUE(window.getPage(3)->isVisible());
    EXPECT_EQ(window.getSelectedChapter(), 11);
    forgetRecords();
    tapAt(kGoButton.x, kGoButton.y);
    EXPECT_EQ(count(takeAudio(), "tap_1.wav"), 1u);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(screen().battleEndMenu->isVisible());
    EXPECT_EQ(setting().currentStage(), 11);
    stepSeconds(kMorning);
    // Through the party formation, where nobody fought, to the story.
    EXPECT_EQ(setting().GAME_STATUS(), kStatusStory);
}

// The stage select covers the battle-end menu, badges and all, and closing it brings the menu
// back with the badges as they were.
TEST_F(BattleEndTest, TheStageSelectHidesTheMenuUntilItCloses)
{
    constexpr engine::Vec2 kCloseButton(480.0f, 864.0f);
    startNight(4);
    battleEnd().raiseBattleEndFlag();
    seedTheDrop(false);
    tapAt(kAnywhere.x, kAnywhere.y);
    stepSeconds(kWalkHome + kMenuDelay + 0.1f);
    ASSERT_TRUE(screen().battleEndMenu->isVisible());
    ASSERT_TRUE(screen().shareBadge->isVisible());

    tapAt(kStageSelectButton.x, kStageSelectButton.y);
    ASSERT_TRUE(screen().stageSelectWindow->isVisible());
    EXPECT_FALSE(screen().battleEndMenu->isVisible());
    forgetRecords();
    tapAt(kCloseButton.x, kCloseButton.y);
    EXPECT_EQ(count(takeAudio(), "tap_2.wav"), 1u);
    EXPECT_FALSE(screen().stageSelectWindow->isVisible());
    EXPECT_TRUE(screen().battleEndMenu->isVisible());
    EXPECT_TRUE(screen().shareBadge->isVisible());
}

// The battle-end catcher opens the menu again.
TEST_F(BattleEndTest, TheBattleEndCatcherOpensTheMenu)
{
    startNight(4);
    screen().battleEndCatcher->setVisible(true);
    tapAt(kAnywhere.x, kAnywhere.y);
    EXPECT_FALSE(screen().battleEndCatcher->isVisible());
    EXPECT_EQ(count(takeAudio(), "tap_1.wav"), 1u);
    stepSeconds(kMenuDelay + 0.1f);
    EXPECT_TRUE(screen().battleEndMenu->isVisible());
}

// The parties still out when the battle ends walk home as a turn back would, but their
// power-ups go on, the hidden kind counts towards the wait, their rooms stay sortied and one
// run sound plays; the menu waits for the longest walk: room 5's 0.3 s x (5 + 3).
TEST_F(BattleEndTest, ThePartiesStillOutWalkHomeBeforeTheMenu)
{
    lodge(0, {2, 2, Setting::kEmptyMember, 9});
    lodge(5, {2, 25, 9, 9});
    lodge(2, {2, 2, 2, 2});
    setting().saveGold(100);
    startNight(3);
    stepFrames(1);
    sendOut(0);
    sendOut(5);
    GuestFighters& guests = game().battle().guestFighters();
    guests.requestPowerUp(Setting::kMemberCount * 5);
    guests.startPowerUp(Setting::kMemberCount * 5);
    ASSERT_TRUE(guest(5, 0).isPoweredUp());

    battleEnd().raiseBattleEndFlag();
    seedTheDrop(false);
    forgetRecords();
    tapAt(kAnywhere.x, kAnywhere.y);
    EXPECT_EQ(count(takeAudio(), "run.wav"), 1u);
    stepFrames(1);
    for (const int room : {0, 5}) {
        SCOPED_TRACE(room);
        EXPECT_FALSE(screen().doorItems[room]->isVisible());
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            EXPECT_FALSE(guest(room, m).isInBattle()) << m;
            EXPECT_EQ(guest(room, m).isFacingRight(), room >= 4) << m;
        }
    }
    EXPECT_TRUE(guest(5, 0).isPoweredUp());
    EXPECT_TRUE(screen().doorItems[2]->isVisible()) << "room 2 never went out";

    const float walk = 0.3f * (5 + 3);
    stepSeconds(walk + kMenuDelay - 0.1f - 1.0f / 60.0f);
    EXPECT_FALSE(screen().battleEndMenu->isVisible());
    // Home spots from the last member; room 0's empty member takes its spot too.
    const float leftHome[] = {-40.0f, -120.0f, -200.0f, -280.0f};
    const float rightHome[] = {680.0f, 760.0f, 840.0f, 920.0f};
    for (int m = 0; m < Setting::kMemberCount; ++m) {
        EXPECT_FLOAT_EQ(guest(0, m).getPositionX(), leftHome[m]) << m;
        EXPECT_FLOAT_EQ(guest(0, m).getPositionY(), 600.0f) << m;
        EXPECT_FLOAT_EQ(guest(5, m).getPositionX(), rightHome[m]) << m;
        EXPECT_FLOAT_EQ(guest(5, m).getPositionY(), 440.0f) << m;
    }
    for (const int room : {0, 5}) {
        EXPECT_TRUE(screen().doorItems[room]->isVisible()) << room;
        EXPECT_TRUE(guests.isSortied(room)) << room;
    }
    stepSeconds(0.2f);
    EXPECT_TRUE(screen().battleEndMenu->isVisible());
}

// A party already walking home when the night ends keeps its own walk and door: it is home
// when that door reopens, 0.3 s x (5 + 3) after its turn back for four members, and not out
// any more. Only the parties still fighting walk now, with the run sound; without any the
// menu waits the shortest walk and nothing is heard.
TEST_F(BattleEndTest, APartyAlreadyWalkingHomeKeepsItsOwnWalk)
{
    for (const bool anotherFighting : {true, false}) {
        SCOPED_TRACE(anotherFighting ? "another party fighting" : "nobody else out");
        lodge(0, {2, 2, 9, 9});
        setting().savePartySatisfaction(0, 1);
        lodge(5, {2, Setting::kEmptyMember, Setting::kEmptyMember, Setting::kEmptyMember});
        setting().saveGold(100);
        startNight(3);
        stepFrames(1);
        sendOut(0);
        if (anotherFighting) {
            sendOut(5);
        }
        GuestFighters& guests = game().battle().guestFighters();
        battle().tapDoorOut();
        while (!guests.isReturning(0)) {
            stepFrames(1);
        }
        // The night ends in the step the party turned back.
        setting().setGameStatus(kStatusBattleOver);
        battle().endBattleSetting();
        battleEnd().raiseBattleEndFlag();
        seedTheDrop(false);
        forgetRecords();
        tapAt(kAnywhere.x, kAnywhere.y);
        EXPECT_EQ(count(takeAudio(), "run.wav"), anotherFighting ? 1u : 0u);
        EXPECT_EQ(guests.isSortied(5), anotherFighting);

        stepSeconds(kWalkHome + kMenuDelay + 0.1f);
        EXPECT_TRUE(screen().battleEndMenu->isVisible());
        EXPECT_TRUE(guests.isSortied(0));
        stepSeconds(0.3f * (5 + 3) - kWalkHome - kMenuDelay - 0.2f);
        EXPECT_TRUE(guests.isSortied(0)) << "home before its door reopened";
        stepSeconds(0.2f);
        EXPECT_FALSE(guests.isSortied(0)) << "its own door never brought it home";
        EXPECT_FALSE(guests.isReturning(0));
        EXPECT_TRUE(screen().doorItems[0]->isVisible());
        EXPECT_EQ(guests.isSortied(5), anotherFighting) << "walked home at the end, still out";
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
        for (const int room : {0, 5}) {
            setting().dissolutionParty(room);
            setting().saveRoomReserve(room, Setting::kNoParty);
        }
    }
}

}  // namespace
