// The tutorial window's step pictures and blinks, its tap layer, and the pointing hand's motion.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/daycycle/GameLayer.h"
#include "game/story/Fingertip.h"
#include "game/story/TutorialWindow.h"

namespace {

// Checks the guided day's window and pointing hand, first as single nodes placed straight into the
// scene, then through a started game's tutorial guide. A probe behind the window counts the taps
// that get past it, which shows when its tap layer covers the screen. Motion and blinks are timed
// by stepping whole frames, 60 to the second, so each check depends on the steps taken before it.
// The hand tests read the height of the inner picture, while the position tests drive the two
// hands of the game screen. Window, single hand and untouched game hands share the resting place
// below.
const engine::Vec2 kWindowPlace(320.0f, 488.0f);

class TutorialWindowTest : public gametest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        addProbe(-129, behind_);

        window_ = TutorialWindow::create();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
        // window.
        ASSERT_NE(window_, nullptr);
        window_->setPosition(kWindowPlace);
        scene().addChild(window_, 44);
    }

    std::string pictureName() const { return window_->getPicture()->getTexture()->getName(); }

    TutorialWindow* window_ = nullptr;  // owned by the scene
    int behind_ = 0;
};

TEST_F(TutorialWindowTest, StartsHiddenAtStepOneWithItsTapLayer)
{
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(window_->getStep(), 1);
    EXPECT_EQ(pictureName(), "tutorial_1.png");
    // This is the layer's own flag, true even while the window around it is hidden; the first tap
    // below still passes through.
    EXPECT_TRUE(window_->getTapLayer()->isVisible());

    tapAt(320.0f, 568.0f);
    EXPECT_EQ(behind_, 1) << "a hidden window takes no taps";
    window_->setVisible(true);
    // A point far from the window's place, so only a layer as large as the screen can catch it.
    // The count staying at 1 means the tap was swallowed.
    tapAt(20.0f, 1100.0f);
    EXPECT_EQ(behind_, 1) << "at step 1 the tap layer covers the screen";
}

struct StepCase {
    // A pointer to member lets one test body run every opener in the table.
    void (TutorialWindow::*open)();
    int step;
    const char* picture;
    // 12 frames are 0.2 s, 36 are 0.6 s and 120 are 2 s. The test steps blinkFrames - 3 frames, so
    // a value below 3 would ask for a negative count.
    int blinkFrames;  // hidden for this long at 60 frames a second
};

// gtest finds this through the argument's namespace and names a failing case by its step instead
// of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const StepCase& c)
{
    return out << "step " << c.step;
}

class TutorialStepTest : public TutorialWindowTest,
                         public ::testing::WithParamInterface<StepCase> {};

TEST_P(TutorialStepTest, OpensItsPictureAfterABlink)
{
    const StepCase& c = GetParam();
    // As the first tap leaves the window: shown, tap layer gone.
    window_->setVisible(true);
    window_->getTapLayer()->setVisible(false);

    (window_->*c.open)();
    EXPECT_EQ(window_->getStep(), c.step);
    EXPECT_EQ(pictureName(), c.picture);

    stepFrames(1);
    EXPECT_FALSE(window_->isVisible()) << "the blink hides the window first";
    // With the frame above, this makes blinkFrames - 2 in all, and the next call brings it to
    // blinkFrames + 3. For 12 the window must still be hidden at frame 10 and shown by frame 15,
    // which leaves room for rounding in the action timing.
    stepFrames(c.blinkFrames - 3);
    EXPECT_FALSE(window_->isVisible());
    stepFrames(5);
    EXPECT_TRUE(window_->isVisible());

    // The last step is 11 although 12 is the higher number: step 12 comes between 4 and 5, with
    // picture 4_1.
    const bool lastStep = c.step == 11;
    EXPECT_EQ(window_->getTapLayer()->isVisible(), lastStep);
    tapAt(20.0f, 20.0f);
    EXPECT_EQ(behind_, lastStep ? 0 : 1) << "only the last step's layer takes taps";
}

INSTANTIATE_TEST_SUITE_P(
    Chain, TutorialStepTest,
    ::testing::Values(StepCase{&TutorialWindow::openTutorial3, 3, "tutorial_3.png", 12},
                      StepCase{&TutorialWindow::openTutorial4, 4, "tutorial_4.png", 12},
                      StepCase{&TutorialWindow::openTutorial12, 12, "tutorial_4_1.png", 12},
                      StepCase{&TutorialWindow::openTutorial5, 5, "tutorial_5.png", 12},
                      StepCase{&TutorialWindow::openTutorial6, 6, "tutorial_6.png", 36},
                      StepCase{&TutorialWindow::openTutorial7, 7, "tutorial_7.png", 36},
                      StepCase{&TutorialWindow::openTutorial8, 8, "tutorial_8.png", 120},
                      StepCase{&TutorialWindow::openTutorial9, 9, "tutorial_9.png", 120},
                      StepCase{&TutorialWindow::openTutorial10, 10, "tutorial_10.png", 120},
                      StepCase{&TutorialWindow::openTutorial11, 11, "tutorial_11.png", 12}));

