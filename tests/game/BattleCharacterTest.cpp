// The adventurer figure: which cell of which sheet every pose shows, the facing, the timing of
// walks and attacks, re-dressing and the level-up marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "game/battle/BattleCharacter.h"
#include "game/daycycle/GameLayer.h"

namespace {

using Pose = void (BattleCharacter::*)();

struct PoseCase {
    const char* name;
    Pose pose;
    int frame;      // the cell shown at once
    bool mirrored;  // x scale -1
};

// Left and right share their cells, the right pose being the left one mirrored. Front and rear
// poses have cells of their own and are not mirrored.
const PoseCase kPoses[] = {
    {"leftStand", &BattleCharacter::leftStand, 1, false},
    {"rightStand", &BattleCharacter::rightStand, 1, true},
    {"frontStand", &BattleCharacter::frontStand, 3, false},
    {"rearStand", &BattleCharacter::rearStand, 5, false},
    {"leftWalk", &BattleCharacter::leftWalk, 0, false},
    {"rightWalk", &BattleCharacter::rightWalk, 0, true},
    {"frontWalk", &BattleCharacter::frontWalk, 3, false},
    {"rearWalk", &BattleCharacter::rearWalk, 5, false},
    {"leftAttack", &BattleCharacter::leftAttack, 2, false},
    {"rightAttack", &BattleCharacter::rightAttack, 2, true},
    {"leftAttackLoop", &BattleCharacter::leftAttackLoop, 2, false},
    {"rightAttackLoop", &BattleCharacter::rightAttackLoop, 2, true},
};

struct KindCase {
    int kind;
    const char* sheet;
    // Top edge of the kind's row in pixels, 100 per row. Kind 7 lies at 700 in the first sheet;
    // the second starts over, so kind 22 lies at 100 and kind 25 at 400.
    int rowY;
};

// Kinds from both sheets, the first and last rows of each.
const KindCase kKinds[] = {
    {0, "unit.png", 0},      {7, "unit.png", 700},    {19, "unit.png", 1900},
    {22, "unit_2.png", 100}, {25, "unit_2.png", 400},
};

// Adds to the shared fixture a way to read which cell is showing, so that animations can be
// checked as lists of frame numbers.
class BattleCharacterTest : public CharacterFixture {
protected:
    BattleCharacter* figure(int kind, int level = 1)
    {
        return onStage(BattleCharacter::create(kind, level, setting()));
    }

    // The cell the body shows, as (column, row) of 140 x 100 cells.
    static engine::Rect shown(const BattleCharacter* c) { return c->getBody()->getTextureRect(); }
    static int shownFrame(const BattleCharacter* c)
    {
        // The left edge divided by the cell width gives the column: x 280 with 140-pixel cells is
        // frame 2.
        return static_cast<int>(shown(c).origin.x) / BattleCharacter::kCellWidth;
    }
    // The first step after a pose starts its clock; these sample mid-frame.
    static std::vector<int> framesEveryFifth(BattleCharacter* c, int count)
    {
        std::vector<int> frames;
        // A frame lasts 12 steps. Starting at step 6 and going on by 12 samples at 6, 18, 30 and
        // so on, well away from the changes near 12 and 24.
        steps(6);
        for (int i = 0; i < count; ++i) {
            frames.push_back(shownFrame(c));
            steps(12);
        }
        return frames;
    }
};

TEST_F(BattleCharacterTest, EveryPoseCutsItsCellFromTheKindsRow)
{
    // Set before any pose is taken, because the sheet can depend on the game status, as it does
    // for the princess.
    setting().setGameStatus(kStatusBattle);
    for (const KindCase& k : kKinds) {
        BattleCharacter* c = figure(k.kind);
        // The poses follow each other on one figure without a reset, so each must also undo the
        // mirroring of the one before.
        for (const PoseCase& p : kPoses) {
            SCOPED_TRACE(std::string(p.name) + " of kind " + std::to_string(k.kind));
            (c->*p.pose)();
            EXPECT_EQ(pictureOf(c->getBody()), k.sheet);
            // For kind 7 in leftAttack the cell starts at x 140 * 2 = 280 and y 700.
            EXPECT_EQ(shown(c),
                      engine::Rect(140.0f * p.frame, static_cast<float>(k.rowY), 140, 100));
            // The mirroring sits on the figure, not on the body, so everything attached to the
            // figure is turned with it.
            EXPECT_EQ(c->getScaleX(), p.mirrored ? -1.0f : 1.0f);
            EXPECT_EQ(c->getBody()->getContentSize(), engine::Size(140, 100));
        }
    }
}

TEST_F(BattleCharacterTest, StartsFacingRightOnItsSideStand)
{
    BattleCharacter* c = figure(3, 2);
    EXPECT_TRUE(c->isFacingRight());
    // The unmirrored cells face left, so facing right means a scale of -1.
    EXPECT_EQ(c->getScaleX(), -1.0f);
    // Frame 1 of row 3: x 140, y 300.
    EXPECT_EQ(shown(c), engine::Rect(140, 300, 140, 100));
    EXPECT_FALSE(c->isAttacking());
    EXPECT_FALSE(c->isInBattle());
    EXPECT_EQ(c->getPowerUpCost(), 1);
    // The anchor is 90 pixels into the 140-pixel cell, to the right of its middle at 70.
    EXPECT_FLOAT_EQ(c->getBody()->getAnchorPoint().x, 90.0f / 140.0f);
    EXPECT_FLOAT_EQ(c->getBody()->getAnchorPoint().y, 0.5f);
    EXPECT_FALSE(c->getLevelUpMarker()->isVisible());
}

// The first princess is dressed as the first hero everywhere but in the battle.
TEST_F(BattleCharacterTest, PrincessLooksLikeUnitZeroOutsideTheBattle)
{
    struct Case {
        int status;
        const char* sheet;
    };
    const Case cases[] = {
        {kStatusReception, "unit.png"},    {kStatusBattlePaused, "unit.png"},
        {kStatusBreakfast, "unit.png"},    {kStatusBattle, "unit_2.png"},
        {kStatusBattleOver, "unit_2.png"},
    };
    // A single princess goes through all the statuses, so the sheet has to be chosen anew at each
    // pose and not once at creation.
    BattleCharacter* princess = figure(21);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.status);
        // The status must change before the pose, since the pose is what picks the cell.
        setting().setGameStatus(k.status);
        princess->leftWalk();
        EXPECT_EQ(pictureOf(princess->getBody()), k.sheet);
        // The cell is the same in both sheets, row 0 and frame 0, so only the picture name checked
        // above tells the two looks apart.
        EXPECT_EQ(shown(princess), engine::Rect(0, 0, 140, 100));
    }
}

