// The reward window's picture, its two numbers and its full-screen close layer.
#include "game/battle/RewardWindow.h"

#include "game/sound/SoundManager.h"
#include "game/ui/CustomInterger.h"
#include "game/ui/TouchPriority.h"

namespace {

using namespace windowlayout;

enum Part {
    kPicture,
    kCloseMenu,
    kCloseLayer,
    kExperienceDigits,
    kGoldDigits,
};

constexpr int kMenuZ = 8;
constexpr int kDigitsZ = 1;
constexpr int kDigitCount = 4;
constexpr int kSpacing = -2;

// Closing hands over to the item drop and the walk home in the day cycle; the close layer
// takes its tap there, which runs tapEntire first. The numbers sit on the window picture.
// clang-format off
constexpr Row kLayout[] = {
    picture(kPicture,         kWindow,    "w_clear.png", {0, 0},    0),
    menu(kCloseMenu,          kWindow,    touchpriority::kInnWindow.blocker(), kMenuZ),
    blocker(kCloseLayer,      kCloseMenu, nullptr),
    digits(kExperienceDigits, kPicture,   kDigitCount,   {118, 80}, kDigitsZ).spacing(kSpacing),
    digits(kGoldDigits,       kPicture,   kDigitCount,   {82, 42},  kDigitsZ).spacing(kSpacing),
};
// clang-format on

}  // namespace

RewardWindow* RewardWindow::create()
{
    return engine::createObject<RewardWindow>();
}

bool RewardWindow::init()
{
    if (!Node::init() || !layout_.build(*this, kLayout)) {
        return false;
    }
    setVisible(false);
    return true;
}

void RewardWindow::openWindow(int experience, int gold)
{
    SoundManager::sharedInstance()->soundWindow();
    setVisible(true);
    getExperienceDigits()->setNumber(experience);
    getGoldDigits()->setNumber(gold);
}

void RewardWindow::tapEntire()
{
    setVisible(false);
}

engine::Sprite* RewardWindow::getPicture() const
{
    return layout_.sprite(kPicture);
}

engine::MenuItem* RewardWindow::getCloseLayer() const
{
    return layout_.button(kCloseLayer);
}

CustomInterger* RewardWindow::getExperienceDigits() const
{
    return layout_.digits(kExperienceDigits);
}

CustomInterger* RewardWindow::getGoldDigits() const
{
    return layout_.digits(kGoldDigits);
}
