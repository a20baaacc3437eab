// Monsters and bosses: their numbers and sheets, damage by attribute for strikes and magic,
// the hit-point bar, and death dropping a magic hit still on its way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/TextureCache.h"
#include "game/battle/MonsterBase.h"
#include "game/battle/MonsterRoster.h"
#include "game/screen/MainScreen.h"
#include "game/ui/Stage.h"

namespace {

using gametest::GameFixture;

class BattleMonsterTest : public GameFixture {
protected:
    // A monster on the running scene with the hit points the battle would give it.
    MonsterBase& spawn(std::int32_t kind, float hitPoints)
    {
        MonsterBase* monster = MonsterBase::create(kind, setting());
        EXPECT_NE(monster, nullptr);
        scene().addChild(monster);
        monster->setHitPoints(hitPoints);
        monster->setMaxHitPoints(hitPoints);
        monster->frontWalk();
        return *monster;
    }

    int effectCount(const std::string& file)
    {
        const std::vector<std::string> calls = takeAudio();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "playEffect " + file));
    }
};

// The sheets are decoded when the inn opens for the evening, not by a night's first monster in
// the middle of a frame step, nor held through the day.
TEST_F(BattleMonsterTest, TheMonsterSheetsAreReadyBeforeTheFirstNight)
{
    engine::TextureCache& cache = engine::TextureCache::sharedInstance();
    setting().saveGameLevel(2);
    setting().saveSelectedGameModeFlag(true);  // else the title starts over on normal
    setting().saveTutorialFlag(false);
    startGame();
    EXPECT_EQ(cache.textureForKey("enemy.png"), nullptr) << "by day";
    game().preparation().startPrepareFase();
    game().tapOpenYes();
    EXPECT_NE(cache.textureForKey("enemy.png"), nullptr);
    EXPECT_NE(cache.textureForKey("enemy_boss3.png"), nullptr) << "chaos's boss sheet";
}

// Water beats fire, wind beats water, fire beats wind, each doing half the other way; plain,
// weakening and ice hits and neutral monsters take the power as it is.
TEST_F(BattleMonsterTest, DamageByAttribute)
{
    struct Case {
        std::int32_t kind;
        std::int32_t hitAttribute;
        float damage;  // of a hit of power 10
    };
    constexpr Case kCases[] = {
        {2, 1, 15.0f},    // water on fire
        {2, 2, 5.0f},     // wind on fire
        {2, 0, 10.0f},    // fire on fire
        {0, 2, 15.0f},    // wind on water
        {0, 0, 5.0f},     // fire on water
        {0, 1, 10.0f},    // water on water
        {1, 0, 15.0f},    // fire on wind
        {1, 1, 5.0f},     // water on wind
        {1, 2, 10.0f},    // wind on wind
        {1, 3, 10.0f},    // plain
        {2, 4, 10.0f},    // weakening
        {0, 5, 10.0f},    // ice
        {101, 0, 5.0f},   // the cannon ball (fire) on a water boss
        {100, 0, 15.0f},  // and on a wind boss
        {109, 0, 10.0f},  // the last boss is neutral
        {109, 1, 10.0f}, {109, 2, 10.0f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        SCOPED_TRACE(c.hitAttribute);
        MonsterBase& strike = spawn(c.kind, 100.0f);
        strike.hitAttack(c.hitAttribute, 10);
        EXPECT_FLOAT_EQ(strike.getHitPoints(), 100.0f - c.damage);
        EXPECT_FLOAT_EQ(strike.getHpGauge()->getScaleX(), (100.0f - c.damage) / 100.0f);

        MonsterBase& magic = spawn(c.kind, 100.0f);
        magic.hitMagic(0.4f, c.hitAttribute, 10);
        stepSeconds(0.38f);
        EXPECT_FLOAT_EQ(magic.getHitPoints(), 100.0f) << "the hit is still on its way";
        stepSeconds(0.05f);
        EXPECT_FLOAT_EQ(magic.getHitPoints(), 100.0f - c.damage);
    }
}

TEST_F(BattleMonsterTest, HitPointsNeverGoBelowZeroAndNegativePowerDoesNothing)
{
    MonsterBase& monster = spawn(5, 30.0f);
    monster.hitAttack(3, -20);
    EXPECT_FLOAT_EQ(monster.getHitPoints(), 30.0f);
    monster.hitAttack(3, 45);
    EXPECT_FLOAT_EQ(monster.getHitPoints(), 0.0f);
    EXPECT_FLOAT_EQ(monster.getHpGauge()->getScaleX(), 0.0f);
    const std::vector<std::string> log = takeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "attackAttribute 3"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "attackPoint 45"), log.end());
}

// A strike shows the hurt frame for 0.15 s, then the walk again.
TEST_F(BattleMonsterTest, AStrikeShowsTheHurtPictureBriefly)
{
    MonsterBase& monster = spawn(23, 100.0f);
    monster.hitAttack(0, 1);
    stepFrames(1);
    EXPECT_FLOAT_EQ(monster.getBody()->getTextureRect().origin.x, monster.frameRect(2).origin.x);
    stepSeconds(0.2f);
    const float x = monster.getBody()->getTextureRect().origin.x;
    EXPECT_TRUE(x == monster.frameRect(0).origin.x || x == monster.frameRect(1).origin.x);
}

