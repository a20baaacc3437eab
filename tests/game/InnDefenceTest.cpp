// The inn's defences in the night battle, through the headless game: the charge times and the
// charging, the buttons of the command bar, the torii, the piercing cannon ball, the summon,
// the trap and its markers, and the placed magicians and warriors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Random.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Bullet.h"
#include "game/battle/Cannon.h"
#include "game/battle/InnDefences.h"
#include "game/battle/MagicBase.h"
#include "game/battle/MonsterBase.h"
#include "game/battle/Summon.h"
#include "game/battle/Torii.h"
#include "game/battle/Trap.h"
#include "game/inn/Wife.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/story/Fingertip.h"
#include "game/ui/Stage.h"

namespace {

using gametest::GameFixture;

// Positions of stage children are relative to the stage, taps are given on the design screen. A
// tap therefore needs this added: a trap marker at y 680 is tapped at 768.
constexpr float kStageY = 88.0f;  // the stage over the inn, on the design screen
constexpr float kToolButtonY = 40.0f + kStageY;

// Monster kinds by attribute, and one the trap cannot hold.
constexpr std::int32_t kWaterKind = 0;
// Wind takes one and a half times the damage of the fiery cannon ball, and water takes half of it.
constexpr std::int32_t kWindKind = 1;
constexpr std::int32_t kFireKind = 2;
constexpr std::int32_t kTrapImmuneKind = 4;
// A boss kind, used to show that the trap does not hold bosses.
constexpr std::int32_t kFirstBoss = 100;

// The longest charge time without items: the summon's.
constexpr int kFullCharge = 7200 + 1;

// The x of each button on the command bar. From left to right the order is door, summon, cannon,
// soldier, magician, trap, which differs from the order of the ToolKind values, so the x cannot be
// computed from the index.
float toolButtonX(ToolKind kind)
{
    switch (kind) {
        case kToolDoor:
            return 40.0f;
        case kToolSummon:
            return 120.0f;
        case kToolCannon:
            return 200.0f;
        case kToolSoldier:
            return 440.0f;
        case kToolMagician:
            return 520.0f;
        case kToolTrap:
            return 600.0f;
    }
    // Reached for a value that names no tool, such as kToolKindCount.
    return 0.0f;
}

// Looks for the exact call among all those given, so other sounds do not disturb it. Callers pass
// takeAudio(), which empties the record: a second sound of the same step needs the list kept in a
// variable.
bool heard(const std::vector<std::string>& calls, const std::string& file)
{
    return std::any_of(calls.begin(), calls.end(),
                       [&file](const std::string& call) { return call == "playEffect " + file; });
}

std::string pictureOf(const engine::Sprite* body)
{
    // A sprite without a texture gives an empty name, so a comparison fails instead of crashing.
    return body->getTexture() != nullptr ? body->getTexture()->getName() : std::string();
}

// The tests drive the defences in two ways. Calling chargeDefences(), upkeep(), defenceHits() or
// assistStrikes() directly moves one part while the rest of the night stands still, which makes
// exact frame counts possible. stepFrames() and stepSeconds() run the whole game, where actions
// and the battle step matter too.
class InnDefenceTest : public GameFixture {
protected:
    Battle& battle() { return game().battle(); }
    InnDefences& defences() { return game().battle().defences(); }
    MainScreen& screen() { return game().screen(); }

    // A night as the close button starts it, with the title out of the way; no step has run.
    void startNight(bool tutorial = false)
    {
        // The save is filled in before startGame(), so the game begins with the wanted tutorial
        // flag, stage and mode.
        setting().saveTutorialFlag(tutorial);
        setting().saveCurrentStage(1);
        setting().saveSelectedGameModeFlag(true);
        startGame();
        game().stopAllActions();
        screen().titlePicture->setVisible(false);
        battle().startBattleFase();
        // Starting the game and the night may leave records of their own; dropping them lets the
        // first takeAudio() of a test show its own taps.
        forgetRecords();
    }

    // Advances the charge counters without a battle step. A defence is ready one frame after its
    // full time, hence calls such as charge(5401) for a time of 5400.
    void charge(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            defences().chargeDefences();
        }
    }

    void tapTool(ToolKind kind) { tapAt(toolButtonX(kind), kToolButtonY); }

    // A monster of the kind on the corridor at y with the hit points, outside the battle's
    // lane, so that only the defences act on it.
    MonsterBase& monsterAt(std::int32_t kind, float y, float hitPoints)
    {
        MonsterBase* monster = MonsterBase::create(kind, setting());
        EXPECT_NE(monster, nullptr);
        monster->setPosition(320.0f, y);
        monster->setHitPoints(hitPoints);
        // The maximum follows the hit points, so that the monster counts as unhurt.
        monster->setMaxHitPoints(hitPoints);
        screen().stage->addChild(monster, Battle::kMonsterZ);
        // Holds a reference besides the stage's, so the returned monster stays valid even if it is
        // taken off the stage when it dies.
        extra_.emplace_back(monster);
        return *monster;
    }

    std::vector<engine::RefPtr<MonsterBase>> extra_;
};