TEST_F(BattleCharacterTest, WalksLoopTwoFramesFiveTimesASecond)
{
    struct Case {
        const char* name;
        Pose pose;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {"leftWalk", &BattleCharacter::leftWalk, {0, 1, 0, 1}},
        {"rightWalk", &BattleCharacter::rightWalk, {0, 1, 0, 1}},
        {"frontWalk", &BattleCharacter::frontWalk, {3, 4, 3, 4}},
        {"rearWalk", &BattleCharacter::rearWalk, {5, 6, 5, 6}},
    };
    // The same figure takes each walk in turn; every expected list begins with the walk's first
    // frame, so a new pose must start its animation from the beginning.
    BattleCharacter* c = figure(4);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        (c->*k.pose)();
        EXPECT_EQ(framesEveryFifth(c, 4), k.frames);
    }
}

TEST_F(BattleCharacterTest, StandsHoldOneFrameUnlessPoweredUp)
{
    BattleCharacter* c = figure(2);
    // A walk is started first, so that the stand has a running animation to replace.
    c->leftWalk();
    steps(3);
    c->leftStand();
    EXPECT_EQ(framesEveryFifth(c, 3), (std::vector<int>{1, 1, 1}));

    c->setPoweredUp(true);
    c->rightStand();
    // Powered up, the side stand alternates between its normal frame 1 and the glow frame 8.
    EXPECT_EQ(framesEveryFifth(c, 4), (std::vector<int>{1, 8, 1, 8}));
    // Only the side stand glows.
    c->frontStand();
    // The power is still on here; a glowing front stand would show 8 in the second sample.
    EXPECT_EQ(framesEveryFifth(c, 2), (std::vector<int>{3, 3}));
    c->rearStand();
    EXPECT_EQ(framesEveryFifth(c, 2), (std::vector<int>{5, 5}));
}

