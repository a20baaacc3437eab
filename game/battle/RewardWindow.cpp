// The reward window's picture, its two numbers and its full-screen close layer.
#include "game/battle/RewardWindow.h"

#include "engine/base/Log.h"
#include "engine/input/Menu.h"
#include "game/sound/SoundManager.h"
#include "game/ui/CustomInterger.h"
#include "game/ui/ScreenParts.h"

namespace {

// Builds a hidden window once and reuses it for each reward. init makes the picture, a full-screen
// menu item over it and two digit counters; openWindow then only plays the sound, shows the node
// and sets the two numbers. The counters are children of the picture, so their places are measured
// on it, while the menu hangs on the window itself.
constexpr int kCloseLayerPriority = -130;
constexpr int kPictureZ = 0;
// Orders the digits among the picture's own children only; the menu's 8 is compared with the
// picture's 0.
constexpr int kDigitsZ = 1;
constexpr int kMenuZ = 8;

constexpr int kDigitCount = 4;
constexpr int kDigitWidth = 28;
constexpr int kDigitHeight = 25;
constexpr int kDigitSpacing = -2;
// On the window picture.
constexpr engine::Vec2 kExperiencePlace(118.0f, 80.0f);
constexpr engine::Vec2 kGoldPlace(82.0f, 42.0f);

CustomInterger* makeDigits(engine::Vec2 place)
{
    CustomInterger* digits = CustomInterger::create();
    // A failed counter is passed on as null, and init checks for it.
    if (digits != nullptr) {
        digits->prepareDigitCount(kDigitCount, kDigitWidth, kDigitHeight, true);
        digits->setDigitSpacing(kDigitSpacing);
        digits->setNumber(0);  // lays the slots out with the spacing
        digits->setPosition(place);
    }
    return digits;
}

}  // namespace

RewardWindow* RewardWindow::create()
{
    return engine::createObject<RewardWindow>();
}

bool RewardWindow::init()
{
    if (!Node::init()) {
        return false;
    }
    picture_ = engine::Sprite::create("w_clear.png");
    if (picture_ == nullptr) {
        return false;
    }
    addChild(picture_.get(), kPictureZ);

    // Closing hands over to the item drop and the walk home in the day cycle; the layer takes
    // its tap there.
    closeLayer_ = screenparts::pictureButton("b_entire.png", nullptr);
    // The item is used right below, so a missing picture has to end init here.
    if (closeLayer_ == nullptr) {
        return false;
    }
    closeLayer_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    closeLayer_->setScale(screenparts::kFullScreenScale);
    screenparts::placeMenu(this, engine::Menu::create(closeLayer_.get()), kCloseLayerPriority,
                           kMenuZ, true);

    experienceDigits_ = makeDigits(kExperiencePlace);
    goldDigits_ = makeDigits(kGoldPlace);
    // Both counters are checked before either is added to the picture, and a failure makes init
    // fail as a whole.
    if (experienceDigits_ == nullptr || goldDigits_ == nullptr) {
        engine::Log::error("battle", "reward window digits could not be made");
        return false;
    }
    picture_->addChild(experienceDigits_.get(), kDigitsZ);
    picture_->addChild(goldDigits_.get(), kDigitsZ);

    setVisible(false);
    return true;
}

// Needs a window whose init succeeded, since the counters are used without a null check. Opening
// again replaces the numbers of the previous reward.
void RewardWindow::openWindow(int experience, int gold)
{
    SoundManager::sharedInstance()->soundWindow();
    setVisible(true);
    experienceDigits_->setNumber(experience);
    goldDigits_->setNumber(gold);
}
