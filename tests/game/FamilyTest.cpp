// The innkeeper's family: the picture of every pose, the animated poses and which poses stop a
// running animation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "game/inn/Owner.h"
#include "game/inn/Son.h"
#include "game/inn/Wife.h"

namespace {

// Tests the figures by the file name of the picture their sprite shows after a given number of
// steps.
class FamilyTest : public CharacterFixture {
protected:
    // The picture every 0.4 s, sampled in the middle of each frame.
    static std::vector<std::string> picturesEveryFrame(const FamilyFigure* figure, int count)
    {
        std::vector<std::string> pictures;
        // Twelve steps of 1/60 s are 0.2 s, half a frame; each further 24 steps reach the middle
        // of the next one. Four samples therefore fall at steps 12, 36, 60 and 84, and the call
        // returns at step 108, with the animation still in mid-frame.
        steps(12);
        for (int i = 0; i < count; ++i) {
            pictures.push_back(pictureOf(figure->getSprite()));
            steps(24);
        }
        return pictures;
    }
};

TEST_F(FamilyTest, EachFigureStartsOnItsFirstPictureCentred)
{
    struct Case {
        FamilyFigure* figure;
        const char* picture;
    };
    const Case cases[] = {
        {onStage(Owner::create()), "owner_01.png"},
        {onStage(Wife::create()), "p_wife_1.png"},
        {onStage(Son::create()), "p_son_1.png"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.picture);
        // The sprite is the figure's only child, so nothing else is drawn over or under it.
        ASSERT_EQ(k.figure->getChildrenCount(), 1u);
        EXPECT_EQ(k.figure->getChildren().front().get(), k.figure->getSprite());
        EXPECT_EQ(k.figure->getSprite()->getZOrder(), 0);
        EXPECT_EQ(k.figure->getSprite()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(pictureOf(k.figure->getSprite()), k.picture);
    }
}

TEST_F(FamilyTest, StandingPosesShowTheirPicture)
{
    Owner* owner = onStage(Owner::create());
    Wife* wife = onStage(Wife::create());
    Son* son = onStage(Son::create());
    struct Case {
        const char* name;
        std::function<void()> pose;
        FamilyFigure* figure;
        const char* picture;
    };
    // Within each figure's rows the starting picture comes last, after a pose that shows another
    // one. A stand that did nothing would therefore fail instead of passing on the picture from
    // creation.
    const Case cases[] = {
        {"owner front", [&] { owner->frontStand(); }, owner, "p_owner_3.png"},
        {"owner rear", [&] { owner->rearStand(); }, owner, "p_owner_4.png"},
        {"owner left", [&] { owner->leftStand(); }, owner, "owner_01.png"},
        {"wife rear", [&] { wife->rearStand(); }, wife, "p_wife_2.png"},
        {"wife front", [&] { wife->frontStand(); }, wife, "p_wife_1.png"},
        {"son awakened", [&] { son->arousalRearStand(); }, son, "p_son_4.png"},
        {"son front", [&] { son->frontStand(); }, son, "p_son_1.png"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.pose();
        EXPECT_EQ(pictureOf(k.figure->getSprite()), k.picture);
        EXPECT_EQ(k.figure->getSprite()->getContentSize(), engine::Size(80, 80));
    }
}

TEST_F(FamilyTest, SonsWalksLoopTwoPicturesAndAnyPoseStopsThem)
{
    Son* son = onStage(Son::create());
    son->rearWalk();
    EXPECT_EQ(picturesEveryFrame(son, 4), (std::vector<std::string>{"p_son_2.png", "p_son_3.png",
                                                                    "p_son_2.png", "p_son_3.png"}));
    // The frames are whole 80 x 80 pictures, not cut-outs of a larger sheet, so the rectangle
    // starts at (0, 0).
    EXPECT_EQ(son->getSprite()->getTextureRect(), engine::Rect(0, 0, 80, 80));

    // Called while the first walk is still running, in the middle of a frame. The new walk has to
    // replace it and begin on its own first picture, or the samples would mix the two pairs.
    son->arousalRearWalk();
    EXPECT_EQ(picturesEveryFrame(son, 3),
              (std::vector<std::string>{"p_son_4.png", "p_son_5.png", "p_son_4.png"}));

    // Three samples cover more than two frame changes, so a walk that was still running would
    // bring back p_son_4 or p_son_5.
    son->frontStand();
    EXPECT_EQ(picturesEveryFrame(son, 3),
              (std::vector<std::string>{"p_son_1.png", "p_son_1.png", "p_son_1.png"}));
}

TEST_F(FamilyTest, WifeSummonsOnceAndStaysOnTheLastPicture)
{
    Wife* wife = onStage(Wife::create());
    wife->launchSummon();
    // The summon has two pictures and does not loop: the change comes at 0.4 s, and the later
    // samples find the second picture still in place.
    EXPECT_EQ(
        picturesEveryFrame(wife, 4),
        (std::vector<std::string>{"p_wife_2.png", "p_wife_3.png", "p_wife_3.png", "p_wife_3.png"}));
    wife->frontStand();
    // A full second passes after the stand, long enough to show that the finished summon no longer
    // changes the picture.
    steps(60);
    EXPECT_EQ(pictureOf(wife->getSprite()), "p_wife_1.png");
}

// The wife's and the innkeeper's poses only swap the picture: a summon in progress plays on.
TEST_F(FamilyTest, WifesStandDoesNotCutTheSummonShort)
{
    Wife* wife = onStage(Wife::create());
    wife->launchSummon();
    // Six steps are 0.1 s, well inside the summon's first frame.
    steps(6);
    wife->frontStand();
    EXPECT_EQ(pictureOf(wife->getSprite()), "p_wife_1.png");
    // Now 30 steps, or 0.5 s, into the summon. Its frame change at 0.4 s has overwritten the
    // standing picture, so a caller who wants the stand to last must wait for the summon to end.
    steps(24);
    EXPECT_EQ(pictureOf(wife->getSprite()), "p_wife_3.png");
}

}  // namespace