TEST_F(TutorialWindowTest, OpenWindowChangesOnlyThePicture)
{
    window_->openTutorial5();
    // Outlasts the 0.2 s blink of step 5, so a window hidden further down could only be
    // openWindow's doing.
    stepSeconds(0.5f);
    window_->openWindow(9);
    EXPECT_EQ(pictureName(), "tutorial_9.png");
    EXPECT_EQ(window_->getStep(), 5);
    stepFrames(1);
    EXPECT_TRUE(window_->isVisible()) << "no blink";
}

TEST_F(TutorialWindowTest, FirstTapLeadsOnToTheMainDoorOnce)
{
    std::vector<int> handPlaces;
    // Stands in for the guide that moves the hand: it only records the position numbers asked for,
    // in order.
    window_->setFingertipControl([&handPlaces](int position) { handPlaces.push_back(position); });
    window_->setVisible(true);
    forgetRecords();

    tapAt(320.0f, 568.0f);
    EXPECT_EQ(window_->getStep(), 2);
    EXPECT_EQ(pictureName(), "tutorial_2.png");
    EXPECT_FALSE(window_->getTapLayer()->isVisible());
    EXPECT_EQ(handPlaces, std::vector<int>{2});
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_1.wav"});
    EXPECT_EQ(behind_, 0);
    stepFrames(1);
    EXPECT_FALSE(window_->isVisible()) << "the new picture comes after a blink";
    stepSeconds(0.25f);
    EXPECT_TRUE(window_->isVisible());

    // The layer has gone: the next tap reaches the screen and the step stays.
    tapAt(320.0f, 568.0f);
    EXPECT_EQ(behind_, 1);
    // Called directly, past the hidden layer, to show that the method itself ignores a call at
    // step 2: no step, hand move or sound follows.
    window_->tapEntire();
    EXPECT_EQ(window_->getStep(), 2);
    EXPECT_EQ(handPlaces, std::vector<int>{2});
    EXPECT_TRUE(takeAudio().empty());
}

class FingertipTest : public gametest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        hand_ = Fingertip::create();
        ASSERT_NE(hand_, nullptr);
        hand_->setPosition(kWindowPlace);
        scene().addChild(hand_, 44);
    }

    // Steps on to `seconds` after the hand joined the scene and reads the picture's height.
    float heightAt(float seconds)
    {
        // Adding 0.5 rounds to the nearest frame: 0.785 s is 47.1 frames and becomes 47.
        const int target = static_cast<int>(seconds * 60.0f + 0.5f);
        // Only the difference is stepped, so calls must go forward in time: 0.25 s then 0.65 s
        // runs 15 frames, then 24 more.
        stepFrames(target - frames_);
        frames_ = target;
        EXPECT_EQ(hand_->getHand()->getPositionX(), 0.0f);
        return hand_->getHand()->getPositionY();
    }

    Fingertip* hand_ = nullptr;  // owned by the scene
    int frames_ = 0;
};

// One round lasts 0.5 + 0.15 + 0.135 + 0.15 + 0.135 = 1.07 s; the peaks are one frame wide, so
// a frame's worth of travel (30 / 9 points) is allowed there.
TEST_F(FingertipTest, TapsTwiceAfterEveryPauseForever)
{
    EXPECT_FALSE(hand_->isVisible());
    constexpr float kFrameTravel = 3.5f;
    // Times are counted in rounds of 1.07 s: 1.72 is 1.07 + 0.65, the first peak of round two, and
    // 4.93 is 4 x 1.07 + 0.65, the first peak of round five. Samples inside a pause allow no
    // tolerance, since the picture must rest at exactly 0.
    const struct {
        float seconds;
        float height;
        float tolerance;
    } samples[] = {
        {0.25f, 0.0f, 0.0f},           {0.65f, 30.0f, kFrameTravel}, {0.785f, 0.0f, kFrameTravel},
        {0.935f, 30.0f, kFrameTravel}, {1.07f, 0.0f, kFrameTravel},  {1.32f, 0.0f, 0.0f},
        {1.72f, 30.0f, kFrameTravel},  {2.14f, 0.0f, kFrameTravel},  {4.5f, 0.0f, 0.0f},
        {4.93f, 30.0f, kFrameTravel},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(s.seconds);
        EXPECT_NEAR(heightAt(s.seconds), s.height, s.tolerance);
    }
}