// An item that suits the tool takes 300 frames off per piece, and the result is kept between 0 and
// the base: 5400 - 2 * 300 = 4800 for the cannon, and 2400 - 9 * 300 would be negative, so 0. An
// item that belongs to another tool changes nothing. In the tutorial the soldier takes 1200 frames
// with or without items.
TEST_F(InnDefenceTest, ChargeTimesFollowTheItemsHeld)
{
    struct Case {
        ToolKind kind;
        int item;  // -1: none held
        std::int32_t count;
        bool tutorial;
        std::int32_t frames;
    };
    const Case cases[] = {
        {kToolDoor, 4, 4, false, 5400},
        {kToolCannon, -1, 0, false, 5400},
        {kToolCannon, 4, 2, false, 4800},
        {kToolSummon, 9, 1, false, 6900},
        {kToolMagician, 7, 4, false, 1200},
        {kToolSoldier, -1, 0, false, 1800},
        {kToolSoldier, 6, 5, false, 300},
        {kToolSoldier, 6, 2, true, 1200},
        {kToolSoldier, -1, 0, true, 1200},
        {kToolTrap, -1, 0, false, 3660},
        {kToolTrap, 5, 3, false, 2760},
        {kToolMagician, 6, 3, false, 2400},
        // Counts no play gives, from a save changed by other means: never below 0 frames,
        // never above the base, never an overflow.
        {kToolMagician, 7, 9, false, 0},
        {kToolCannon, 4, -3, false, 5400},
        {kToolSummon, 9, 2147483647, false, 0},
        {kToolTrap, 5, -2147483647 - 1, false, 3660},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.kind << " item " << c.item << " x "
                                        << c.count << (c.tutorial ? " tutorial" : ""));
        // Writes every count, so nothing from the row before remains. With item -1 no index
        // matches and all are set to 0.
        for (int item = 0; item < Setting::kItemCount; ++item) {
            setting().saveItemCount(item, item == c.item ? c.count : 0);
        }
        setting().saveTutorialFlag(c.tutorial);
        EXPECT_EQ(InnDefences::chargeTime(c.kind, setting()), c.frames);
    }
}

TEST_F(InnDefenceTest, NothingIsReadyBeforeItsFullChargeTime)
{
    setting().saveItemCount(4, 2);  // the cannon: 4800
    startNight();
    // In the order of the ToolKind values: door, cannon, summon, magician, soldier, trap. The
    // cannon's two items bring its 5400 down to 4800.
    constexpr std::int32_t kTimes[kToolKindCount] = {5400, 4800, 7200, 2400, 1800, 3660};
    for (int tool = 0; tool < kToolKindCount; ++tool) {
        EXPECT_EQ(defences().getChargeTime(static_cast<ToolKind>(tool)), kTimes[tool]) << tool;
    }

    // Taps on uncharged defences do nothing and make no sound.
    for (int tool = 0; tool < kToolKindCount; ++tool) {
        tapTool(static_cast<ToolKind>(tool));
    }
    EXPECT_TRUE(takeAudio().empty());
    EXPECT_FALSE(defences().isToriiActive() || defences().isBulletFlying() ||
                 defences().isSummonFlying() || defences().isMagicianPlacing() ||
                 defences().isWarriorPlacing());
    EXPECT_FALSE(screen().trapPositions[0]->isVisible());

    // Mismatches are counted rather than expected one by one: 7201 frames with 6 tools and 3
    // checks each would flood the output if a rule were off.
    int wrong = 0;
    for (int frame = 1; frame <= kFullCharge; ++frame) {
        defences().chargeDefences();
        for (int tool = 0; tool < kToolKindCount; ++tool) {
            // Strictly greater: the door is still waiting on frame 5400 and becomes ready on 5401.
            const bool ready = frame > kTimes[tool];
            wrong += defences().isReady(static_cast<ToolKind>(tool)) != ready;
            const engine::Color3B tint = screen().toolItems[tool]->getColor();
            wrong += (tint == engine::Color3B::white()) != ready;
            // The gauge shows the share still to wait, so it shrinks from 1 to 0: the cannon at
            // frame 2400 of 4800 stands at 0.5. On the last waiting frame it is already 0 while
            // the button is still dark.
            const float left =
                ready ? 0.0f : 1.0f - static_cast<float>(frame) / static_cast<float>(kTimes[tool]);
            wrong += std::abs(screen().toolGauges[tool]->getScaleY() - left) > 1e-4f;
        }
    }
    EXPECT_EQ(wrong, 0) << "readiness, tint or gauge off on some frame";
    EXPECT_EQ(screen().toolItems[kToolDoor]->getColor(), engine::Color3B::white());
}

// The same 100 calls are made before and after the tutorial reaches step 10: the first leave the
// counter at 0, the second bring it to 100.
TEST_F(InnDefenceTest, ChargingWaitsInTheGuidedNightUntilStepTen)
{
    startNight(true);
    charge(100);
    EXPECT_EQ(defences().getChargeCounter(kToolCannon), 0);
    leadTutorialTo(10);
    charge(100);
    EXPECT_EQ(defences().getChargeCounter(kToolCannon), 100);
    EXPECT_EQ(defences().getChargeTime(kToolSoldier), 1200);
}

