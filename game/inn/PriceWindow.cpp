// The price plate of a guest room and its list of price steps.
#include "game/inn/PriceWindow.h"

#include <cassert>
#include <cstdio>
#include <new>
#include <string>

#include "engine/action/Actions.h"
#include "engine/core/TextureCache.h"
#include "engine/input/MenuItemImage.h"
#include "game/inn/RoomTutorial.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/CustomInterger.h"

namespace {

// The tutorial's price lesson happens at this step.
constexpr int kPriceLessonStep = 4;

// Spaces both the step buttons and the cursor, so it has to match the rows drawn in the list
// pictures.
constexpr float kStepPitch = 50.0f;  // points between neighbouring steps of the list
constexpr float kButtonX = 90.0f;
constexpr float kButtonY = 28.0f;
constexpr float kCursorX = 10.0f;
constexpr float kCursorY = 9.0f;
// The list is served ahead of the close layer that lies under it, so a tap on a step selects it
// instead of closing the list.
constexpr int kListMenuPriority = -130;
constexpr int kCloseLayerPriority = -129;

std::string listPictureFile(int grade)
{
    char name[32];
    std::snprintf(name, sizeof name, "w_yadodai_%d.png", grade);
    return name;
}

}  // namespace

// The room index and grade are set before init because init already loads the room's saved step
// through openWindow. A failed init releases the window at once; otherwise it goes to the
// autorelease pool, and the caller must retain it or add it to a parent.
PriceWindow* PriceWindow::create(int roomIndex, int grade)
{
    assert(roomIndex >= 0 && roomIndex < Setting::kRoomCount);
    auto* window = new (std::nothrow) PriceWindow();
    if (window == nullptr) {
        return nullptr;
    }
    window->roomIndex_ = roomIndex;
    window->grade_ = grade;
    if (!window->init()) {
        window->release();
        return nullptr;
    }
    window->autorelease();
    return window;
}

// Builds the plate and the closed list. The list picture starts with grade 0 and the digits get no
// price here; changeGrade sets both.
bool PriceWindow::init()
{
    if (!Node::init()) {
        return false;
    }
    pricePlate_ = engine::Sprite::create("w_yadodai.png");
    listPicture_ = engine::Sprite::create(listPictureFile(0));
    cursor_ = engine::Sprite::create("cursor.png");
    priceDigits_ = CustomInterger::create();
    engine::MenuItemImage* changeButton = engine::MenuItemImage::create(
        "b_empty.png", "", [this](engine::Ref*) { tapChangePrice(); });
    engine::MenuItemImage* closeButton =
        engine::MenuItemImage::create("b_empty.png", "", [this](engine::Ref*) { tapEntire(); });
    if (!pricePlate_ || !listPicture_ || !cursor_ || !priceDigits_ || changeButton == nullptr ||
        closeButton == nullptr) {
        return false;
    }

    pricePlate_->setAnchorPoint({0.0f, 0.0f});
    pricePlate_->setPosition(0.0f, 0.0f);
    addChild(pricePlate_, 0);
    priceDigits_->prepareDigitCount(3, 28, 25, true);
    priceDigits_->setPosition(61.0f, 28.0f);
    // As a child of the plate, the digits vanish with it while the list is open.
    pricePlate_->addChild(priceDigits_, 2);

    changeButton->setPosition(kButtonX, kButtonY);
    changeButton->setScaleX(3.2f);
    changeButton->setScaleY(1.2f);
    changeMenu_ = engine::Menu::create(changeButton);
    if (!changeMenu_) {
        return false;
    }
    addChild(changeMenu_, 8);

    listPicture_->setAnchorPoint({0.0f, 0.0f});
    listPicture_->setPosition(0.0f, -250.0f);
    listPicture_->setVisible(false);
    addChild(listPicture_, 0);

    listMenu_ = engine::Menu::create();
    if (!listMenu_) {
        return false;
    }
    for (int step = 0; step < kStepCount; ++step) {
        // The step is captured by value, as the loop variable is gone by the time a button is
        // tapped.
        engine::MenuItemImage* stepButton = engine::MenuItemImage::create(
            "b_empty.png", "", [this, step](engine::Ref*) { tapSelectPrice(step); });
        if (stepButton == nullptr) {
            return false;
        }
        // Step 0 lies exactly over the change button at y 28, and step 2 at 28 - 100 = -72.
        stepButton->setPosition(kButtonX, kButtonY - kStepPitch * static_cast<float>(step));
        stepButton->setScaleX(3.2f);
        stepButton->setScaleY(0.8f);
        listMenu_->addChild(stepButton);
    }
    listMenu_->setTouchPriority(kListMenuPriority);
    listMenu_->setVisible(false);
    addChild(listMenu_, 8);

    closeButton->setPosition(-30.0f, -888.0f);
    closeButton->setScaleX(27.0f);
    closeButton->setScaleY(36.0f);
    closeLayer_ = engine::Menu::create(closeButton);
    if (!closeLayer_) {
        return false;
    }
    closeLayer_->setTouchPriority(kCloseLayerPriority);
    closeLayer_->setVisible(false);
    addChild(closeLayer_, 6);

    cursor_->setAnchorPoint({0.0f, 0.0f});
    cursor_->setPosition(kCursorX, kCursorY);
    cursor_->setVisible(false);
    addChild(cursor_, 1);

    // Must come after the cursor has been created, because it moves it.
    openWindow();
    return true;
}

