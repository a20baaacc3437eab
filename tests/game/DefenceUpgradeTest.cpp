// Buying a defence level in the preparation: offer, price, what a purchase saves, shortage and
// the top level, and the new level showing on the defences.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "GameFixture.h"
#include "engine/core/TextureCache.h"
#include "game/battle/Bullet.h"
#include "game/battle/Cannon.h"
#include "game/battle/DefenceUpgrade.h"
#include "game/battle/Torii.h"
#include "game/battle/Trap.h"

namespace {

using Kind = ToolKind;
using Outcome = DefenceUpgrade::Outcome;

// Dialog picture stems by tool kind.
constexpr std::array<const char*, 6> kPictureStem = {"door",  "cannon",  "monster",
                                                     "magic", "soldier", "trap"};

// The level is the one the picture is for, so kind 1 at level 3 gives "w_cannon_3.png". The kind
// indexes the stem table unchecked and has to lie in 0 to 5.
std::string asking(int kind, int level)
{
    return std::string("w_") + kPictureStem[kind] + "_" + std::to_string(level) + ".png";
}

// Takes the level held before the purchase, not the new one: a cannon going from level 3 to 4
// expects "w_cannon_3b.png".
std::string bought(int kind, int level)
{
    return std::string("w_") + kPictureStem[kind] + "_" + std::to_string(level) + "b.png";
}

class DefenceUpgradeTest : public gametest::GameFixture {};

// Every tool kind at every level a purchase can start from (1-4).
class DefenceUpgradeLevelTest : public DefenceUpgradeTest,
                                public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    Kind kind() const { return static_cast<Kind>(std::get<0>(GetParam())); }
    std::int32_t level() const { return std::get<1>(GetParam()); }
};

TEST_P(DefenceUpgradeLevelTest, BuyingPaysThePriceOfTheSavedLevelAndSavesTheNextLevel)
{
    // The level has to be saved before the price is looked up and the offer opened, since both are
    // expected to follow it.
    setting().saveBattleToolsLevel(kind(), level());
    setting().saveGold(9000);
    // The price belongs to the level being left. It is read before buying, because the purchase
    // moves the saved level on.
    const std::int32_t price = Setting::loadToolLevelUpPrice(kind(), level());
    // With a price of zero the gold comparison below would pass even if nothing had been paid.
    ASSERT_GT(price, 0);
    DefenceUpgrade upgrade(setting());

    DefenceUpgrade::Offer offer = upgrade.open(kind());
    EXPECT_EQ(offer.kind, kind());
    EXPECT_EQ(offer.level, level());
    EXPECT_EQ(offer.picture, asking(kind(), level()));
    EXPECT_FALSE(offer.topLevel);

    DefenceUpgrade::Purchase purchase = upgrade.buy(kind());
    EXPECT_EQ(purchase.outcome, Outcome::kBought);
    EXPECT_EQ(purchase.levelBefore, level());
    EXPECT_EQ(purchase.price, price);
    EXPECT_EQ(purchase.picture, bought(kind(), level()));

    // Written through to the store: a restart sees the purchase.
    Setting* restarted = Setting::reloadForTesting();
    // The expected gold uses the price taken before the purchase, so a charge at the next level's
    // price would fail here.
    EXPECT_EQ(restarted->gold(), 9000 - price);
    EXPECT_EQ(restarted->loadBattleToolsLevel(kind()), level() + 1);
    // The test never saved a level for the other kinds, so each must still read its starting level
    // 1. A purchase written under a wrong kind shows up here.
    for (int other = 0; other < kToolKindCount; ++other) {
        if (other != kind()) {
            EXPECT_EQ(restarted->loadBattleToolsLevel(other), 1) << "kind " << other;
        }
    }

    // A new upgrade over the reloaded settings makes the offer depend on stored values. Starting
    // from level 4, this offer is for level 5 and must be marked as the top.
    DefenceUpgrade::Offer next = DefenceUpgrade(*restarted).open(kind());
    EXPECT_EQ(next.picture, asking(kind(), level() + 1));
    EXPECT_EQ(next.topLevel, level() + 1 == DefenceUpgrade::kTopLevel);
}

TEST_P(DefenceUpgradeLevelTest, OneGoldShortChangesNothingAndReportsTheShortage)
{
    setting().saveBattleToolsLevel(kind(), level());
    const std::int32_t price = Setting::loadToolLevelUpPrice(kind(), level());
    // One below the price is the largest amount that must be refused. Together with the
    // exact-price test it fixes the limit: gold equal to the price is enough.
    setting().saveGold(price - 1);
    DefenceUpgrade upgrade(setting());

    DefenceUpgrade::Purchase purchase = upgrade.buy(kind());
    EXPECT_EQ(purchase.outcome, Outcome::kShortage);
    EXPECT_EQ(purchase.levelBefore, level());
    // A refused purchase still reports the price, unlike one at the top level, which reports 0.
    EXPECT_EQ(purchase.price, price);
    EXPECT_TRUE(purchase.picture.empty());

    // Reloading checks the store as well as the values in memory, so a partial write of gold or
    // level would be noticed.
    Setting* restarted = Setting::reloadForTesting();
    EXPECT_EQ(restarted->gold(), price - 1);
    EXPECT_EQ(restarted->loadBattleToolsLevel(kind()), level());
}