TEST_F(InnDefenceTest, ToriiStrikesEachMonsterOnceForSixHundredFightFrames)
{
    // Level 5 decides both the picture, toge_5.png, and the damage of 800 checked below.
    setting().saveBattleToolsLevel(kToolDoor, 5);
    startNight();
    charge(5401);
    tapTool(kToolDoor);
    EXPECT_TRUE(heard(takeAudio(), "torii.wav"));
    EXPECT_TRUE(defences().isToriiActive());
    EXPECT_EQ(defences().getChargeCounter(kToolDoor), 0);
    EXPECT_EQ(pictureOf(screen().torii->getBody()), "toge_5.png");

    // The strike line y 800 must lie inside the monster's extent, edges excluded.
    MonsterBase& passing = monsterAt(kWaterKind, 830.0f, 2000.0f);
    // The extent reaches 40 up and down. At 830 it spans 790 to 870 and holds the line; at 840 it
    // begins exactly on 800, and at 760 it ends exactly there, so neither of these is struck.
    MonsterBase& above = monsterAt(kWaterKind, 840.0f, 2000.0f);
    MonsterBase& below = monsterAt(kWaterKind, 760.0f, 2000.0f);
    defences().defenceHits(passing);
    defences().defenceHits(above);
    defences().defenceHits(below);
    EXPECT_FLOAT_EQ(passing.getHitPoints(), 1200.0f) << "800, neutral";
    EXPECT_TRUE(passing.isToriiStruck());
    EXPECT_FLOAT_EQ(above.getHitPoints(), 2000.0f);
    EXPECT_FLOAT_EQ(below.getHitPoints(), 2000.0f);
    defences().defenceHits(passing);
    EXPECT_FLOAT_EQ(passing.getHitPoints(), 1200.0f) << "once in its life";

    // The timer runs through upkeep(): after 600 calls the torii still stands, and the 601st puts
    // it away and resets the timer.
    for (int frame = 0; frame < 600; ++frame) {
        defences().upkeep();
    }
    EXPECT_TRUE(defences().isToriiActive());
    defences().upkeep();
    EXPECT_FALSE(defences().isToriiActive());
    EXPECT_EQ(defences().getToriiTimer(), 0);
    EXPECT_EQ(pictureOf(screen().torii->getBody()), "toge.png");
    MonsterBase& late = monsterAt(kWaterKind, 800.0f, 2000.0f);
    defences().defenceHits(late);
    EXPECT_FLOAT_EQ(late.getHitPoints(), 2000.0f);

    // A second activation leaves the monster it already struck alone.
    charge(5401);
    tapTool(kToolDoor);
    // Moved right onto the strike line, so that its position cannot be what spares it; the mark
    // from the first strike must. The other monster was not struck before and loses its 800 now.
    passing.setPositionY(800.0f);
    defences().defenceHits(passing);
    defences().defenceHits(late);
    EXPECT_FLOAT_EQ(passing.getHitPoints(), 1200.0f);
    EXPECT_FLOAT_EQ(late.getHitPoints(), 1200.0f);
}

TEST_F(InnDefenceTest, TheCannonBallPiercesUntilTheHitPointsItPassesUseItUp)
{
    startNight();
    charge(5401);
    tapTool(kToolCannon);
    EXPECT_TRUE(heard(takeAudio(), "cannon.wav"));
    const Bullet& ball = *screen().bullet;
    EXPECT_TRUE(defences().isBulletFlying());
    EXPECT_TRUE(ball.isVisible());
    EXPECT_FLOAT_EQ(ball.getPositionY(), 80.0f);
    // The power is both the damage and the reserve of the ball, and a monster uses up as much of
    // it as it had hit points.
    EXPECT_EQ(ball.getPower(), 400);
    EXPECT_FALSE(screen().mainDoor->isVisible()) << "the cannon stands in the door";
    EXPECT_FALSE(screen().mainDoorGauge->isVisible());

    // 400 against fire monsters of 150 and 300: the first dies, the second keeps 50.
    MonsterBase& first = monsterAt(kFireKind, 100.0f, 150.0f);
    MonsterBase& second = monsterAt(kFireKind, 110.0f, 300.0f);
    defences().defenceHits(first);
    EXPECT_FLOAT_EQ(first.getHitPoints(), 0.0f);
    // 400 - 150 = 250 is left, and that is what the second monster takes: 300 - 250 = 50. The ball
    // then has nothing left and ends its flight.
    EXPECT_EQ(ball.getPower(), 250);
    EXPECT_TRUE(defences().isBulletFlying());
    EXPECT_TRUE(heard(takeAudio(), "attack_kill.wav"));
    defences().defenceHits(second);
    EXPECT_FLOAT_EQ(second.getHitPoints(), 50.0f);
    EXPECT_FALSE(defences().isBulletFlying());
    EXPECT_FALSE(ball.isVisible());
    EXPECT_TRUE(heard(takeAudio(), "attack_2.wav"));

    // The cannon and the door's return run as actions, also while the monsters queue.
    stepFrames(1);
    EXPECT_TRUE(screen().cannon->isVisible());
    // By now the cannon's actions are through: it is hidden again and the door is back with its
    // gauge and frame.
    stepSeconds(1.5f);
    EXPECT_FALSE(screen().cannon->isVisible());
    EXPECT_TRUE(screen().mainDoor->isVisible());
    EXPECT_TRUE(screen().mainDoorGauge->isVisible());
    EXPECT_TRUE(screen().mainDoorGaugeFrame->isVisible());
}

