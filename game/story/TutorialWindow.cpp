// The tutorial window's pictures, its step chain and its tap layer.
#include "game/story/TutorialWindow.h"

#include <cassert>
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/core/TextureCache.h"
#include "game/sound/SoundManager.h"
#include "game/ui/TouchPriority.h"

namespace {

using namespace windowlayout;

enum Part {
    kPicture,
    kTapLayerMenu,
    kTapLayer,
};

constexpr int kTapLayerZ = 8;

// clang-format off
constexpr Row kLayout[] = {
    picture(kPicture,     kWindow,       "tutorial_1.png", {0, 0}, 0),
    menu(kTapLayerMenu,   kWindow,       touchpriority::kInnWindow.blocker(), kTapLayerZ),
    blocker(kTapLayer,    kTapLayerMenu, tap<&TutorialWindow::tapEntire>),
};
// clang-format on

constexpr int kTapLayerStep = 11;
// The first tap leads from the opening instruction to the main door.
constexpr int kSecondStep = 2;
constexpr const char* kSecondPicture = "tutorial_2.png";
constexpr float kSecondBlink = 0.2f;
constexpr int kHandAtMainDoor = 2;

// openStep searches these rows by step, so their order does not matter. The picture is named in
// full because it does not always follow from the number: step 12 shows tutorial_4_1.png.
struct StepLook {
    int step;
    const char* picture;
    float blinkSeconds;  // how long the window stays hidden before the new picture shows
};

// The steps the phases open; steps 1 and 2 belong to the window's own tap layer.
constexpr StepLook kStepLooks[] = {
    {3, "tutorial_3.png", 0.2f},   {4, "tutorial_4.png", 0.2f}, {12, "tutorial_4_1.png", 0.2f},
    {5, "tutorial_5.png", 0.2f},   {6, "tutorial_6.png", 0.6f}, {7, "tutorial_7.png", 0.6f},
    {8, "tutorial_8.png", 2.0f},   {9, "tutorial_9.png", 2.0f}, {10, "tutorial_10.png", 2.0f},
    {11, "tutorial_11.png", 0.2f},
};
// A won guided night ends the day like a lost one, with its own words.
constexpr const char* kWonNightPicture = "tutorial_11_won.png";

}  // namespace

TutorialWindow* TutorialWindow::create()
{
    return engine::createObject<TutorialWindow>();
}

bool TutorialWindow::init()
{
    if (!Node::init() || !layout_.build(*this, kLayout)) {
        return false;
    }
    setVisible(false);
    return true;
}

void TutorialWindow::openTutorial3()
{
    openStep(3);
}
void TutorialWindow::openTutorial4()
{
    openStep(4);
}
void TutorialWindow::openTutorial5()
{
    openStep(5);
}
void TutorialWindow::openTutorial6()
{
    openStep(6);
}
void TutorialWindow::openTutorial7()
{
    openStep(7);
}
void TutorialWindow::openTutorial8()
{
    openStep(8);
}
void TutorialWindow::openTutorial9()
{
    openStep(9);
}
void TutorialWindow::openTutorial10()
{
    openStep(10);
}
void TutorialWindow::openTutorial11()
{
    openStep(11);
}
void TutorialWindow::openTutorial11Won()
{
    openStep(11);
    showPicture(kWonNightPicture);
}
void TutorialWindow::openTutorial12()
{
    openStep(12);
}

// Changes the picture alone, 3 giving tutorial_3.png. The step, the tap layer and the visibility
// stay as they were.
void TutorialWindow::openWindow(int n)
{
    char file[32];
    std::snprintf(file, sizeof file, "tutorial_%d.png", n);
    showPicture(file);
}

void TutorialWindow::tapEntire()
{
    if (step_ == kTapLayerStep) {
        getTapLayer()->setVisible(false);
        if (endTutorial_) {
            endTutorial_();
        }
        return;
    }
    if (step_ != kFirstStep) {
        return;
    }
    getTapLayer()->setVisible(false);
    if (fingertipControl_) {
        fingertipControl_(kHandAtMainDoor);
    }
    step_ = kSecondStep;
    showPicture(kSecondPicture);
    SoundManager::sharedInstance()->soundTap1();
    blink(kSecondBlink);
}

void TutorialWindow::openStep(int step)
{
    for (const StepLook& look : kStepLooks) {
        if (look.step != step) {
            continue;
        }
        step_ = step;
        showPicture(look.picture);
        if (step == kTapLayerStep) {
            getTapLayer()->setVisible(true);
        }
        blink(look.blinkSeconds);
        return;
    }
    assert(false && "a tutorial step without a look");
}

void TutorialWindow::showPicture(const char* file)
{
    // The cache has already logged a missing picture; the last one stays up.
    engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(file);
    if (texture != nullptr) {
        getPicture()->setTexture(texture);
    }
}

// Ends with Show, so it also opens a window that was hidden before. With 2.0 seconds the new
// picture, already set by then, appears two seconds later.
void TutorialWindow::blink(float seconds)
{
    runAction(engine::Sequence::create(engine::Hide::create(), engine::DelayTime::create(seconds),
                                       engine::Show::create()));
}

engine::Sprite* TutorialWindow::getPicture() const
{
    return layout_.sprite(kPicture);
}

engine::MenuItem* TutorialWindow::getTapLayer() const
{
    return layout_.button(kTapLayer);
}
