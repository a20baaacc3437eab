// The unit list's parts, its descriptions and the unlocking of the special units.
#include "game/story/UnitList.h"

#include <cassert>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/Menu.h"
#include "game/daycycle/GameLayer.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/ScreenParts.h"

namespace {

// Release buttons first, then the closer over every other button of the list, then those
// buttons, then the blocker. The closer comes before the buttons of equal standing because
// receivers of one priority are served in registration order and it registers after them.
constexpr int kReleasePriority = -134;
constexpr int kCloserPriority = -133;
constexpr int kButtonPriority = -132;
constexpr int kBlockerPriority = -131;

constexpr int kUnitButtonZ = 2;
constexpr int kCloseButtonZ = 10;
// Above the frame and below the descriptions, so an open description is never covered.
constexpr int kLockMarkZ = 1;
constexpr int kDescriptionZ = 2;
constexpr int kReleaseZ = 8;
constexpr int kCloserZ = 8;
constexpr int kShortageZ = 9;
constexpr int kBlockerZ = 10;

// On the frame.
constexpr engine::Vec2 kCloseButton(360.0f, 579.0f);
// On a special unit's description.
constexpr engine::Vec2 kReleaseButton(292.0f, 130.0f);
// On the window, just above the release button.
constexpr engine::Vec2 kShortageNote(0.0f, -60.0f);
constexpr float kUnitButtonScaleX = 1.5f;
constexpr float kUnitButtonScaleY = 1.8f;

struct SpecialUnit {
    const char* releaseButton;
    std::int32_t price;
    const char* lockMark;
    engine::Vec2 lockPlace;  // on the window, over the unit's portrait
    bool (Setting::*isReleased)() const;
    void (Setting::*saveReleased)(bool);
};

constexpr SpecialUnit kSpecialUnits[UnitList::kSpecialCount] = {
    {"w_1000g.png",
     1000,
     "lock_unit_1.png",
     {-135.0f, -212.0f},
     &Setting::isReleasePrincess,
     &Setting::saveReleasePrincessFlag},
    {"w_3000g.png",
     3000,
     "lock_unit_2.png",
     {-45.0f, -212.0f},
     &Setting::isReleaseGladiator,
     &Setting::saveReleaseGladiatorFlag},
    {"w_6000g.png",
     6000,
     "lock_unit_3.png",
     {45.0f, -212.0f},
     &Setting::isReleaseSage,
     &Setting::saveReleaseSageFlag},
    {"w_9999g.png",
     9999,
     "lock_unit_4.png",
     {135.0f, -212.0f},
     &Setting::isReleaseBigBrave,
     &Setting::saveReleaseBigBraveFlag},
};

constexpr void (UnitList::*kReleaseTaps[UnitList::kSpecialCount])() = {
    &UnitList::tapReleasePrincess, &UnitList::tapReleaseGladiator, &UnitList::tapReleaseSage,
    &UnitList::tapReleaseBigBrave};

// Four portraits to a row from the top.
engine::Vec2 unitButtonPlace(int unit)
{
    return {64.0f + 90.0f * static_cast<float>(unit % 4),
            485.0f - 135.0f * static_cast<float>(unit / 4)};
}

std::string descriptionPicture(int unit)
{
    char name[32];
    std::snprintf(name, sizeof name, "w_unit_%d.png", unit + 1);
    return name;
}

}  // namespace

UnitList* UnitList::create()
{
    return engine::createObject<UnitList>();
}

