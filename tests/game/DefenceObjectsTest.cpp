// The defence objects: layout at creation, pictures and strength by level, the summon's draw,
// the ball's piercing, the trap's positions and the cannon's shot.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>

#include "GameFixture.h"
#include "engine/base/Random.h"
#include "game/battle/Bullet.h"
#include "game/battle/Cannon.h"
#include "game/battle/DefenceUpgrade.h"
#include "game/battle/Summon.h"
#include "game/battle/Torii.h"
#include "game/battle/Trap.h"

namespace {

// A sprite without a texture gives an empty name, so a missing picture shows up as a failed
// comparison. The sprite itself must not be null.
std::string pictureOf(const engine::Sprite* body)
{
    return body->getTexture() != nullptr ? body->getTexture()->getName() : std::string();
}

// The format must take exactly one int. "mon_0%db.png" with 2 gives "mon_02b.png", since the
// conversion ends at the d. Names longer than 31 characters would be cut.
std::string numbered(const char* format, int number)
{
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

// Objects whose actions have to run go through onStage, since stepping frames moves only what is
// in the running scene. Tests that only read values create the object and leave it out of the
// scene.
class DefenceObjectsTest : public gametest::GameFixture {
protected:
    // Puts the object into the running scene, where its actions run.
    template <class T>
    T* onStage(T* object)
    {
        EXPECT_NE(object, nullptr);
        scene().addChild(object);
        return object;
    }
};

TEST_F(DefenceObjectsTest, CreatedWithTheirPlaceDrawingOrderPictureAndVisibility)
{
    struct Case {
        const char* name;
        // Creation is wrapped in a function so that each object is made inside the loop, under the
        // trace of its own case.
        std::function<engine::Node*()> make;
        // The cast is valid only because each row pairs it with the make function of the same
        // type; a new row must keep the two in step.
        std::function<engine::Sprite*(engine::Node*)> body;
        float x;
        float y;
        int z;
        bool shown;
        const char* picture;
    };
    const Case cases[] = {
        {"torii", [this] { return Torii::create(setting()); },
         [](engine::Node* n) { return static_cast<Torii*>(n)->getBody(); }, 320, 840, 7, true,
         "toge.png"},
        {"cannon", [this] { return Cannon::create(setting()); },
         [](engine::Node* n) { return static_cast<Cannon*>(n)->getBody(); }, 320, 40, 10, false,
         "taiho_1.png"},
        {"ball", [this] { return Bullet::create(setting()); },
         [](engine::Node* n) { return static_cast<Bullet*>(n)->getBody(); }, 320, 80, 11, false,
         "ball_1.png"},
        {"summon", [this] { return Summon::create(setting()); },
         [](engine::Node* n) { return static_cast<Summon*>(n)->getBody(); }, 320, -200, 11, false,
         "mon_01.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* object = c.make();
        ASSERT_NE(object, nullptr);
        // The stage adds them without a z; the object's own drawing order must survive that.
        engine::Node* stage = engine::Node::create();
        stage->addChild(object);
        EXPECT_EQ(object->getZOrder(), c.z);
        EXPECT_FLOAT_EQ(object->getPositionX(), c.x);
        EXPECT_FLOAT_EQ(object->getPositionY(), c.y);
        EXPECT_EQ(object->isVisible(), c.shown);
        engine::Sprite* body = c.body(object);
        EXPECT_EQ(pictureOf(body), c.picture);
        EXPECT_FLOAT_EQ(body->getAnchorPoint().x, 0.5f);
        EXPECT_FLOAT_EQ(body->getAnchorPoint().y, 0.5f);
    }

    // The trap stands outside the table because the table expects a position, and the trap gets
    // its position from layAt.
    Trap* trap = Trap::create(setting());
    ASSERT_NE(trap, nullptr);
    engine::Node* stage = engine::Node::create();
    stage->addChild(trap);
    EXPECT_EQ(trap->getZOrder(), 3);
    EXPECT_FALSE(trap->isVisible());
    EXPECT_EQ(pictureOf(trap->getBody()), "torabasami_1.png");
    EXPECT_EQ(trap->getLevel(), 1);
}

// Level 1-5: pictures, from the level given and from the saved level, and strength.
class DefenceLevelTest : public DefenceObjectsTest, public ::testing::WithParamInterface<int> {};

TEST_P(DefenceLevelTest, PicturesAndStrengthFollowTheLevel)
{
    const int level = GetParam();
    // The tables are indexed by level - 1. Torii and summon double with each level, while the ball
    // gains 600, 800, 1000 and 1200. The trap holds 60 frames longer each time, from 3 s at level
    // 1 to 7 s at level 5, at 60 frames a second.
    constexpr std::array<std::int32_t, 5> kToriiStrike = {50, 100, 200, 400, 800};
    constexpr std::array<std::int32_t, 5> kBallPower = {400, 1000, 1800, 2800, 4000};
    constexpr std::array<std::int32_t, 5> kSummonPower = {100, 200, 400, 800, 1600};
    constexpr std::array<std::int32_t, 5> kTrapHold = {180, 240, 300, 360, 420};

    Cannon* cannon = Cannon::create(setting());
    Bullet* ball = Bullet::create(setting());
    Trap* trap = Trap::create(setting());
    ASSERT_TRUE(cannon != nullptr && ball != nullptr && trap != nullptr);
    cannon->changeImage(level);
    ball->changeImage(level);
    trap->changeImage(level);
    EXPECT_EQ(pictureOf(cannon->getBody()), numbered("taiho_%d.png", level));
    EXPECT_EQ(pictureOf(ball->getBody()), numbered("ball_%d.png", level));
    EXPECT_EQ(pictureOf(trap->getBody()), numbered("torabasami_%d.png", level));
    EXPECT_EQ(cannon->getLevel(), level);
    // The power is read after launching, because launchBullet is what loads it for the level given
    // to changeImage.
    ball->launchBullet();
    EXPECT_EQ(ball->getPower(), kBallPower[level - 1]);
    EXPECT_EQ(trap->holdFrames(), kTrapHold[level - 1]);
    EXPECT_EQ(Torii::strikePower(level), kToriiStrike[level - 1]);
    EXPECT_EQ(Summon::powerForLevel(level), kSummonPower[level - 1]);

    // Back to level 1, then from the save record as a battle start does.
    cannon->changeImage(1);
    ball->changeImage(1);
    trap->changeImage(1);
    // No level is saved for the ball. It is expected to follow the cannon's, so one saved value
    // sets both the cannon's picture and the ball's.
    setting().saveBattleToolsLevel(kToolCannon, level);
    setting().saveBattleToolsLevel(kToolTrap, level);
    cannon->changeImageToSavedLevel();
    ball->changeImageToSavedLevel();
    trap->changeImageToSavedLevel();
    EXPECT_EQ(pictureOf(cannon->getBody()), numbered("taiho_%d.png", level));
    EXPECT_EQ(pictureOf(ball->getBody()), numbered("ball_%d.png", level));
    EXPECT_EQ(pictureOf(trap->getBody()), numbered("torabasami_%d.png", level));
    EXPECT_EQ(trap->holdFrames(), kTrapHold[level - 1]);
}

TEST_P(DefenceLevelTest, ToriiStrikesWithTheSavedDoorLevelUntilDefaultImage)
{
    const int level = GetParam();
    const std::string striking = numbered("toge_%d.png", level);
    // No level is passed to launchAnime; the striking picture has to come from the saved door
    // level.
    setting().saveBattleToolsLevel(kToolDoor, level);
    Torii* torii = onStage(Torii::create(setting()));

    torii->launchAnime();
    EXPECT_EQ(pictureOf(torii->getBody()), striking) << "the thorns come at once";
    // The times count from the launch at 60 frames a second: 12, 36 and 60 frames in all give 0.2,
    // 0.6 and 1.0 s.
    stepFrames(12);  // 0.2 s
    EXPECT_EQ(pictureOf(torii->getBody()), striking);
    stepFrames(24);  // 0.6 s
    EXPECT_EQ(pictureOf(torii->getBody()), "toge.png");
    stepFrames(24);  // 1.0 s: the loop has come round
    EXPECT_EQ(pictureOf(torii->getBody()), striking);
    // Changing pictures must leave the visible part at the size of one full frame.
    EXPECT_EQ(torii->getBody()->getTextureRect().size.width, Torii::kFrameWidth);
    EXPECT_EQ(torii->getBody()->getTextureRect().size.height, Torii::kFrameHeight);

    // defaultImage has two jobs, to put the plain picture back and to end the loop. The first
    // check alone would pass with the loop still running, hence the further second of frames.
    torii->defaultImage();
    EXPECT_EQ(pictureOf(torii->getBody()), "toge.png");
    stepFrames(60);
    EXPECT_EQ(pictureOf(torii->getBody()), "toge.png") << "the loop must have stopped";
}

// Range leaves out its end, so this gives levels 1 to 5, and each TEST_P above runs five times.
INSTANTIATE_TEST_SUITE_P(Levels, DefenceLevelTest, ::testing::Range(1, 6));

TEST_F(DefenceObjectsTest, LevelsOutsideOneToFiveLookAndHitAsLevelOne)
{
    for (int level : {0, 6, -3}) {
        SCOPED_TRACE(level);
        Cannon* cannon = Cannon::create(setting());
        Bullet* ball = Bullet::create(setting());
        Trap* trap = Trap::create(setting());
        // Level 3 comes first so that the fall back to level 1 can be seen. On a new object the
        // level 1 pictures would be there already.
        cannon->changeImage(3);
        ball->changeImage(3);
        trap->changeImage(3);
        cannon->changeImage(level);
        ball->changeImage(level);
        trap->changeImage(level);
        EXPECT_EQ(pictureOf(cannon->getBody()), "taiho_1.png");
        EXPECT_EQ(pictureOf(ball->getBody()), "ball_1.png");
        EXPECT_EQ(pictureOf(trap->getBody()), "torabasami_1.png");
        ball->launchBullet();
        EXPECT_EQ(ball->getPower(), 400);
        EXPECT_EQ(Torii::strikePower(level), 50);
        EXPECT_EQ(Summon::powerForLevel(level), 100);
    }
}

TEST_F(DefenceObjectsTest, SummonCreaturesAlternateTheirTwoPictures)
{
    Summon* summon = onStage(Summon::create(setting()));
    // The names have room for one digit after the 0, so this naming holds for creatures 1 to 9.
    for (int creature = 1; creature <= Summon::kCreatureCount; ++creature) {
        SCOPED_TRACE(creature);
        const std::string first = numbered("mon_0%d.png", creature);
        const std::string second = numbered("mon_0%db.png", creature);
        // This must also restart the alternation. The previous creature was left 0.5 s into its
        // loop, and the new one has to begin on its own first picture.
        summon->changeImage(creature);
        EXPECT_EQ(summon->getCreature(), creature);
        EXPECT_EQ(pictureOf(summon->getBody()), first);
        // The samples fall 6, 18 and 30 frames after the change, which shows the second picture
        // coming and the first one returning.
        stepFrames(6);  // 0.1 s
        EXPECT_EQ(pictureOf(summon->getBody()), first);
        stepFrames(12);  // 0.3 s
        EXPECT_EQ(pictureOf(summon->getBody()), second);
        stepFrames(12);  // 0.5 s
        EXPECT_EQ(pictureOf(summon->getBody()), first);
        EXPECT_EQ(summon->getBody()->getTextureRect().size.width, Summon::kFrameWidth);
        EXPECT_EQ(summon->getBody()->getTextureRect().size.height, Summon::kFrameHeight);
    }
}

// The draw decides creature, attribute, power and cry; seeds are tried until every creature
// has come up, each checked against the draw the generator gives for that seed.
TEST_F(DefenceObjectsTest, SummoningDrawsTheCreatureAndCriesAfterAPause)
{
    struct Expected {
        std::int32_t attribute;
        std::int32_t power;  // at summon level 3
        const char* cry;
    };
    // Indexed by creature - 1. Level 3 gives a power of 400, and the fourth creature has twice
    // that, 800.
    constexpr std::array<Expected, 4> kByCreature = {{
        {2, 400, "playEffect summon_01.wav"},
        {1, 400, "playEffect summon_02.wav"},
        {0, 400, "playEffect summon_03.wav"},
        {3, 800, "playEffect summon_04.wav"},
    }};
    setting().saveBattleToolsLevel(kToolSummon, 3);
    Summon* summon = onStage(Summon::create(setting()));

    std::set<int> seen;
    // The limit on seeds ends the search if some creature never comes up; the size check after the
    // loop then fails.
    for (long seed = 1; seed < 400 && seen.size() < kByCreature.size(); ++seed) {
        engine::Random::seed(seed);
        const float draw = engine::Random::nextFloat();
        // Each creature has a quarter of the range, and a limit belongs to the upper band: a draw
        // of exactly 0.25 gives creature 2.
        const int creature = draw < 0.25f ? 1 : draw < 0.5f ? 2 : draw < 0.75f ? 3 : 4;
        if (seen.count(creature) != 0) {
            continue;
        }
        seen.insert(creature);
        SCOPED_TRACE(creature);
        // Reading the draw above used up a number. Seeding again lets launchSummon meet the same
        // one, which holds only while the creature is the first thing it draws.
        engine::Random::seed(seed);
        // Taking the records empties them, so the checks below hear only this summoning.
        takeAudio();
        summon->launchSummon();
        const Expected& expected = kByCreature[creature - 1];
        EXPECT_EQ(summon->getCreature(), creature);
        EXPECT_EQ(summon->getAttribute(), expected.attribute);
        EXPECT_EQ(summon->getPower(), expected.power);
        EXPECT_EQ(pictureOf(summon->getBody()), numbered("mon_0%d.png", creature));
        EXPECT_FLOAT_EQ(summon->getSpeed(), 6.0f);

        stepFrames(30);  // 0.5 s
        EXPECT_TRUE(takeAudio().empty()) << "the cry waits 0.6 s";
        // This makes 40 frames, about 0.67 s and past the 0.6 s pause. It also lets the cry sound
        // before the next seed summons again, so none is left waiting.
        stepFrames(10);
        EXPECT_EQ(takeAudio(), std::vector<std::string>{expected.cry});
    }
    EXPECT_EQ(seen.size(), kByCreature.size());
}

TEST_F(DefenceObjectsTest, ANewSummoningDropsTheCryOfTheLastOne)
{
    setting().saveBattleToolsLevel(kToolSummon, 1);
    Summon* summon = onStage(Summon::create(setting()));
    summon->launchSummon();
    // After 20 frames, about 0.33 s, the first cry is still waiting when the second summoning
    // begins.
    stepFrames(20);
    summon->launchSummon();
    takeAudio();
    // A full second is long enough for both cries, so a count of 1 means that the first was
    // dropped and the second still came.
    stepFrames(60);
    EXPECT_EQ(takeAudio().size(), 1u);
}

TEST_F(DefenceObjectsTest, BallPiercesUntilTheHitPointsItPassesUseItUp)
{
    Bullet* ball = Bullet::create(setting());
    ball->changeImage(1);
    ball->launchBullet();
    EXPECT_FLOAT_EQ(ball->getSpeed(), 14.0f);

    // 400 against 150 then 300 hit points: the first takes all 400, the second the 250 left.
    EXPECT_EQ(ball->pierceMonster(150.0f), 400);
    // pierceMonster returns the power the ball had before the hit and then takes off the hit
    // points: 400 - 150 = 250.
    EXPECT_EQ(ball->getPower(), 250);
    EXPECT_EQ(ball->pierceMonster(300.0f), 250);
    // 250 - 300 leaves the ball below zero. Only "not above 0" is checked, as that is what marks a
    // spent ball.
    EXPECT_LE(ball->getPower(), 0) << "used up";

    // Firing again gives full power back.
    ball->launchBullet();
    EXPECT_EQ(ball->getPower(), 400);

    // Fractions of hit points truncate the rest towards zero.
    ball->changeImage(2);
    ball->launchBullet();
    // 1000 - 0.5 = 999.5 is cut to 999.
    EXPECT_EQ(ball->pierceMonster(0.5f), 1000);
    EXPECT_EQ(ball->getPower(), 999);
    EXPECT_EQ(ball->pierceMonster(999.5f), 999);
    // 999 - 999.5 = -0.5 is cut to 0, where rounding down would give -1.
    EXPECT_EQ(ball->getPower(), 0) << "a rest of -0.5 leaves nothing above 0";
}

TEST_F(DefenceObjectsTest, TrapIsLaidOnTheEightPositionsOfTheCorridor)
{
    Trap* trap = Trap::create(setting());
    for (int position = 0; position < Trap::kPositionCount; ++position) {
        SCOPED_TRACE(position);
        // Hidden again before each laying, so that the visibility check proves layAt itself shows
        // the trap.
        trap->setVisible(false);
        trap->layAt(position);
        EXPECT_TRUE(trap->isVisible());
        EXPECT_FLOAT_EQ(trap->getPositionX(), 320.0f);
        EXPECT_FLOAT_EQ(trap->getPositionY(), 120.0f + 80.0f * static_cast<float>(position));
    }
    // The loop follows kPositionCount, so it would pass with a different count too. This fixes the
    // last position at 120 + 80 * 7 = 680, which means eight positions.
    EXPECT_FLOAT_EQ(trap->getPositionY(), 680.0f);
}

TEST_F(DefenceObjectsTest, CannonShotRecoilsStandsAndHides)
{
    Cannon* cannon = onStage(Cannon::create(setting()));
    // Moved away from its door first, so that launchShot has to set the position itself.
    cannon->setPosition(0.0f, 0.0f);
    cannon->launchShot();

    // Starts above any height the cannon reaches, so the first frame replaces it.
    float lowest = 1000.0f;
    // 15 frames are 0.25 s, just past the 0.2 s recoil. The height is read after every frame
    // because the lowest point comes in the middle of the movement.
    for (int frame = 0; frame < 15; ++frame) {
        stepFrames(1);
        EXPECT_TRUE(cannon->isVisible());
        EXPECT_FLOAT_EQ(cannon->getPositionX(), 320.0f);
        lowest = std::min(lowest, cannon->getPositionY());
    }
    // The recoil goes 8 down from the resting height of 40. The small tolerance allows for a frame
    // that does not fall exactly on the turning point.
    EXPECT_NEAR(lowest, 32.0f, 0.01f);
    EXPECT_FLOAT_EQ(cannon->getPositionY(), 40.0f) << "back in the door after 0.2 s";
    // The cannon is still standing after 75 frames and gone after 87, so it must hide between 1.25
    // and 1.45 s after the shot.
    stepFrames(60);  // 1.25 s
    EXPECT_TRUE(cannon->isVisible());
    stepFrames(12);  // 1.45 s
    EXPECT_FALSE(cannon->isVisible());
}

}  // namespace