// The door's return runs as an action, so it is decided by the door's state at the shot even
// while the battle step, which hides a fallen door every frame, stands paused.
TEST_F(InnDefenceTest, AFallenMainDoorStaysHiddenAfterTheCannonAndTheSummon)
{
    startNight();
    stepFrames(1);
    battle().tapDoorOut();
    // Lets the monsters break the door by themselves, for at most 7200 steps. The ASSERT below
    // tells a fallen door from a loop that ran out.
    for (int frame = 0; frame < 60 * 120 && battle().getMainDoorHp() > 0; ++frame) {
        stepFrames(1);
    }
    ASSERT_EQ(battle().getMainDoorHp(), 0);
    // The taps below need the fight to be still going on, since the buttons do nothing once the
    // night is over.
    ASSERT_EQ(setting().GAME_STATUS(), kStatusBattle);
    charge(kFullCharge);
    tapTool(kToolCannon);
    tapTool(kToolSummon);
    // Pausing stops the battle step that would hide the door anyway, so what is seen after 1.6
    // seconds is the work of the cannon's and the summon's actions.
    game().tapPauseBattle();
    stepSeconds(1.6f);
    EXPECT_FALSE(screen().mainDoor->isVisible());
    EXPECT_FALSE(screen().mainDoorGauge->isVisible());
    EXPECT_FALSE(screen().mainDoorGaugeFrame->isVisible());
}

// The ball is fire: the attribute changes what the monster takes, never what the ball loses.
TEST_F(InnDefenceTest, TheBallLosesTheMonstersFullHitPointsWhateverItsAttribute)
{
    struct Case {
        const char* name;
        std::int32_t kind;
        float hitPoints;
        float left;
        std::int32_t ballLeft;
    };
    // The ball starts each row with 400. Fire takes 400 and is left with 0, not below. Water takes
    // 200, so 300 - 200 = 100, yet the ball still loses 300. Wind takes 600, so 700 - 600 = 100,
    // and the ball ends at 400 - 700 = -300 and stops flying.
    const Case cases[] = {
        {"fire", kFireKind, 300.0f, 0.0f, 100},
        {"water takes half", kWaterKind, 300.0f, 100.0f, 100},
        {"wind takes one and a half", kWindKind, 700.0f, 100.0f, -300},
    };
    startNight();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter went back to 0 with the last shot. Firing again also renews the power, even
        // if the ball of the row before is still flying.
        charge(5401);
        tapTool(kToolCannon);
        // Stands at the ball's starting height, so it is hit without any step being run.
        MonsterBase& monster = monsterAt(c.kind, 80.0f, c.hitPoints);
        defences().defenceHits(monster);
        EXPECT_FLOAT_EQ(monster.getHitPoints(), c.left);
        EXPECT_EQ(screen().bullet->getPower(), c.ballLeft);
        EXPECT_EQ(defences().isBulletFlying(), c.ballLeft > 0);
    }
}

TEST_F(InnDefenceTest, TheBallFliesOnlyInTheFightAndVanishesAboveTheInn)
{
    startNight();
    charge(5401);
    tapTool(kToolCannon);
    stepFrames(3);
    EXPECT_FLOAT_EQ(screen().bullet->getPositionY(), 80.0f) << "waits while they queue";
    // Opening the door ends the queueing and starts the fight; from here the ball climbs 14 a
    // frame, to 108 after two.
    battle().tapDoorOut();
    stepFrames(2);
    EXPECT_FLOAT_EQ(screen().bullet->getPositionY(), 80.0f + 2 * 14.0f);

    // Firing again while it flies starts it over with full power.
    charge(5401);
    tapTool(kToolCannon);
    EXPECT_FLOAT_EQ(screen().bullet->getPositionY(), 80.0f);

    screen().bullet->setPositionY(961.0f);
    // The ball is put away inside defenceHits(), even for a monster at 400 that it is nowhere
    // near.
    defences().defenceHits(monsterAt(kFireKind, 400.0f, 10.0f));
    EXPECT_FALSE(defences().isBulletFlying());
    EXPECT_FALSE(screen().bullet->isVisible());
}

