// The unit list's parts, its descriptions and the unlocking of the special units.
#include "game/story/UnitList.h"

#include <cassert>

#include "game/save/PayGold.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/TouchPriority.h"

namespace {

using namespace windowlayout;
using W = UnitList;

// Parts repeated in kLayout are reached by part and index. The four kReleaseButton rows share one
// part, so their order there gives the indexes 0 to 3.
enum Part {
    kFrame,
    kCloseMenu,
    kCloseButton,
    kDescription,
    kUnitMenu,
    kUnitButton,
    kReleaseMenu,
    kReleaseButton,
    kLockMark,
    kCloserMenu,
    kDescriptionCloser,
    kBlockerMenu,
    kBlocker,
    kShortageNote,
};

constexpr touchpriority::WindowBand kBand = touchpriority::kStoryWindow;
constexpr int kUnitButtonZ = 2;
// Ranks the close button's menu against kUnitButtonZ, since both menus hang on the frame. It has
// no bearing on the window's own children below.
constexpr int kCloseButtonZ = 10;
// Above the frame and below the descriptions, so an open description is never covered.
constexpr int kLockMarkZ = 1;
constexpr int kDescriptionZ = 2;
constexpr int kReleaseZ = 8;
constexpr int kCloserZ = 8;
// Above the descriptions (2) and the closer (8), so the note is seen while a description is open.
constexpr int kShortageZ = 9;
constexpr int kBlockerZ = 10;
constexpr int kUnits = UnitList::kUnitCount;
constexpr int kSpecials = UnitList::kSpecialCount;
// Converts between the two numberings: special unit 2 has release button and lock mark 2, but its
// description is number kFirstSpecial + 2.
constexpr int kFirstSpecial = UnitList::kFirstSpecialUnit;

// Four portraits to a row from the top of the frame.
constexpr Place kUnitButtons = grid({64.0f, 485.0f}, {90.0f, 0.0f}, 4, {0.0f, -135.0f});
// On the window, over the special units' portraits.
constexpr Place kLockMarks = line({-135.0f, -212.0f}, {90.0f, 0.0f});
// On a special unit's description.
constexpr engine::Vec2 kRelease(292.0f, 130.0f);

// Release buttons first, then the closer over every other button of the list, then those
// buttons, then the blocker. The closer comes before the buttons of equal standing because
// receivers of one priority are served in registration order and it registers after them.
// The shortage note shows on the window, just above the release button.
// clang-format off
constexpr Row kLayout[] = {
    picture(kFrame,          kWindow,     "w_unit.png",    {0, 0},       0),
    menu(kCloseMenu,         kFrame,      kBand.buttons(), kCloseButtonZ),
    button(kCloseButton,     kCloseMenu,  "b_empty.png",   {360, 579},   tap<&W::tapClose>),
    picture(kDescription,    kWindow,     "w_unit_%d.png", {0, 0},       kDescriptionZ)
        .times(kUnits).hidden(),
    menu(kUnitMenu,          kFrame,      kBand.buttons(), kUnitButtonZ),
    button(kUnitButton,      kUnitMenu,   "b_empty.png",   kUnitButtons, tap<&W::tapDetail>)
        .scaled(1.5f, 1.8f).tagged().times(kUnits),
    menu(kReleaseMenu,       eachOn(kDescription, 1, kFirstSpecial), kBand.overAll(), kReleaseZ)
        .times(kSpecials),
    button(kReleaseButton,   on(kReleaseMenu, 0), "w_1000g.png", kRelease,
           tap<&W::tapReleasePrincess>),
    button(kReleaseButton,   on(kReleaseMenu, 1), "w_3000g.png", kRelease,
           tap<&W::tapReleaseGladiator>),
    button(kReleaseButton,   on(kReleaseMenu, 2), "w_6000g.png", kRelease,
           tap<&W::tapReleaseSage>),
    button(kReleaseButton,   on(kReleaseMenu, 3), "w_9999g.png", kRelease,
           tap<&W::tapReleaseBigBrave>),
    picture(kLockMark,       kWindow,     "lock_unit_%d.png", kLockMarks, kLockMarkZ)
        .times(kSpecials),
    menu(kCloserMenu,        kWindow,     kBand.overButtons(), kCloserZ),
    blocker(kDescriptionCloser, kCloserMenu, tap<&W::tapCancel>).hidden(),
    menu(kBlockerMenu,       kWindow,     kBand.blocker(), kBlockerZ),
    blocker(kBlocker,        kBlockerMenu, tap<&W::tapEntire>),
    picture(kShortageNote,   kWindow,     "w_shortage.png", {0, -60},    kShortageZ).hidden(),
};
// clang-format on

struct SpecialUnit {
    // In gold. The button pictures in kLayout show the price too, so a changed price needs a
    // changed picture.
    std::int32_t price;
    // Member pointers let one loop and one release function serve all four units, each with its
    // own flag in the settings.
    bool (Setting::*isReleased)() const;
    void (Setting::*saveReleased)(bool);
};

// Indexed by Special and by release button and lock mark alike, so the order here, in that enum
// and in kLayout's rows must agree.
constexpr SpecialUnit kSpecialUnits[UnitList::kSpecialCount] = {
    {1000, &Setting::isReleasePrincess, &Setting::saveReleasePrincessFlag},
    {3000, &Setting::isReleaseGladiator, &Setting::saveReleaseGladiatorFlag},
    {6000, &Setting::isReleaseSage, &Setting::saveReleaseSageFlag},
    {9999, &Setting::isReleaseBigBrave, &Setting::saveReleaseBigBraveFlag},
};

}  // namespace