TEST_P(DefenceUpgradeLevelTest, ExactlyThePriceBuysAndLeavesNoGold)
{
    setting().saveBattleToolsLevel(kind(), level());
    setting().saveGold(Setting::loadToolLevelUpPrice(kind(), level()));
    EXPECT_EQ(DefenceUpgrade(setting()).buy(kind()).outcome, Outcome::kBought);
    EXPECT_EQ(setting().gold(), 0);
    EXPECT_EQ(setting().loadBattleToolsLevel(kind()), level() + 1);
}

// Range leaves out its end, giving kinds 0 to 5 and levels 1 to 4, or 24 combinations for each
// parameterised test. Level 5 has no next level and gets its own test.
INSTANTIATE_TEST_SUITE_P(KindsAndLevels, DefenceUpgradeLevelTest,
                         ::testing::Combine(::testing::Range(0, 6), ::testing::Range(1, 5)));

TEST_F(DefenceUpgradeTest, TheDoorCostsMoreThanTheOtherDefences)
{
    // Both tables are indexed by level - 1, so leaving level 3 costs 2500 for the door and 1500
    // for the other kinds.
    constexpr std::array<std::int32_t, 4> kDoorPrice = {500, 1000, 2500, 5000};
    constexpr std::array<std::int32_t, 4> kOtherPrice = {300, 600, 1500, 3000};
    DefenceUpgrade upgrade(setting());
    for (int kind = 0; kind < kToolKindCount; ++kind) {
        for (std::int32_t level = 1; level <= 4; ++level) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " level " << level);
            setting().saveBattleToolsLevel(kind, level);
            // Gold is refilled each round, because the previous purchase spent some. 10000 covers
            // the dearest step, 5000.
            setting().saveGold(10000);
            DefenceUpgrade::Purchase purchase = upgrade.buy(static_cast<Kind>(kind));
            EXPECT_EQ(purchase.price, kind == 0 ? kDoorPrice[level - 1] : kOtherPrice[level - 1]);
            EXPECT_EQ(setting().gold(), 10000 - purchase.price);
        }
    }
}

TEST_F(DefenceUpgradeTest, AtTheTopLevelTheDialogOnlyShowsAndNothingCanBeBought)
{
    DefenceUpgrade upgrade(setting());
    for (int kind = 0; kind < kToolKindCount; ++kind) {
        SCOPED_TRACE(kind);
        setting().saveBattleToolsLevel(kind, 5);
        // Ten times the highest price, so a refusal cannot come from a shortage and must come from
        // the level.
        setting().saveGold(50000);
        DefenceUpgrade::Offer offer = upgrade.open(static_cast<Kind>(kind));
        EXPECT_TRUE(offer.topLevel);
        EXPECT_EQ(offer.picture, asking(kind, 5));

        DefenceUpgrade::Purchase purchase = upgrade.buy(static_cast<Kind>(kind));
        EXPECT_EQ(purchase.outcome, Outcome::kTopLevel);
        EXPECT_EQ(purchase.price, 0);
        EXPECT_TRUE(purchase.picture.empty());
        EXPECT_EQ(setting().gold(), 50000);
        EXPECT_EQ(setting().loadBattleToolsLevel(kind), 5);
    }
}

TEST_F(DefenceUpgradeTest, EveryDialogPictureIsAmongTheAssets)
{
    DefenceUpgrade upgrade(setting());
    engine::TextureCache& textures = engine::TextureCache::sharedInstance();
    for (int kind = 0; kind < kToolKindCount; ++kind) {
        for (std::int32_t level = 1; level <= 5; ++level) {
            setting().saveBattleToolsLevel(kind, level);
            std::string picture = upgrade.open(static_cast<Kind>(kind)).picture;
            EXPECT_NE(textures.addImage(picture), nullptr) << picture;
            // Level 5 has no purchase and therefore no "b" picture. That makes five asking and
            // four bought pictures, nine for each kind. The purchase raises the saved level, but
            // the next round saves its own level first.
            if (level < 5) {
                setting().saveGold(10000);
                picture = upgrade.buy(static_cast<Kind>(kind)).picture;
                EXPECT_NE(textures.addImage(picture), nullptr) << picture;
            }
        }
    }
}