// Each creature in turn, found by seeding the generator until it comes up: power at summon
// level 3, attribute, sound, one hit per monster and nothing lost.
TEST_F(InnDefenceTest, TheSummonHitsEveryMonsterOnceWithItsCreaturesAttribute)
{
    struct Expected {
        std::int32_t power;
        std::int32_t attribute;
        const char* sound;
    };
    constexpr Expected kByCreature[Summon::kCreatureCount] = {
        {400, MonsterBase::kWind, "magic_window.wav"},
        {400, MonsterBase::kWater, "magic_water.wav"},
        {400, MonsterBase::kFire, "magic_fire.wav"},
        {800, MonsterBase::kNeutral, "attack_2.wav"},
    };
    setting().saveBattleToolsLevel(kToolSummon, 3);
    startNight();
    for (int creature = 1; creature <= Summon::kCreatureCount; ++creature) {
        SCOPED_TRACE(creature);
        long seed = 1;
        // Repeats the summon's own choice: a draw of 0.6 gives 2.4, cut to 2, plus 1 makes
        // creature 3. If the game drew differently, the ASSERT on getCreature() below would stop
        // the test.
        for (; seed < 1000; ++seed) {
            engine::Random::seed(seed);
            const float draw = engine::Random::nextFloat();
            if (static_cast<int>(draw * 4.0f) + 1 == creature) {
                break;
            }
        }
        charge(kFullCharge);
        // Seeded again right before the tap, because the search has already used up the draw that
        // gives this creature.
        engine::Random::seed(seed);
        tapTool(kToolSummon);
        EXPECT_TRUE(heard(takeAudio(), "summon.wav"));
        const Summon& summon = *screen().summon;
        const Expected& expected = kByCreature[creature - 1];
        ASSERT_EQ(summon.getCreature(), creature);
        EXPECT_EQ(summon.getPower(), expected.power);
        EXPECT_EQ(summon.getAttribute(), expected.attribute);
        EXPECT_TRUE(summon.isVisible());
        EXPECT_FLOAT_EQ(summon.getPositionY(), -200.0f);
        EXPECT_FALSE(screen().mainDoor->isVisible());
        stepFrames(1);
        EXPECT_TRUE(screen().wife->isVisible());

        // Kind 1 is wind: the water creature hurts it least, the fire one most.
        MonsterBase& a = monsterAt(kWindKind, -180.0f, 5000.0f);
        MonsterBase& b = monsterAt(kWindKind, -230.0f, 5000.0f);
        defences().defenceHits(a);
        EXPECT_TRUE(heard(takeAudio(), expected.sound));
        // The second hit on the same monster must take nothing. The other monster, hit after it,
        // must lose the full damage, which shows that the summon keeps its power.
        defences().defenceHits(a);
        defences().defenceHits(b);
        const float damage = static_cast<float>(expected.power) *
                             MonsterBase::attributeFactor(MonsterBase::kWind, expected.attribute);
        EXPECT_FLOAT_EQ(a.getHitPoints(), 5000.0f - damage) << "once";
        EXPECT_FLOAT_EQ(b.getHitPoints(), 5000.0f - damage) << "the summon loses nothing";
        EXPECT_TRUE(defences().isSummonFlying());

        // After this time the wife has left and the door stands again, so the next creature starts
        // from the same scene.
        stepSeconds(1.3f);
        EXPECT_FALSE(screen().wife->isVisible());
        EXPECT_TRUE(screen().mainDoor->isVisible());
    }

    // As with the ball, the flight above the inn ends on the next defenceHits(), whatever monster
    // is passed.
    screen().summon->setPositionY(961.0f);
    defences().defenceHits(monsterAt(kWindKind, 400.0f, 10.0f));
    EXPECT_FALSE(defences().isSummonFlying());
    EXPECT_FALSE(screen().summon->isVisible());
}

TEST_F(InnDefenceTest, TheTrapIsLaidOnAMarkerAndHoldsTheFirstMonsterItCan)
{
    startNight();
    charge(3661);
    tapTool(kToolTrap);
    EXPECT_TRUE(heard(takeAudio(), "tap_1.wav"));
    for (const auto& marker : screen().trapPositions) {
        EXPECT_TRUE(marker->isVisible());
    }
    // Closing the markers this way lays no trap and keeps the charge, which is why the very next
    // tap can open them again.
    tapTool(kToolTrap);
    EXPECT_TRUE(heard(takeAudio(), "tap_2.wav")) << "the open markers close";
    EXPECT_FALSE(screen().trapPositions[7]->isVisible());
    tapTool(kToolTrap);
    tapAt(320.0f, 680.0f + kStageY);  // position 7
    EXPECT_TRUE(heard(takeAudio(), "put.wav"));
    EXPECT_TRUE(defences().isTrapSet());
    EXPECT_TRUE(screen().trap->isVisible());
    EXPECT_FLOAT_EQ(screen().trap->getPositionY(), 680.0f);
    for (const auto& marker : screen().trapPositions) {
        EXPECT_FALSE(marker->isVisible());
    }
    charge(100);
    EXPECT_EQ(defences().getChargeCounter(kToolTrap), 0) << "no charging while it is laid";
    // The counter is at 0 while the trap lies there, so the button must not open the markers.
    tapTool(kToolTrap);
    EXPECT_FALSE(screen().trapPositions[0]->isVisible());

    // A boss and a trap-immune kind walk over it; the next monster is caught.
    MonsterBase& boss = monsterAt(kFirstBoss, 680.0f, 100.0f);
    MonsterBase& immune = monsterAt(kTrapImmuneKind, 680.0f, 100.0f);
    // The trap at 680 reaches less than 40: at 720 the monster is just out of reach, at 719 it is
    // caught.
    MonsterBase& missing = monsterAt(kWaterKind, 720.0f, 100.0f);
    MonsterBase& caught = monsterAt(kWaterKind, 719.0f, 100.0f);
    MonsterBase& after = monsterAt(kWaterKind, 680.0f, 100.0f);
    for (MonsterBase* monster : {&boss, &immune, &missing}) {
        defences().defenceHits(*monster);
        EXPECT_FALSE(monster->isTrapped());
    }
    EXPECT_TRUE(defences().isTrapSet());
    // Drops the sounds so far, so that trap.wav below can only come from the catch.
    takeAudio();
    defences().defenceHits(caught);
    defences().defenceHits(after);
    EXPECT_TRUE(heard(takeAudio(), "trap.wav"));
    EXPECT_TRUE(caught.isTrapped());
    // Level 1 holds for 60 * 1 + 120 = 180 frames.
    EXPECT_EQ(caught.getTrapHold(), 180);
    EXPECT_FALSE(after.isTrapped()) << "one monster a trap";
    EXPECT_FALSE(defences().isTrapSet());
    EXPECT_FALSE(screen().trap->isVisible());
}