// Takes the step from the save record and places the cursor; it neither shows the list nor
// refreshes the digits.
void PriceWindow::openWindow()
{
    priceIndex_ = Setting::sharedInstance()->loadRoomPriceIndex(roomIndex_);
    moveCursor(priceIndex_);
}

// Reads the price from Setting rather than from priceIndex_, so a new choice has to be saved
// before this is called.
void PriceWindow::changePriceDisplay()
{
    priceDigits_->setNumber(Setting::sharedInstance()->getRoomPrice(roomIndex_));
}

void PriceWindow::changeGrade(int grade)
{
    grade_ = grade;
    // A missing picture keeps the old one; the cache has already said which file it was.
    if (engine::Texture2D* texture =
            engine::TextureCache::sharedInstance().addImage(listPictureFile(grade))) {
        listPicture_->setTexture(texture);
    }
    changePriceDisplay();
}

// On the guided day the tap counts only at the price lesson, and there it also moves the fingertip
// on.
void PriceWindow::tapChangePrice()
{
    if (Setting::sharedInstance()->isTutorial()) {
        if (!isTutorialAtStep(kPriceLessonStep)) {
            return;
        }
        tutorial_->fingertipControl(5);
    }
    // A close may still be pending when the player chose a step, closed the list by hand and
    // opened it again; it would shut the reopened list.
    stopAllActions();
    SoundManager::sharedInstance()->soundTap1();
    listOpen_ = true;
    pricePlate_->setVisible(false);
    cursor_->setVisible(true);
    listPicture_->setVisible(true);
    listMenu_->setVisible(true);
    closeLayer_->setVisible(true);
}

// Saves the choice at once but leaves the list open for kCloseDelay, so the player sees the cursor
// on the new step. Closing earlier through tapEntire loses nothing.
void PriceWindow::tapSelectPrice(int step)
{
    // The lesson asks for the cheapest step; no other choice is allowed on the guided day.
    if (Setting::sharedInstance()->isTutorial() &&
        (step != 0 || !isTutorialAtStep(kPriceLessonStep))) {
        return;
    }
    SoundManager::sharedInstance()->soundTap1();
    priceIndex_ = step;
    moveCursor(step);
    Setting::sharedInstance()->saveRoomPriceIndex(roomIndex_, step);
    // A second choice within the delay starts the delay again.
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(kCloseDelay),
                                       engine::CallFunc::create([this] { tapCloseSelect(); })));
}

// Reached from the delayed action and from tapEntire. A delayed call that arrives after a close by
// hand just sets the same closed state again.
void PriceWindow::tapCloseSelect()
{
    if (Setting::sharedInstance()->isTutorial() && isTutorialAtStep(kPriceLessonStep)) {
        tutorial_->openTutorial12();
        tutorial_->fingertipControl(12);
    }
    listOpen_ = false;
    pricePlate_->setVisible(true);
    cursor_->setVisible(false);
    listPicture_->setVisible(false);
    listMenu_->setVisible(false);
    closeLayer_->setVisible(false);
    changePriceDisplay();
}

// Ignored on the guided day, so the list can only be left by choosing a step.
void PriceWindow::tapEntire()
{
    if (Setting::sharedInstance()->isTutorial()) {
        return;
    }
    tapCloseSelect();
}

// Steps run downwards: step 0 puts the cursor at y 9, step 3 at 9 - 150 = -141.
void PriceWindow::moveCursor(int step)
{
    cursor_->setPosition(kCursorX, kCursorY - kStepPitch * static_cast<float>(step));
}

// Without a tutorial object no step matches, which is why callers may use tutorial_ directly after
// a true answer.
bool PriceWindow::isTutorialAtStep(int step) const
{
    return tutorial_ != nullptr && tutorial_->tutorialStep() == step;
}
