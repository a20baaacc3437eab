// The unit list: a picture book of the sixteen adventurer kinds, where the four special units
// are unlocked for gold.
#pragma once

#include <cstdint>

#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/ui/WindowLayout.h"

class GoldWindow;
class Setting;

// Units 0-15 four by four; units 12-15 are the special units Princess, Gladiator, Sage and Big
// Brave, locked until bought. Open -> a description (a full-screen closer, served before every
// button of the list but after the release buttons, takes the next tap anywhere) -> open ->
// closed by the close button.
class UnitList : public engine::Node {
public:
    static constexpr int kUnitCount = 16;
    static constexpr int kSpecialCount = 4;
    static constexpr int kFirstSpecialUnit = 12;
    // Special units in list order.
    enum Special { kPrincess, kGladiator, kSage, kBigBrave };

    // Null when a picture is missing. Starts as the next openWindow leaves it.
    static UnitList* create(Setting& setting);
    bool init(Setting& setting);

    // Hides every description; a special unit's release button and lock mark show exactly while
    // it is locked.
    void openWindow();
    // Nothing changes while the list is open.
    void updateWindow();

    // Unit buttons: the sender's tag is the unit 0-15.
    void tapDetail(engine::Ref* item);
    // The description closer.
    void tapCancel();
    void tapClose();
    // The blocker: swallows taps outside the buttons.
    void tapEntire();

    // Release buttons on the descriptions of units 13-16: buy the unit (1000, 3000, 6000,
    // 9999 gold), or refuse with the shortage note when the gold is short.
    void tapReleasePrincess();
    void tapReleaseGladiator();
    void tapReleaseSage();
    void tapReleaseBigBrave();

    // The price of a special unit in gold.
    static std::int32_t releasePrice(Special unit);

    // The gold counter a release brings up to date.
    void setGoldCounter(GoldWindow* counter);

    // Unit 0-15.
    engine::Sprite* getDescription(int unit) const;
    engine::MenuItem* getDescriptionCloser() const;
    engine::MenuItem* getReleaseButton(Special unit) const;
    engine::Sprite* getLockMark(Special unit) const;
    engine::Sprite* getShortageNote() const;

private:
    void releaseUnit(Special unit);
    void hideDescriptions();

    WindowLayout layout_;
    engine::RefPtr<GoldWindow> goldCounter_;
    Setting* setting_ = nullptr;
};