// Gives 180, 300 and 420 frames for levels 1, 3 and 5.
TEST_F(InnDefenceTest, TrapHoldByLevel)
{
    for (const int level : {1, 3, 5}) {
        SCOPED_TRACE(level);
        setting().saveBattleToolsLevel(kToolTrap, level);
        if (level == 1) {
            startNight();
        } else {
            // The game already exists after the first pass; starting the night again is enough for
            // the new level to count.
            battle().startBattleFase();
        }
        EXPECT_EQ(defences().getTrapHoldTime(), 60 * level + 120);
    }
}

// The spots are numbered four to a room: spot = 4 * room + member. Members 0 and 1 of a room are
// places for warriors, 2 and 3 for magicians. The helpers turn room and member into a tap and list
// the visible spots by that number.
class PlacedFighterTest : public InnDefenceTest {
protected:
    // Room 0 lodges party 0: a fighter in slot 0, nobody in slots 1 and 2, a traveller in 3.
    void lodgeRoomZero()
    {
        setting().saveRoomReserve(0, 0);
        const std::int32_t kinds[] = {0, Setting::kEmptyMember, Setting::kEmptyMember, 18};
        for (int member = 0; member < Setting::kMemberCount; ++member) {
            setting().savePartyMember(0, member, kinds[member]);
            setting().savePartyMemberLevel(0, member, 1);
        }
    }
    static engine::Vec2 spotOnScreen(const engine::MenuItem& point)
    {
        return {point.getPositionX(), point.getPositionY() + kStageY};
    }
    void tapSpot(int room, int member)
    {
        // Room 5, member 2 gives spot 4 * 5 + 2 = 22.
        const engine::Vec2 at =
            spotOnScreen(*screen().assistPoints[Setting::kMemberCount * room + member]);
        tapAt(at.x, at.y);
    }
    std::vector<int> shownSpots()
    {
        std::vector<int> shown;
        for (int spot = 0; spot < MainScreen::kGuestFighterCount; ++spot) {
            if (screen().assistPoints[spot]->isVisible()) {
                shown.push_back(spot);
            }
        }
        return shown;
    }
    // The spots a placing mode should show: back picks remainders 2 and 3 (2, 3, 6, 7 and so on)
    // for magicians, otherwise 0 and 1 for warriors. Spots in except, the taken ones, are left
    // out.
    static std::vector<int> column(bool back, std::vector<int> except)
    {
        std::vector<int> spots;
        for (int spot = 0; spot < MainScreen::kGuestFighterCount; ++spot) {
            if ((spot % 4 >= 2) == back &&
                std::find(except.begin(), except.end(), spot) == except.end()) {
                spots.push_back(spot);
            }
        }
        return spots;
    }
};

TEST_F(PlacedFighterTest, PlacingModesShowTheFreeSpotsOfTheirColumn)
{
    lodgeRoomZero();
    startNight();
    EXPECT_EQ(defences().getFreeWarriorSpots(), 15) << "room 0's slot 0 is taken";
    EXPECT_EQ(defences().getFreeMagicianSpots(), 16) << "an empty slot and a traveller's";
    // 2401 frames make the magician ready, and the soldier with its 1800 as well, so both modes
    // can be tried.
    charge(2401);

    tapTool(kToolMagician);
    EXPECT_TRUE(heard(takeAudio(), "tap_1.wav"));
    EXPECT_TRUE(defences().isMagicianPlacing());
    EXPECT_EQ(shownSpots(), column(true, {}));

    // Changing from one placing mode to the other needs no cancelling first: the soldier's tap
    // ends the magician's mode and swaps the visible column.
    tapTool(kToolSoldier);
    EXPECT_TRUE(defences().isWarriorPlacing());
    EXPECT_FALSE(defences().isMagicianPlacing());
    EXPECT_EQ(shownSpots(), column(false, {0}));

    // The same button again cancels, as a tap on the empty battle screen would.
    tapTool(kToolSoldier);
    EXPECT_FALSE(defences().isWarriorPlacing());
    EXPECT_TRUE(shownSpots().empty());
    EXPECT_TRUE(heard(takeAudio(), "tap_2.wav"));

    // The trap's markers and the spots close one another.
    charge(3661);
    tapTool(kToolMagician);
    tapTool(kToolTrap);
    EXPECT_TRUE(shownSpots().empty());
    tapTool(kToolSoldier);
    EXPECT_FALSE(screen().trapPositions[0]->isVisible());
}