TEST_F(BattleCharacterTest, AttackPlaysOnceThenStandsFacingTheSameWay)
{
    struct Case {
        bool poweredUp;
        Pose attack;
        bool right;
        // The last case reads 2, 8, 8 for the attack and then 1, 8 for the glowing stand. Without
        // power the stand shows the same frame 1 as the end of the attack, so there isAttacking()
        // tells them apart.
        std::vector<int> frames;  // three attack frames, then the stand
    };
    const Case cases[] = {
        {false, &BattleCharacter::leftAttack, false, {2, 1, 1, 1, 1}},
        {false, &BattleCharacter::rightAttack, true, {2, 1, 1, 1, 1}},
        {true, &BattleCharacter::leftAttack, false, {2, 8, 8, 1, 8}},
    };
    BattleCharacter* c = figure(0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.right ? "right" : "left");
        c->setPoweredUp(k.poweredUp);
        (c->*k.attack)();
        EXPECT_TRUE(c->isAttacking());
        // The three frames last 36 steps. Samples fall at steps 6, 18 and 30, and the loop leaves
        // at step 42, when the attack is over and the stand is in its first frame.
        steps(6);
        std::vector<int> frames;
        for (int i = 0; i < 3; ++i) {
            frames.push_back(shownFrame(c));
            EXPECT_TRUE(c->isAttacking());
            steps(12);
        }
        EXPECT_FALSE(c->isAttacking());
        frames.push_back(shownFrame(c));
        // Step 54 lies in the second frame of the stand, where a powered-up figure shows 8.
        steps(12);
        frames.push_back(shownFrame(c));
        EXPECT_EQ(frames, k.frames);
        // The stand that follows by itself must take over the side of the attack.
        EXPECT_EQ(c->isFacingRight(), k.right);
        EXPECT_EQ(c->getScaleX(), k.right ? -1.0f : 1.0f);
    }
}

TEST_F(BattleCharacterTest, AttackLoopNeverEndsUntilAStand)
{
    BattleCharacter* c = figure(16);
    c->rightAttackLoop();
    // Seven samples cover two full rounds of the three frames and the start of a third, where a
    // single attack would have gone over to its stand.
    EXPECT_EQ(framesEveryFifth(c, 7), (std::vector<int>{2, 1, 1, 2, 1, 1, 2}));
    EXPECT_TRUE(c->isAttacking());
    c->rightStand();
    // A stand is also what clears the attacking flag, as the loop has no end of its own to do it.
    EXPECT_FALSE(c->isAttacking());
    EXPECT_EQ(framesEveryFifth(c, 3), (std::vector<int>{1, 1, 1}));
}

// A pose replaces the running picture, so an interrupted attack never stands up later.
TEST_F(BattleCharacterTest, APoseStopsTheAttackInProgress)
{
    BattleCharacter* c = figure(0);
    c->leftAttack();
    // Ten steps in, the attack is still in its first frame of 12 steps.
    steps(10);
    c->rearWalk();
    // The last sample comes 54 steps after the walk began, long after the attack's 36 steps would
    // have run out. A leftover stand would show frame 1 here.
    EXPECT_EQ(framesEveryFifth(c, 5), (std::vector<int>{5, 6, 5, 6, 5}));
}

TEST_F(BattleCharacterTest, FrontAndRearPosesKeepTheRecordedFacing)
{
    BattleCharacter* c = figure(1);
    c->rightWalk();
    c->rearWalk();
    // The scale goes back to 1 although the recorded facing stays right, so the scale cannot be
    // used to tell the facing outside the side poses.
    EXPECT_EQ(c->getScaleX(), 1.0f);
    EXPECT_TRUE(c->isFacingRight());
    c->rightAttack();
    c->frontStand();
    EXPECT_TRUE(c->isFacingRight());
}

TEST_F(BattleCharacterTest, RedressingTakesEveryNumberFromTheNewKind)
{
    // A water mage made a warrior loses its magic and its reach.
    BattleCharacter* c = figure(10, 2);
    EXPECT_TRUE(c->isRanged());
    EXPECT_EQ(c->getMagicKind(), 1);
    // The figure is changed in place: the same object must answer with the new kind's values, with
    // none left from the mage.
    c->changeCharacter(2, 3);
    EXPECT_EQ(c->getKind(), 2);
    EXPECT_EQ(c->getLevel(), 3);
    EXPECT_FALSE(c->isRanged());
    EXPECT_EQ(c->getMagicKind(), 3);
    EXPECT_EQ(c->getAttackInterval(), 204);
    // The power belongs to kind 2 at level 3, the pair given to changeCharacter, not to the level
    // 2 the figure was created with.
    EXPECT_EQ(c->getAttackPower(), 72);

    struct Case {
        int kind;
        int level;
        int power;
        int magic;
        bool ranged;
        int interval;
    };
    // The cases run on one figure in this order, and ranged goes from false to true and back, so a
    // value kept from the previous kind would be caught.
    const Case cases[] = {
        {5, 4, 66, 3, false, 102},  // placed warrior: by tool level alone
        {12, 5, 96, 3, true, 102},  // placed magician
        {12, 9, 12, 3, true, 102},  // a level the tools never reach
        {24, 2, 27, 5, true, 102},  // the sage's ice
        {7, 3, 3, 4, false, 204},   // weakening
        {16, 8, 0, 3, false, 300},  // support
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        c->changeCharacter(k.kind, k.level);
        EXPECT_EQ(c->getAttackPower(), k.power);
        EXPECT_EQ(c->getMagicKind(), k.magic);
        EXPECT_EQ(c->isRanged(), k.ranged);
        EXPECT_EQ(c->getAttackInterval(), k.interval);
    }
}