bool UnitList::init()
{
    if (!Node::init()) {
        return false;
    }
    engine::Sprite* frame = engine::Sprite::create("w_unit.png");
    if (frame == nullptr) {
        return false;
    }
    addChild(frame, 0);

    engine::MenuItem* close =
        screenparts::pictureButton("b_empty.png", [this](engine::Ref*) { tapClose(); });
    if (close == nullptr) {
        return false;
    }
    close->setPosition(kCloseButton);
    screenparts::placeMenu(frame, engine::Menu::create(close), kButtonPriority, kCloseButtonZ,
                           true);

    std::vector<engine::MenuItem*> unitButtons;
    for (int unit = 0; unit < kUnitCount; ++unit) {
        engine::MenuItem* button = screenparts::pictureButton(
            "b_empty.png", [this](engine::Ref* sender) { tapDetail(sender); });
        descriptions_[unit] = engine::Sprite::create(descriptionPicture(unit));
        if (button == nullptr || descriptions_[unit] == nullptr) {
            return false;
        }
        button->setTag(unit);
        button->setScaleX(kUnitButtonScaleX);
        button->setScaleY(kUnitButtonScaleY);
        button->setPosition(unitButtonPlace(unit));
        unitButtons.push_back(button);
        descriptions_[unit]->setVisible(false);
        addChild(descriptions_[unit].get(), kDescriptionZ);
    }
    screenparts::placeMenu(frame, engine::Menu::createWithArray(unitButtons), kButtonPriority,
                           kUnitButtonZ, true);

    for (int special = 0; special < kSpecialCount; ++special) {
        const SpecialUnit& unit = kSpecialUnits[special];
        const auto tap = kReleaseTaps[special];
        releaseButtons_[special] = screenparts::pictureButton(
            unit.releaseButton, [this, tap](engine::Ref*) { (this->*tap)(); });
        lockMarks_[special] = engine::Sprite::create(unit.lockMark);
        if (releaseButtons_[special] == nullptr || lockMarks_[special] == nullptr) {
            return false;
        }
        releaseButtons_[special]->setPosition(kReleaseButton);
        screenparts::placeMenu(descriptions_[kFirstSpecialUnit + special].get(),
                               engine::Menu::create(releaseButtons_[special].get()),
                               kReleasePriority, kReleaseZ, true);
        lockMarks_[special]->setPosition(unit.lockPlace);
        addChild(lockMarks_[special].get(), kLockMarkZ);
    }

    descriptionCloser_ =
        screenparts::pictureButton("b_entire.png", [this](engine::Ref*) { tapCancel(); });
    engine::MenuItem* blocker =
        screenparts::pictureButton("b_entire.png", [this](engine::Ref*) { tapEntire(); });
    shortageNote_ = engine::Sprite::create("w_shortage.png");
    if (descriptionCloser_ == nullptr || blocker == nullptr || shortageNote_ == nullptr) {
        return false;
    }
    descriptionCloser_->setScale(screenparts::kFullScreenScale);
    descriptionCloser_->setVisible(false);
    screenparts::placeMenu(this, engine::Menu::create(descriptionCloser_.get()), kCloserPriority,
                           kCloserZ, true);
    blocker->setScale(screenparts::kFullScreenScale);
    screenparts::placeMenu(this, engine::Menu::create(blocker), kBlockerPriority, kBlockerZ, true);
    shortageNote_->setPosition(kShortageNote);
    shortageNote_->setVisible(false);
    addChild(shortageNote_.get(), kShortageZ);

    openWindow();
    return true;
}

void UnitList::openWindow()
{
    hideDescriptions();
    const Setting* setting = Setting::sharedInstance();
    for (int special = 0; special < kSpecialCount; ++special) {
        const SpecialUnit& unit = kSpecialUnits[special];
        const bool locked = !(setting->*unit.isReleased)();
        releaseButtons_[special]->setVisible(locked);
        lockMarks_[special]->setVisible(locked);
    }
}

void UnitList::updateWindow() {}

void UnitList::tapDetail(engine::Ref* item)
{
    const int unit = static_cast<engine::Node*>(item)->getTag();
    assert(unit >= 0 && unit < kUnitCount && "unit buttons are tagged with their unit");
    descriptionCloser_->setVisible(true);
    hideDescriptions();
    SoundManager::sharedInstance()->soundWindow();
    descriptions_[unit]->setVisible(true);
}

void UnitList::tapCancel()
{
    SoundManager::sharedInstance()->soundTap2();
    descriptionCloser_->setVisible(false);
    hideDescriptions();
}

void UnitList::tapClose()
{
    SoundManager::sharedInstance()->soundTap2();
    setVisible(false);
}

void UnitList::tapEntire() {}

void UnitList::tapReleasePrincess()
{
    releaseUnit(kPrincess);
}
void UnitList::tapReleaseGladiator()
{
    releaseUnit(kGladiator);
}
void UnitList::tapReleaseSage()
{
    releaseUnit(kSage);
}
void UnitList::tapReleaseBigBrave()
{
    releaseUnit(kBigBrave);
}

std::int32_t UnitList::releasePrice(Special unit)
{
    return kSpecialUnits[unit].price;
}

void UnitList::releaseUnit(Special unit)
{
    const SpecialUnit& special = kSpecialUnits[unit];
    Setting* setting = Setting::sharedInstance();
    SoundManager* sound = SoundManager::sharedInstance();
    if (setting->gold() < special.price) {
        sound->soundBoo();
        shortageNote_->setVisible(true);
        return;
    }
    setting->saveGold(setting->gold() - special.price);
    GameLayer* game = GameLayer::sharedInstance();
    if (game != nullptr && game->screen().goldWindow != nullptr) {
        game->screen().goldWindow->updateWindow();
    }
    sound->soundBuy();
    releaseButtons_[unit]->setVisible(false);
    lockMarks_[unit]->setVisible(false);
    (setting->*special.saveReleased)(true);
}

// The shortage note belongs to the description it was shown on.
void UnitList::hideDescriptions()
{
    for (const engine::RefPtr<engine::Sprite>& description : descriptions_) {
        description->setVisible(false);
    }
    shortageNote_->setVisible(false);
}