// The guided night's second hand points the way to the warrior and its spot; following it puts
// the hand away, also when its delayed showing has not come yet.
TEST_F(PlacedFighterTest, TheGuidedNightsSecondHandGoesWhenTheWarriorIsCalledAndPlaced)
{
    startNight(true);
    leadTutorialTo(10);
    game().tutorialGuide().fingertipControl(11);  // both hands
    // The second hand appears after a delay, so time has to pass before it can be seen.
    stepSeconds(1.1f);
    ASSERT_TRUE(screen().fingertips[1]->isVisible());
    charge(1201);
    tapTool(kToolSoldier);
    EXPECT_TRUE(defences().isWarriorPlacing());
    EXPECT_FALSE(screen().fingertips[1]->isVisible());

    // Asks for the hands again but taps the spot before the delay is over. The wait below outlasts
    // it, so a showing that was not called off would be seen.
    game().tutorialGuide().fingertipControl(11);
    tapSpot(0, 0);
    EXPECT_EQ(defences().getPlacedWarriors(), 1);
    stepSeconds(1.5f);
    EXPECT_FALSE(screen().fingertips[1]->isVisible());
}

TEST_F(PlacedFighterTest, APlacedMagicianAndWarriorStrikeFromTheirSpots)
{
    setting().saveBattleToolsLevel(kToolMagician, 3);
    startNight();
    charge(2401);

    // Room 5, member 2: the right column's back row, one floor down, upper row.
    tapTool(kToolMagician);
    tapSpot(5, 2);
    // Magicians come from pool A and warriors from pool B, and the first one placed in a night
    // takes entry 0.
    BattleCharacter& magician = *screen().fighterPoolA[0];
    EXPECT_TRUE(magician.isVisible());
    EXPECT_FLOAT_EQ(magician.getPositionX(), screen().assistPoints[22]->getPositionX());
    EXPECT_FLOAT_EQ(magician.getPositionY(), screen().assistPoints[22]->getPositionY());
    EXPECT_EQ(magician.getPartySlot(), 5);
    EXPECT_EQ(magician.getMemberSlot(), 2);
    // Room 5 lies in the right column, so the magician looks left to the corridor; the warrior of
    // room 0 looks right.
    EXPECT_FALSE(magician.isFacingRight());
    EXPECT_EQ(magician.getAttackPower(), 42);
    EXPECT_EQ(defences().getPlacedMagicians(), 1);
    EXPECT_EQ(defences().getFreeMagicianSpots(), 15);
    EXPECT_EQ(defences().getChargeCounter(kToolMagician), 0);
    EXPECT_FALSE(defences().isMagicianPlacing());
    EXPECT_TRUE(shownSpots().empty());
    charge(2401);
    tapTool(kToolMagician);
    EXPECT_EQ(shownSpots(), column(true, {22})) << "a taken spot stays hidden";
    // Cancels the mode, so it is not still on when the strikes are tested.
    tapTool(kToolMagician);

    // Its strike line: 600 - 160 + 80 = 520; a strike needs more than 102 frames since the last.
    MonsterBase& target = monsterAt(kWaterKind, 520.0f + 39.0f, 1000.0f);
    // The reach is the same as the trap's, less than 40 from the line: 559 is inside, 560 is not.
    MonsterBase& outOfReach = monsterAt(kWaterKind, 520.0f + 40.0f, 1000.0f);
    // At 102 a strike is refused and the timer stays. upkeep() raises it to 103, the monster out
    // of reach does not use it up, and the one in reach sets it back to 0.
    magician.setAttackTimer(102);
    defences().assistStrikes(target);
    EXPECT_EQ(magician.getAttackTimer(), 102);
    defences().upkeep();
    defences().assistStrikes(outOfReach);
    EXPECT_EQ(magician.getAttackTimer(), 103);
    defences().assistStrikes(target);
    EXPECT_EQ(magician.getAttackTimer(), 0);
    EXPECT_TRUE(magician.isAttacking());
    EXPECT_FLOAT_EQ(target.getHitPoints(), 1000.0f) << "the spell is still on its way";
    // The spell flies as a plain projectile from beside the magician towards the corridor.
    std::vector<engine::RefPtr<MagicBase>> spells;
    for (const auto& child : screen().stage->getChildren()) {
        if (auto* spell = dynamic_cast<MagicBase*>(child.get())) {
            // The references keep the spells alive after they leave the stage, so that getParent()
            // can still be asked once they have landed.
            spells.emplace_back(spell);
        }
    }
    ASSERT_EQ(spells.size(), 1u);
    EXPECT_EQ(spells[0]->getMagicKind(), 3);
    EXPECT_EQ(spells[0]->getDirection(), MagicBase::kLeft);
    EXPECT_FLOAT_EQ(spells[0]->getPositionX(), magician.getPositionX() - 40.0f);
    EXPECT_FLOAT_EQ(spells[0]->getPositionY(), magician.getPositionY());
    // The damage of 42, the magician's attack power, arrives with the spell and not with the
    // strike.
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(target.getHitPoints(), 1000.0f - 42.0f);
    EXPECT_EQ(spells[0]->getParent(), nullptr) << "the spell is gone once it has landed";

    // Room 0, member 1: the left column's front row, facing the corridor on the right.
    charge(1801);
    tapTool(kToolSoldier);
    tapSpot(0, 1);
    BattleCharacter& warrior = *screen().fighterPoolB[0];
    EXPECT_TRUE(warrior.isVisible());
    EXPECT_TRUE(warrior.isFacingRight());
    EXPECT_EQ(defences().getPlacedWarriors(), 1);
    MonsterBase& near = monsterAt(kWaterKind, 680.0f, 1000.0f);
    // Set just past the limit instead of running 103 frames of upkeep().
    warrior.setAttackTimer(103);
    takeAudio();
    defences().assistStrikes(near);
    EXPECT_TRUE(heard(takeAudio(), "attack_1.wav"));
    // A warrior's blow lands within the call itself, so no time has to pass before the 12 are
    // missing.
    EXPECT_FLOAT_EQ(near.getHitPoints(), 1000.0f - 12.0f);

    // The next night starts with nobody placed.
    battle().startBattleFase();
    EXPECT_FALSE(magician.isVisible());
    EXPECT_FALSE(warrior.isVisible());
    EXPECT_EQ(defences().getPlacedMagicians(), 0);
}