TEST_F(BattleCharacterTest, RedressedPictureShowsFromTheNextPose)
{
    BattleCharacter* c = figure(0);
    c->changeCharacter(13, 1);
    // Still the stand of kind 0, in row 0: changing the kind alters the numbers but does not
    // redraw the body.
    EXPECT_EQ(shown(c), engine::Rect(140, 0, 140, 100));
    c->leftStand();
    // The new pose reads the new kind: 13 * 100 = 1300.
    EXPECT_EQ(shown(c), engine::Rect(140, 1300, 140, 100));
}

TEST_F(BattleCharacterTest, LevelUpMarkerRisesThenHides)
{
    BattleCharacter* c = figure(0);
    c->levelUp();
    // This step only starts the marker's clock, so it is seen near its starting height of 24.
    steps(1);
    EXPECT_TRUE(c->getLevelUpMarker()->isVisible());
    EXPECT_NEAR(c->getLevelUpMarker()->getPositionY(), 24.0f, 1.0f);
    seconds(0.4);
    // By 0.4 seconds the rise of 24 is complete, from 24 to 48, and the marker stays at that
    // height.
    EXPECT_FLOAT_EQ(c->getLevelUpMarker()->getPositionY(), 48.0f);
    EXPECT_FLOAT_EQ(c->getLevelUpMarker()->getPositionX(), 0.0f);
    // The two waits close in on the moment of hiding: visible about 1.15 seconds after the start,
    // hidden about 1.25 seconds after it.
    seconds(0.75);
    EXPECT_TRUE(c->getLevelUpMarker()->isVisible());
    seconds(0.1);
    EXPECT_FALSE(c->getLevelUpMarker()->isVisible());
}

TEST_F(BattleCharacterTest, LevelUpMarkerCyclesItsThreePictures)
{
    BattleCharacter* c = figure(0);
    c->levelUp();
    std::vector<std::string> pictures;
    steps(6);
    // The fourth sample is there to show the cycle starting over with the first picture.
    for (int i = 0; i < 4; ++i) {
        pictures.push_back(pictureOf(c->getLevelUpMarker()));
        steps(12);
    }
    EXPECT_EQ(pictures,
              (std::vector<std::string>{"lvip_a.png", "lvip_b.png", "lvip_c.png", "lvip_a.png"}));
}

TEST_F(BattleCharacterTest, MirroredFigureShowsItsMarkerUnmirrored)
{
    BattleCharacter* c = figure(0);
    // The left stand sits among the right-hand poses, so the marker has to follow a change of side
    // in both directions.
    for (Pose pose : {&BattleCharacter::rightStand, &BattleCharacter::leftStand,
                      &BattleCharacter::rightWalk, &BattleCharacter::rightAttack}) {
        (c->*pose)();
        const engine::AffineTransform marker = c->getLevelUpMarker()->getNodeToWorldTransform();
        const engine::AffineTransform body = c->getBody()->getNodeToWorldTransform();
        // The entry `a` of the world transform carries the horizontal scale. It must stay positive
        // even when the figure is at -1, so the marker has to cancel its parent's mirroring.
        EXPECT_GT(marker.a, 0.0f);
        // The body does take the mirroring, which shows that the figure really was turned when the
        // marker was checked.
        EXPECT_EQ(body.a < 0.0f, c->isFacingRight());
    }
}

// Every cell of every kind lies inside its generated sheet.
TEST_F(BattleCharacterTest, EveryCellLiesInsideItsSheet)
{
    // Both values are tried because a kind may use another sheet in battle, as kind 21 does.
    for (bool battle : {false, true}) {
        for (int kind = 0; kind < 26; ++kind) {
            const BattleCharacter::SheetRow at = BattleCharacter::sheetRow(kind, battle);
            engine::Texture2D* sheet = engine::TextureCache::sharedInstance().addImage(at.file);
            // Fatal, because the sheet is dereferenced below; the message names the file that
            // could not be loaded.
            ASSERT_NE(sheet, nullptr) << at.file;
            // Only the glow frame is tried in each row: cells further left end earlier, so they
            // fit if this one does.
            const engine::Rect cell =
                BattleCharacter::cellRect(kind, BattleCharacter::kFrameGlow, battle);
            EXPECT_LE(cell.origin.x + cell.size.width, sheet->getPixelWidth()) << kind;
            // The lower edge is the row plus 100, so the sheet has to be tall enough for the last
            // kind placed in it.
            EXPECT_LE(cell.origin.y + cell.size.height, sheet->getPixelHeight()) << kind;
            EXPECT_GE(cell.origin.y, 0.0f) << kind;
        }
    }
}

}  // namespace
