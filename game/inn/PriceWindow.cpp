// The price plate of a guest room and its list of price steps.
#include "game/inn/PriceWindow.h"

#include <cassert>
#include <cstdio>
#include <new>
#include <string>

#include "engine/action/Actions.h"
#include "engine/core/TextureCache.h"
#include "game/inn/RoomTutorial.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/CustomInterger.h"
#include "game/ui/TouchPriority.h"

namespace {

using namespace windowlayout;
using W = PriceWindow;

enum Part {
    kPricePlate,
    kPriceDigits,
    kChangeMenu,
    kChangeButton,
    kListPicture,
    kListMenu,
    kStepButton,
    kCloseLayer,
    kCloseButton,
    kCursor,
};

constexpr touchpriority::WindowBand kBand = touchpriority::kRoomWindow;
constexpr int kMenuZ = 8;
constexpr int kCloseLayerZ = 6;

// The tutorial's price lesson happens at this step.
constexpr int kPriceLessonStep = 4;

constexpr float kStepPitch = 50.0f;  // points between neighbouring steps of the list
// The change button over the plate, and the first step's over the list when it opens.
constexpr engine::Vec2 kFirstStep(90.0f, 28.0f);
constexpr float kCursorX = 10.0f;
constexpr float kCursorY = 9.0f;
constexpr engine::Vec2 kCorner(0.0f, 0.0f);

constexpr void (PriceWindow::*kStepTaps[PriceWindow::kStepCount])() = {
    &W::tapSelectPrice0, &W::tapSelectPrice1, &W::tapSelectPrice2,
    &W::tapSelectPrice3, &W::tapSelectPrice4, &W::tapSelectPrice5};
constexpr Place kSteps = line(kFirstStep, {0.0f, -kStepPitch});

// The plate, the list and the cursor hang from their lower-left corners; the list opens below
// the plate and the close layer covers the room view around them.
// clang-format off
constexpr Row kLayout[] = {
    picture(kPricePlate,  kWindow,     "w_yadodai.png",   {0, 0},      0).anchoredAt(kCorner),
    digits(kPriceDigits,  kPricePlate, 3,                 {61, 28},    2),
    menu(kChangeMenu,     kWindow,     touchpriority::kStage, kMenuZ),
    button(kChangeButton, kChangeMenu, "b_empty.png",     kFirstStep,  tap<&W::tapChangePrice>)
        .scaled(3.2f, 1.2f).withoutPressedImage(),
    picture(kListPicture, kWindow,     "w_yadodai_0.png", {0, -250},   0)
        .anchoredAt(kCorner).hidden(),
    menu(kListMenu,       kWindow,     kBand.buttons(),   kMenuZ).hidden(),
    button(kStepButton,   kListMenu,   "b_empty.png",     kSteps,      tapEach<kStepTaps>)
        .scaled(3.2f, 0.8f).withoutPressedImage().times(PriceWindow::kStepCount),
    menu(kCloseLayer,     kWindow,     kBand.blocker(),   kCloseLayerZ).hidden(),
    button(kCloseButton,  kCloseLayer, "b_empty.png",     {-30, -888}, tap<&W::tapEntire>)
        .scaled(27.0f, 36.0f).withoutPressedImage(),
    picture(kCursor,      kWindow,     "cursor.png",      {kCursorX, kCursorY}, 1)
        .anchoredAt(kCorner).hidden(),
};
// clang-format on

std::string listPictureFile(int grade)
{
    char name[32];
    std::snprintf(name, sizeof name, "w_yadodai_%d.png", grade);
    return name;
}

}  // namespace

PriceWindow* PriceWindow::create(int roomIndex, int grade, Setting& setting)
{
    assert(roomIndex >= 0 && roomIndex < Setting::kRoomCount);
    return engine::createObject<PriceWindow>(roomIndex, grade, setting);
}

bool PriceWindow::init(int roomIndex, int grade, Setting& setting)
{
    setting_ = &setting;
    roomIndex_ = roomIndex;
    grade_ = grade;
    return init();
}

bool PriceWindow::init()
{
    if (!Node::init() || !layout_.build(*this, kLayout)) {
        return false;
    }
    openWindow();
    return true;
}

void PriceWindow::openWindow()
{
    priceIndex_ = setting_->loadRoomPriceIndex(roomIndex_);
    moveCursor(priceIndex_);
}

void PriceWindow::changePriceDisplay()
{
    getPriceDigits()->setNumber(setting_->getRoomPrice(roomIndex_));
}

void PriceWindow::changeGrade(int grade)
{
    grade_ = grade;
    // A missing picture keeps the old one; the cache has already said which file it was.
    if (engine::Texture2D* texture =
            engine::TextureCache::sharedInstance().addImage(listPictureFile(grade))) {
        getListPicture()->setTexture(texture);
    }
    changePriceDisplay();
}

void PriceWindow::tapChangePrice()
{
    if (setting_->isTutorial()) {
        if (!isTutorialAtStep(kPriceLessonStep)) {
            return;
        }
        tutorial_->fingertipControl(5);
    }
    stopAllActions();
    SoundManager::sharedInstance()->soundTap1();
    listOpen_ = true;
    getPricePlate()->setVisible(false);
    getCursor()->setVisible(true);
    getListPicture()->setVisible(true);
    getListMenu()->setVisible(true);
    getCloseLayer()->setVisible(true);
}

void PriceWindow::tapSelectPrice(int step)
{
    // The lesson asks for the cheapest step; no other choice is allowed on the guided day.
    if (setting_->isTutorial() && (step != 0 || !isTutorialAtStep(kPriceLessonStep))) {
        return;
    }
    SoundManager::sharedInstance()->soundTap1();
    priceIndex_ = step;
    moveCursor(step);
    setting_->saveRoomPriceIndex(roomIndex_, step);
    // A second choice within the delay starts the delay again.
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(kCloseDelay),
                                       engine::CallFunc::create([this] { tapCloseSelect(); })));
}

void PriceWindow::tapCloseSelect()
{
    if (setting_->isTutorial() && isTutorialAtStep(kPriceLessonStep)) {
        tutorial_->openTutorial12();
        tutorial_->fingertipControl(12);
    }
    listOpen_ = false;
    getPricePlate()->setVisible(true);
    getCursor()->setVisible(false);
    getListPicture()->setVisible(false);
    getListMenu()->setVisible(false);
    getCloseLayer()->setVisible(false);
    changePriceDisplay();
}

void PriceWindow::tapEntire()
{
    if (setting_->isTutorial()) {
        return;
    }
    tapCloseSelect();
}

void PriceWindow::moveCursor(int step)
{
    getCursor()->setPosition(kCursorX, kCursorY - kStepPitch * static_cast<float>(step));
}

// Without a tutorial object no step matches, which is why callers may use tutorial_ directly after
// a true answer.
bool PriceWindow::isTutorialAtStep(int step) const
{
    return tutorial_ != nullptr && tutorial_->tutorialStep() == step;
}

engine::Sprite* PriceWindow::getPricePlate() const
{
    return layout_.sprite(kPricePlate);
}

engine::Sprite* PriceWindow::getListPicture() const
{
    return layout_.sprite(kListPicture);
}

engine::Sprite* PriceWindow::getCursor() const
{
    return layout_.sprite(kCursor);
}

engine::Menu* PriceWindow::getListMenu() const
{
    return layout_.menu(kListMenu);
}

engine::Menu* PriceWindow::getCloseLayer() const
{
    return layout_.menu(kCloseLayer);
}

CustomInterger* PriceWindow::getPriceDigits() const
{
    return layout_.digits(kPriceDigits);
}
