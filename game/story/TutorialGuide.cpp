// Where the pointing hands stand at each numbered position of the guided first day.
#include "game/story/TutorialGuide.h"

#include "engine/action/Actions.h"
#include "game/host/AdViewManager.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/story/Fingertip.h"
#include "game/story/TutorialWindow.h"
#include "game/ui/GoldWindow.h"

namespace {

// Where a numbered hand position puts a hand, in main-layer space; rotation in degrees.
struct HandPlace {
    engine::Vec2 at;
    bool turned;  // the first place keeps the hand as it was made
    float rotation;
    float delay;  // seconds until the placed hand shows
};

struct HandPosition {
    int position;
    HandPlace hand1;
};

constexpr HandPosition kHandPositions[] = {
    {2, {{310.0f, 728.0f}, false, 0.0f, 1.0f}},    // the main door
    {3, {{180.0f, 370.0f}, true, 270.0f, 1.0f}},   // the door of room 3
    {4, {{120.0f, 795.0f}, true, 0.0f, 1.0f}},     // the price button in room 3's view
    {5, {{305.0f, 905.0f}, true, 270.0f, 1.0f}},   // the price choice
    {6, {{310.0f, 720.0f}, true, 0.0f, 1.0f}},     // the exit of room 3's view
    {7, {{310.0f, 800.0f}, true, 0.0f, 2.0f}},     // the open button
    {8, {{160.0f, 370.0f}, true, 270.0f, 1.0f}},   // room 3 for the arriving party
    {9, {{310.0f, 800.0f}, true, 0.0f, 1.0f}},     // the close button
    {10, {{160.0f, 370.0f}, true, 270.0f, 1.0f}},  // room 3's chip item
    {11, {{320.0f, 370.0f}, true, 270.0f, 1.0f}},  // the battle, with hand 2 below
    {12, {{470.0f, 640.0f}, true, 0.0f, 1.0f}},    // the sofa
    {13, {{210.0f, 340.0f}, true, 0.0f, 1.0f}},    // the sofa's upgrade button
};
// Only the battle's position shows the second hand as well.
constexpr int kBothHandsPosition = 11;
constexpr HandPlace kHand2InBattle = {{450.0f, 270.0f}, true, 180.0f, 1.0f};

// The campaign the guided day hands over to, and the furniture it lent.
constexpr std::int32_t kFirstDay = 1;
constexpr std::int32_t kFirstChapter = 1;
constexpr int kTutorialRoom = 2;
constexpr int kSofaSlot = 1;
constexpr std::int32_t kBareGrade = 0;

// The curtain over the end of the guided day.
constexpr float kCurtainFadeIn = 0.2f;
constexpr float kCurtainHold = 0.4f;
constexpr float kSleepSeconds = 3.0f;
constexpr float kCurtainFadeOut = 1.2f;

void placeHand(Fingertip* hand, const HandPlace& place)
{
    hand->stopAllActions();
    hand->setPosition(place.at);
    if (place.turned) {
        hand->setRotation(place.rotation);
    }
    hand->runAction(
        engine::Sequence::create(engine::DelayTime::create(place.delay), engine::Show::create()));
}

}  // namespace

int TutorialGuide::getTutorialStep() const
{
    return screen_.tutorialWindow->getStep();
}

void TutorialGuide::hideTutorialWindow()
{
    screen_.tutorialWindow->setVisible(false);
}

void TutorialGuide::hideFingertip()
{
    screen_.fingertips[0]->stopAllActions();
    screen_.fingertips[0]->setVisible(false);
}

void TutorialGuide::fingertipControl(int position)
{
    for (const HandPosition& p : kHandPositions) {
        if (p.position != position) {
            continue;
        }
        placeHand(screen_.fingertips[0].get(), p.hand1);
        if (position == kBothHandsPosition) {
            placeHand(screen_.fingertips[1].get(), kHand2InBattle);
        }
        return;
    }
}

void TutorialGuide::openTutorial4()
{
    screen_.tutorialWindow->openTutorial4();
}

void TutorialGuide::openTutorial5()
{
    screen_.tutorialWindow->openTutorial5();
}

void TutorialGuide::openTutorial6()
{
    screen_.tutorialWindow->openTutorial6();
}

void TutorialGuide::openTutorial12()
{
    screen_.tutorialWindow->openTutorial12();
}

void TutorialGuide::endTutorial()
{
    {
        const Setting::Transaction handOver;
        setting_.saveDay(kFirstDay);
        setting_.saveCurrentStage(kFirstChapter);
        setting_.saveInteriorGrade(kTutorialRoom, kSofaSlot, kBareGrade);
        setting_.saveGold(day_.battleGold);
    }
    screen_.tutorialWindow->setVisible(false);
    screen_.goldWindow->updateWindow();

    // Won or lost, the night ends the same way: the morning behind the curtain, the sleep, and
    // the morning's music as the curtain lifts.
    SoundManager* sound = SoundManager::sharedInstance();
    screen_.fadeCurtain->runAction(engine::Sequence::create(
        engine::Show::create(), engine::FadeIn::create(kCurtainFadeIn),
        engine::DelayTime::create(kCurtainHold),
        engine::CallFunc::create([this] { flow_.cleanUpBattle(); }),
        engine::CallFunc::create([this] { flow_.toBreakfast(); }),
        engine::CallFunc::create([sound] { sound->soundSleep(); }),
        engine::DelayTime::create(kSleepSeconds), engine::FadeOut::create(kCurtainFadeOut),
        engine::CallFunc::create([sound] { sound->startBGM1(); }), engine::CallFunc::create([] {
            AdViewManager::hideLargeAd();
            AdViewManager::showIconAd();
        })));
}