TEST_F(PlacedFighterTest, NoMoreThanEightOfAKindArePlaced)
{
    startNight();
    for (int placed = 0; placed < 8; ++placed) {
        charge(2401);
        tapTool(kToolMagician);
        // A new room each time, since a taken spot could not be used again.
        tapSpot(placed, 3);
    }
    EXPECT_EQ(defences().getPlacedMagicians(), 8);
    EXPECT_EQ(defences().getFreeMagicianSpots(), 8);
    charge(2401);
    // The eight magicians use up the pool even though 16 - 8 = 8 of their spots are still free.
    // The soldier's counter shows that charging goes on for the others.
    EXPECT_EQ(defences().getChargeCounter(kToolMagician), 0) << "a full pool stops charging";
    EXPECT_GT(defences().getChargeCounter(kToolSoldier), 0);
    takeAudio();
    tapTool(kToolMagician);
    EXPECT_FALSE(defences().isMagicianPlacing());
    EXPECT_TRUE(takeAudio().empty());
}

// Every defence fully charged, its button tapped: while the night is fought each answers with
// its sound; once it is won none does anything, also were the status to read "battle" again.
TEST_F(InnDefenceTest, TheDefencesButtonsDoNothingOnceTheNightIsWon)
{
    struct Case {
        const char* name;
        bool won;
        bool statusReadsBattle;
    };
    // Each button's answer while the night is fought, in the order they are tapped.
    const std::vector<std::string> answers = {"playEffect torii.wav",  "playEffect summon.wav",
                                              "playEffect cannon.wav", "playEffect tap_1.wav",
                                              "playEffect tap_1.wav",  "playEffect tap_1.wav"};
    const ToolKind order[] = {kToolDoor,    kToolSummon,   kToolCannon,
                              kToolSoldier, kToolMagician, kToolTrap};
    for (const Case c : {Case{"fighting", false, true}, Case{"won", true, false},
                         Case{"won, status read as battle", true, true}}) {
        SCOPED_TRACE(c.name);
        startNight();
        stepFrames(1);
        battle().tapDoorOut();
        if (c.won) {
            // New monsters can join the lane as the night goes on, so they are brought to 0 hit
            // points again on each frame until the battle counts as cleared, for at most 3600
            // frames.
            for (int frame = 0; frame < 60 * 60 && !battle().isBattleCleared(); ++frame) {
                for (const auto& monster : battle().getMonsters()) {
                    monster->setHitPoints(0.0f);
                }
                stepFrames(1);
            }
            ASSERT_TRUE(battle().isBattleCleared());
            if (c.statusReadsBattle) {
                // Puts the status back to the fight, so the buttons can stay dead only if they
                // look at more than the status.
                setting().setGameStatus(kStatusBattle);
            }
        }
        charge(kFullCharge);
        // Comes after the fight and the charging, so the list below holds the taps' sounds alone.
        forgetRecords();
        for (const ToolKind tool : order) {
            tapTool(tool);
        }
        const std::vector<std::string> audio = takeAudio();
        std::vector<std::string> effects;
        // Keeps the effects only, so music calls that a won night may make do not count as an
        // answer of a button.
        std::copy_if(audio.begin(), audio.end(), std::back_inserter(effects),
                     [](const std::string& call) { return call.rfind("playEffect", 0) == 0; });
        EXPECT_EQ(effects, c.won ? std::vector<std::string>{} : answers);
        EXPECT_EQ(defences().isToriiActive(), !c.won);
        EXPECT_EQ(defences().isBulletFlying(), !c.won);
        EXPECT_EQ(defences().isSummonFlying(), !c.won);
        EXPECT_EQ(screen().trapPositions[0]->isVisible(), !c.won);
        // The magician's tap turned the warrior's placing off.
        EXPECT_FALSE(defences().isWarriorPlacing());
        // The trap's tap came last. It hides the free spots but leaves the magician's placing mode
        // switched on.
        EXPECT_EQ(defences().isMagicianPlacing(), !c.won);
        // The layer leaves the scene before its shared instance is released, so the next case
        // builds a new game and does not inherit a won night.
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
    }
}

TEST_F(InnDefenceTest, TheEndOfTheBattleStopsTheDefences)
{
    startNight();
    charge(kFullCharge);
    // Leaves a ball and a summon in flight and the trap's markers open, so the end of the battle
    // has all three to clear away.
    tapTool(kToolCannon);
    tapTool(kToolSummon);
    tapTool(kToolTrap);
    battle().endBattleSetting();
    EXPECT_FALSE(defences().isBulletFlying() || defences().isSummonFlying());
    EXPECT_FALSE(screen().bullet->isVisible() || screen().summon->isVisible());
    EXPECT_FALSE(screen().trapPositions[0]->isVisible());
}

}  // namespace