UnitList* UnitList::create(Setting& setting)
{
    return engine::createObject<UnitList>(setting);
}

bool UnitList::init(Setting& setting)
{
    // Only the address is kept, so the settings must outlive the list.
    setting_ = &setting;
    if (!Node::init() || !layout_.build(*this, kLayout)) {
        return false;
    }
    // Needs the built layout, as it reaches into the buttons and lock marks.
    openWindow();
    return true;
}

// Rereads the saved flags, so locks match the settings however they changed since the last call.
// The window's own visibility is left to the caller.
void UnitList::openWindow()
{
    hideDescriptions();
    for (int special = 0; special < kSpecialCount; ++special) {
        const SpecialUnit& unit = kSpecialUnits[special];
        const bool locked = !(setting_->*unit.isReleased)();
        layout_.button(kReleaseButton, special)->setVisible(locked);
        layout_.sprite(kLockMark, special)->setVisible(locked);
    }
}

void UnitList::updateWindow() {}

// One callback serves all the portraits; the tag tells which was tapped.
void UnitList::tapDetail(engine::Ref* item)
{
    const int unit = static_cast<engine::Node*>(item)->getTag();
    assert(unit >= 0 && unit < kUnitCount && "unit buttons are tagged with their unit");
    // From here a tap outside the release button closes the description instead of reaching a
    // portrait or the close button.
    getDescriptionCloser()->setVisible(true);
    hideDescriptions();
    SoundManager::sharedInstance()->soundWindow();
    getDescription(unit)->setVisible(true);
}

// The closer has to go along with the description, or it would keep taking the taps meant for the
// list's buttons.
void UnitList::tapCancel()
{
    SoundManager::sharedInstance()->soundTap2();
    getDescriptionCloser()->setVisible(false);
    hideDescriptions();
}

void UnitList::tapClose()
{
    SoundManager::sharedInstance()->soundTap2();
    setVisible(false);
}

// Nothing to do: the blocker is there to keep taps from what lies beneath the window.
void UnitList::tapEntire() {}

// The layout's callback carries no unit, so each release button has its own handler, which names
// the unit for releaseUnit.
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

// Reads the same table that releaseUnit charges from, so the price told and the price paid can't
// differ.
std::int32_t UnitList::releasePrice(Special unit)
{
    return kSpecialUnits[unit].price;
}

void UnitList::releaseUnit(Special unit)
{
    const SpecialUnit& special = kSpecialUnits[unit];
    SoundManager* sound = SoundManager::sharedInstance();
    // The flag is saved in the callback given to payGold, as part of the payment and not as a step
    // after it. For the sage, 6000 is asked; if payGold returns false, the button and lock stay
    // and the note appears.
    if (!payGold(*setting_, special.price, [&] { (setting_->*special.saveReleased)(true); })) {
        sound->soundBoo();
        // Stays up until hideDescriptions runs, on closing this description or opening another.
        getShortageNote()->setVisible(true);
        return;
    }
    // The counter is optional; without one the purchase goes through and just no display is
    // refreshed.
    if (goldCounter_ != nullptr) {
        goldCounter_->updateWindow();
    }
    sound->soundBuy();
    // Brings the open list in line with the flag just saved, as openWindow would, but without
    // closing the description.
    getReleaseButton(unit)->setVisible(false);
    getLockMark(unit)->setVisible(false);
}

void UnitList::setGoldCounter(GoldWindow* counter)
{
    goldCounter_ = counter;
}

// The shortage note belongs to the description it was shown on.
void UnitList::hideDescriptions()
{
    // Which description is open is not recorded, so all are hidden. tapDetail relies on this to
    // keep at most one showing.
    for (int unit = 0; unit < kUnitCount; ++unit) {
        getDescription(unit)->setVisible(false);
    }
    getShortageNote()->setVisible(false);
}

engine::Sprite* UnitList::getDescription(int unit) const
{
    return layout_.sprite(kDescription, unit);
}

engine::MenuItem* UnitList::getDescriptionCloser() const
{
    return layout_.button(kDescriptionCloser);
}

// Takes the special unit's own index, not the unit number that getDescription expects.
engine::MenuItem* UnitList::getReleaseButton(Special unit) const
{
    return layout_.button(kReleaseButton, unit);
}

engine::Sprite* UnitList::getLockMark(Special unit) const
{
    return layout_.sprite(kLockMark, unit);
}

engine::Sprite* UnitList::getShortageNote() const
{
    return layout_.sprite(kShortageNote);
}