TEST_F(FingertipTest, KeepsTappingWhenTheHandsOwnActionsStop)
{
    // Placing a hand stops the hand node's actions; the tapping picture is not one of them.
    hand_->stopAllActions();
    // The turn is on the outer node, so the picture's height within it reads the same as for an
    // upright hand.
    hand_->setRotation(270.0f);
    EXPECT_NEAR(heightAt(0.65f), 30.0f, 3.5f);
    EXPECT_NEAR(heightAt(0.785f), 0.0f, 3.5f);
}

}  // namespace

struct HandCase {
    // The number given to fingertipControl, which is not the tutorial step: 11 here is the battle.
    int position;
    engine::Vec2 at;
    float rotation;
    float delay;
};

std::ostream& operator<<(std::ostream& out, const HandCase& c)
{
    return out << "position " << c.position;
}

class PointingHandTest : public gametest::GameFixture,
                         public ::testing::WithParamInterface<HandCase> {};

// From a hand left showing elsewhere, turned: it moves at once and shows again after the delay;
// the second hand comes only for the battle.
TEST_P(PointingHandTest, PlacesTurnsAndShowsAfterTheDelay)
{
    const HandCase& c = GetParam();
    GameLayer& layer = startGame();
    Fingertip* hand1 = layer.screen().fingertips.at(0);
    Fingertip* hand2 = layer.screen().fingertips.at(1);
    // No case expects 90, so the cases that expect 0 prove that the turn is set back and not
    // merely left alone.
    hand1->setRotation(90.0f);
    layer.tutorialGuide().fingertipControl(c.position);
    EXPECT_EQ(hand1->getPosition(), c.at);
    EXPECT_EQ(hand1->getRotation(), c.rotation);
    // Looks 0.1 s before and 0.1 s after the delay: for position 7, hidden at 1.9 s and shown at
    // 2.1 s.
    stepSeconds(c.delay - 0.1f);
    EXPECT_FALSE(hand1->isVisible());
    stepSeconds(0.2f);
    EXPECT_TRUE(hand1->isVisible());

    const bool battle = c.position == 11;
    EXPECT_EQ(hand2->isVisible(), battle);
    // Outside the battle the second hand must stay untouched: hidden, unturned and at its first
    // place.
    EXPECT_EQ(hand2->getPosition(), battle ? engine::Vec2(450.0f, 270.0f) : kWindowPlace);
    EXPECT_EQ(hand2->getRotation(), battle ? 180.0f : 0.0f);
}

// Position 2 is missing because it keeps the hand's turn; the edge test below covers it. Positions
// 7 and 9 share a place and differ only in the delay.
INSTANTIATE_TEST_SUITE_P(Positions, PointingHandTest,
                         ::testing::Values(HandCase{3, {180.0f, 370.0f}, 270.0f, 1.0f},
                                           HandCase{4, {120.0f, 795.0f}, 0.0f, 1.0f},
                                           HandCase{5, {305.0f, 905.0f}, 270.0f, 1.0f},
                                           HandCase{6, {310.0f, 720.0f}, 0.0f, 1.0f},
                                           HandCase{7, {310.0f, 800.0f}, 0.0f, 2.0f},
                                           HandCase{8, {160.0f, 370.0f}, 270.0f, 1.0f},
                                           HandCase{9, {310.0f, 800.0f}, 0.0f, 1.0f},
                                           HandCase{10, {160.0f, 370.0f}, 270.0f, 1.0f},
                                           HandCase{11, {320.0f, 370.0f}, 270.0f, 1.0f},
                                           HandCase{12, {470.0f, 640.0f}, 0.0f, 1.0f},
                                           HandCase{13, {210.0f, 340.0f}, 0.0f, 1.0f}));

class PointingHandEdgeTest : public gametest::GameFixture {};

TEST_F(PointingHandEdgeTest, TheMainDoorKeepsTheTurnAndOtherNumbersDoNothing)
{
    GameLayer& layer = startGame();
    Fingertip* hand = layer.screen().fingertips.at(0);
    // Both sides of the accepted range 2 to 13, with zero and a negative number.
    for (int position : {0, 1, 14, -3}) {
        layer.tutorialGuide().fingertipControl(position);
    }
    // Longer than the longest delay, 2 s, so a hand that was wrongly scheduled would have shown by
    // now.
    stepSeconds(2.5f);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), kWindowPlace);

    hand->setRotation(90.0f);
    layer.tutorialGuide().fingertipControl(2);
    EXPECT_EQ(hand->getPosition(), engine::Vec2(310.0f, 728.0f));
    EXPECT_EQ(hand->getRotation(), 90.0f);
    stepSeconds(1.1f);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_FALSE(layer.screen().fingertips.at(1)->isVisible());
}