TEST_F(BattleMonsterTest, MagicSoundsByMagicKind)
{
    struct Case {
        std::int32_t magicKind;
        const char* sound;
    };
    for (const Case c :
         {Case{0, "magic_fire.wav"}, Case{1, "magic_water.wav"}, Case{2, "magic_window.wav"},
          Case{3, "magic_other.wav"}, Case{4, "down.wav"}, Case{5, "magic_ice.wav"}}) {
        SCOPED_TRACE(c.magicKind);
        MonsterBase& monster = spawn(3, 100.0f);
        forgetRecords();
        monster.hitMagic(0.4f, c.magicKind, 10);
        stepSeconds(0.3f);
        EXPECT_EQ(effectCount(c.sound), 0);
        stepSeconds(0.15f);
        EXPECT_EQ(effectCount(c.sound), 1);
    }
}

// Death leaves the stage 0.15 s later and drops a magic hit still on its way: no sound.
TEST_F(BattleMonsterTest, DeathDropsAPendingMagicHit)
{
    MonsterBase& monster = spawn(4, 50.0f);
    engine::RefPtr<MonsterBase> kept(&monster);
    monster.hitMagic(0.4f, 0, 10);
    monster.deathMonster();
    stepSeconds(0.1f);
    EXPECT_EQ(monster.getParent(), &scene());
    stepSeconds(0.1f);
    EXPECT_EQ(monster.getParent(), nullptr);
    EXPECT_EQ(monster.numberOfRunningActions(), 0u);
    forgetRecords();
    stepSeconds(0.5f);
    EXPECT_EQ(effectCount("magic_fire.wav"), 0);
    EXPECT_FLOAT_EQ(monster.getHitPoints(), 50.0f);
}

// Monsters are cut from three columns of twelve in "enemy.png", bosses one a row from the
// sheet of the game level.
TEST_F(BattleMonsterTest, SheetsAndCells)
{
    struct Case {
        std::int32_t kind;
        std::int32_t level;
        const char* sheet;
        float x;
        float y;
        float cell;
    };
    constexpr Case kCases[] = {
        {0, 0, "enemy.png", 0.0f, 0.0f, 100.0f},
        {11, 2, "enemy.png", 0.0f, 1100.0f, 100.0f},
        {23, 1, "enemy.png", 400.0f, 1100.0f, 100.0f},
        {24, 0, "enemy.png", 800.0f, 0.0f, 100.0f},
        {100, 0, "enemy_boss.png", 0.0f, 0.0f, 200.0f},
        {105, 0, "enemy_boss.png", 0.0f, 1000.0f, 200.0f},
        {105, 1, "enemy_boss2.png", 0.0f, 1000.0f, 200.0f},
        {109, 2, "enemy_boss3.png", 0.0f, 1800.0f, 200.0f},
        {101, 7, "enemy_boss3.png", 0.0f, 200.0f, 200.0f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        setting().saveGameLevel(c.level);
        MonsterBase* monster = MonsterBase::create(c.kind, setting());
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(std::string(monster->sheetFile()), c.sheet);
        EXPECT_EQ(monster->getBody()->getTexture()->getName(), c.sheet);
        const engine::Rect stand = monster->getBody()->getTextureRect();
        EXPECT_FLOAT_EQ(stand.origin.x, c.x);
        EXPECT_FLOAT_EQ(stand.origin.y, c.y);
        EXPECT_FLOAT_EQ(stand.size.width, c.cell);
        EXPECT_FLOAT_EQ(monster->frameRect(2).origin.x, c.x + 2.0f * c.cell);
        EXPECT_FLOAT_EQ(monster->getHpGauge()->getPositionY(), c.cell == 200.0f ? 80.0f : 40.0f);
        EXPECT_FLOAT_EQ(monster->halfHeight(), c.cell == 200.0f ? 80.0f : 40.0f);
    }
}

// Attribute and trap immunity come from the roster; a kind without an entry fights as a fire
// monster the trap can hold.
TEST_F(BattleMonsterTest, RosterNumbersAtCreation)
{
    struct Case {
        std::int32_t kind;
        std::int32_t attribute;
        bool trapImmune;
    };
    for (const Case c : {Case{0, 1, false}, Case{4, 1, true}, Case{22, 0, true}, Case{33, 2, false},
                         Case{100, 2, true}, Case{109, 3, true}, Case{50, 0, false}}) {
        SCOPED_TRACE(c.kind);
        MonsterBase* monster = MonsterBase::create(c.kind, setting());
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(monster->getAttribute(), c.attribute);
        EXPECT_EQ(monster->isTrapImmune(), c.trapImmune);
        EXPECT_FALSE(monster->isTrapped());
        EXPECT_FALSE(monster->isWeakened());
    }
}

}  // namespace
