// The rules of buying the next level of one of the inn's six defences during the preparation.
#pragma once

#include <cstdint>
#include <string>

#include "game/save/GameIds.h"

class Setting;

// Reads and writes the save record only. The dialog itself (sounds, the upgrade window, the
// yes/no menu and the catchers) belongs to the main layer, which asks these rules what to show
// and shows it. The six buttons share one rule set, told apart by the tool kind.
class DefenceUpgrade {
public:
    static constexpr std::int32_t kLowestLevel = 1;
    static constexpr std::int32_t kTopLevel = 5;

    // The level a defence acts and looks at: a level outside 1-5 counts as level 1.
    static std::int32_t usableLevel(std::int32_t level);
    // A picture numbered by level ("taiho_%d.png"), for the usable level.
    static std::string levelPicture(const char* format, std::int32_t level);

    // What the opened dialog shows.
    struct Offer {
        ToolKind kind;
        std::int32_t level;   // the current level, 1-5
        std::string picture;  // the asking picture for that level, e.g. "w_door_2.png"
        // Level 5: nothing to buy; the yes/no menu stays hidden and any tap closes the dialog.
        bool topLevel;
    };

    enum class Outcome {
        kBought,    // gold and level saved
        kShortage,  // not enough gold: nothing changed, the shortage message is due
        kTopLevel,  // already at level 5: nothing changed, nothing to show
    };
    struct Purchase {
        Outcome outcome;
        std::int32_t levelBefore;
        std::int32_t price;   // 0 at the top level
        std::string picture;  // kBought: the bought picture with levelBefore; otherwise empty
    };

    explicit DefenceUpgrade(Setting& setting);

    // The buttons open the dialog only in the preparation (status 6) with the tutorial off.
    bool isUpgradeTime() const;

    // The dialog for one defence at its saved level. The trap also writes "currentLevel %d".
    Offer open(ToolKind kind) const;
    // The six buttons, left to right as the command bar has them.
    Offer openDoor() const { return open(kToolDoor); }
    Offer openSummon() const { return open(kToolSummon); }
    Offer openCannon() const { return open(kToolCannon); }
    Offer openSoldier() const { return open(kToolSoldier); }
    Offer openMagician() const { return open(kToolMagician); }
    Offer openTrap() const { return open(kToolTrap); }

    // The yes button: with enough gold pays the price of the saved level and saves the level
    // one higher (two writes, each flushed); without, changes nothing.
    Purchase buy(ToolKind kind);

private:
    Setting& setting_;
};