TEST_F(DefenceUpgradeTest, TheSixButtonsOpenTheirOwnDefence)
{
    using Open = DefenceUpgrade::Offer (DefenceUpgrade::*)() const;
    // Pairs each opener, as a pointer to a const member function, with the kind its offer must
    // name. The order of the rows does not matter.
    const std::pair<Open, Kind> buttons[] = {
        {&DefenceUpgrade::openDoor, kToolDoor},
        {&DefenceUpgrade::openSummon, kToolSummon},
        {&DefenceUpgrade::openCannon, kToolCannon},
        {&DefenceUpgrade::openSoldier, kToolSoldier},
        {&DefenceUpgrade::openMagician, kToolMagician},
        {&DefenceUpgrade::openTrap, kToolTrap},
    };
    // Distinct levels, so a button reading another defence's level shows up.
    for (int kind = 0; kind < kToolKindCount; ++kind) {
        // Kinds 0 to 5 get levels 1, 2, 3, 4, 5 and 1. Kinds 0 and 5 share level 1, and the checks
        // on kind and picture tell those two apart.
        setting().saveBattleToolsLevel(kind, kind % 5 + 1);
    }
    DefenceUpgrade upgrade(setting());
    for (const auto& [open, kind] : buttons) {
        SCOPED_TRACE(kind);
        // The parentheses are required, because a call binds tighter than the member pointer
        // operator.
        DefenceUpgrade::Offer offer = (upgrade.*open)();
        EXPECT_EQ(offer.kind, kind);
        EXPECT_EQ(offer.level, kind % 5 + 1);
        EXPECT_EQ(offer.picture, asking(kind, kind % 5 + 1));
    }
}

TEST_F(DefenceUpgradeTest, OnlyTheTrapLogsItsCurrentLevel)
{
    setting().saveBattleToolsLevel(kToolTrap, 3);
    DefenceUpgrade upgrade(setting());
    // Empties the log, so lines written while setting up are not counted below.
    takeLog();
    for (int kind = 0; kind < kToolTrap; ++kind) {
        upgrade.open(static_cast<Kind>(kind));
    }
    // Taking the log also clears it, so the check after openTrap sees that call's lines alone.
    EXPECT_TRUE(linesStartingWith(takeLog(), "currentLevel").empty());
    upgrade.openTrap();
    EXPECT_EQ(linesStartingWith(takeLog(), "currentLevel"),
              std::vector<std::string>{"currentLevel 3"});
}

TEST_F(DefenceUpgradeTest, UpgradesAreOnOfferOnlyInThePreparationOutsideTheTutorial)
{
    struct Case {
        std::int32_t status;
        bool tutorial;
        bool offered;
    };
    // Status 6 appears with the tutorial flag off and on, so the flag alone decides between those
    // two. The other statuses are refused with the flag off.
    const Case cases[] = {{6, false, true},   {6, true, false},  {7, false, false},
                          {11, false, false}, {1, false, false}, {9, false, false}};
    // One object serves all the cases, so isUpgradeTime has to read the status and flag at each
    // call rather than keep them from construction.
    DefenceUpgrade upgrade(setting());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " tutorial " << c.tutorial);
        setting().setGameStatus(c.status);
        setting().saveTutorialFlag(c.tutorial);
        EXPECT_EQ(upgrade.isUpgradeTime(), c.offered);
    }
}

TEST_F(DefenceUpgradeTest, ABoughtLevelShowsOnTheDefencesAtTheNextBattleStart)
{
    // Covers the three purchases from level 1: 500 for the door and 300 each for cannon and trap,
    // 1100 together.
    setting().saveGold(10000);
    DefenceUpgrade upgrade(setting());
    Torii* torii = Torii::create(setting());
    Cannon* cannon = Cannon::create(setting());
    Bullet* ball = Bullet::create(setting());
    Trap* trap = Trap::create(setting());
    scene().addChild(torii);

    // The purchases come after the figures are created, so a level 2 picture has to come from the
    // calls below and not from creation.
    for (Kind kind : {kToolDoor, kToolCannon, kToolTrap}) {
        ASSERT_EQ(upgrade.buy(kind).outcome, Outcome::kBought);
    }
    cannon->changeImageToSavedLevel();
    ball->changeImageToSavedLevel();
    trap->changeImageToSavedLevel();
    torii->launchAnime();
    ball->launchBullet();

    EXPECT_EQ(cannon->getBody()->getTexture()->getName(), "taiho_2.png");
    // The ball has no tool kind of its own, yet it must change picture and power along with the
    // three bought defences.
    EXPECT_EQ(ball->getBody()->getTexture()->getName(), "ball_2.png");
    EXPECT_EQ(ball->getPower(), 1000);
    EXPECT_EQ(trap->getBody()->getTexture()->getName(), "torabasami_2.png");
    EXPECT_EQ(trap->holdFrames(), 240);
    EXPECT_EQ(torii->getBody()->getTexture()->getName(), "toge_2.png");
}

}  // namespace
