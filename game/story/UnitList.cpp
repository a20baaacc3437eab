// The unit list's parts, its descriptions and the unlocking of the special units.
#include "game/story/UnitList.h"

#include <cassert>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItemImage.h"
#include "game/daycycle/GameLayer.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GoldWindow.h"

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
constexpr float kFullScreenScale = 20.0f;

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

engine::MenuItem* makeButton(const char* picture, engine::MenuItem::Callback callback)
{
    engine::MenuItem* item = engine::MenuItemImage::create(picture, picture, std::move(callback));
    if (item == nullptr) {
        engine::Log::error("story", "unit list picture %s missing", picture);
    }
    return item;
}

engine::Sprite* makeSprite(const std::string& picture)
{
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (sprite == nullptr) {
        engine::Log::error("story", "unit list picture %s missing", picture.c_str());
    }
    return sprite;
}

engine::Menu* addMenu(engine::Node* parent, const std::vector<engine::MenuItem*>& items,
                      int priority, int z)
{
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setTouchPriority(priority);
    parent->addChild(menu, z);
    return menu;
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
    engine::Sprite* frame = makeSprite("w_unit.png");
    if (frame == nullptr) {
        return false;
    }
    addChild(frame, 0);

    engine::MenuItem* close = makeButton("b_empty.png", [this](engine::Ref*) { tapClose(); });
    if (close == nullptr) {
        return false;
    }
    close->setPosition(kCloseButton);
    addMenu(frame, {close}, kButtonPriority, kCloseButtonZ);

    std::vector<engine::MenuItem*> unitButtons;
    for (int unit = 0; unit < kUnitCount; ++unit) {
        engine::MenuItem* button =
            makeButton("b_empty.png", [this](engine::Ref* sender) { tapDetail(sender); });
        descriptions_[unit] = makeSprite(descriptionPicture(unit));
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
    addMenu(frame, unitButtons, kButtonPriority, kUnitButtonZ);

    for (int special = 0; special < kSpecialCount; ++special) {
        const SpecialUnit& unit = kSpecialUnits[special];
        const auto tap = kReleaseTaps[special];
        releaseButtons_[special] =
            makeButton(unit.releaseButton, [this, tap](engine::Ref*) { (this->*tap)(); });
        lockMarks_[special] = makeSprite(unit.lockMark);
        if (releaseButtons_[special] == nullptr || lockMarks_[special] == nullptr) {
            return false;
        }
        releaseButtons_[special]->setPosition(kReleaseButton);
        addMenu(descriptions_[kFirstSpecialUnit + special].get(), {releaseButtons_[special].get()},
                kReleasePriority, kReleaseZ);
        lockMarks_[special]->setPosition(unit.lockPlace);
        addChild(lockMarks_[special].get(), kLockMarkZ);
    }

    descriptionCloser_ = makeButton("b_entire.png", [this](engine::Ref*) { tapCancel(); });
    engine::MenuItem* blocker = makeButton("b_entire.png", [this](engine::Ref*) { tapEntire(); });
    shortageNote_ = makeSprite("w_shortage.png");
    if (descriptionCloser_ == nullptr || blocker == nullptr || shortageNote_ == nullptr) {
        return false;
    }
    descriptionCloser_->setScale(kFullScreenScale);
    descriptionCloser_->setVisible(false);
    addMenu(this, {descriptionCloser_.get()}, kCloserPriority, kCloserZ);
    blocker->setScale(kFullScreenScale);
    addMenu(this, {blocker}, kBlockerPriority, kBlockerZ);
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
        const bool locked = !(setting->*kSpecialUnits[special].isReleased)();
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
    if (game != nullptr && game->getGoldWindow() != nullptr) {
        game->getGoldWindow()->updateWindow();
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
