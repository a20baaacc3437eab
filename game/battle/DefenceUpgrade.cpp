// Level, price and pictures of a defence upgrade, and what a purchase saves.
#include "game/battle/DefenceUpgrade.h"

#include <array>
#include <cassert>
#include <cstdio>

#include "engine/base/Log.h"
#include "game/save/PayGold.h"
#include "game/save/Setting.h"

namespace {

// Dialog pictures by tool kind: asking with the current level, bought with the level before.
struct DialogPictures {
    const char* asking;
    const char* bought;
};
constexpr std::array<DialogPictures, kToolKindCount> kDialogPictures = {{
    {"w_door_%d.png", "w_door_%db.png"},
    {"w_cannon_%d.png", "w_cannon_%db.png"},
    {"w_monster_%d.png", "w_monster_%db.png"},
    {"w_magic_%d.png", "w_magic_%db.png"},
    {"w_soldier_%d.png", "w_soldier_%db.png"},
    {"w_trap_%d.png", "w_trap_%db.png"},
}};

}  // namespace

std::int32_t DefenceUpgrade::usableLevel(std::int32_t level)
{
    // This does not clamp to the nearer end: level 0 and level 9 both give 1.
    return level >= kLowestLevel && level <= kTopLevel ? level : kLowestLevel;
}

std::string DefenceUpgrade::levelPicture(const char* format, std::int32_t level)
{
    char name[32];
    // The format must hold exactly one %d; a name longer than 31 characters would be cut to fit
    // the buffer.
    std::snprintf(name, sizeof name, format, static_cast<int>(usableLevel(level)));
    return name;
}

DefenceUpgrade::DefenceUpgrade(Setting& setting) : setting_(setting) {}

bool DefenceUpgrade::isUpgradeTime() const
{
    return setting_.GAME_STATUS() == kStatusPrepare && !setting_.isTutorial();
}

DefenceUpgrade::Offer DefenceUpgrade::open(ToolKind kind) const
{
    assert(kind >= 0 && kind < kToolKindCount && "defence upgrade for a tool kind outside 0-5");
    std::int32_t level = setting_.loadBattleToolsLevel(kind);
    if (kind == kToolTrap) {
        engine::Log::debug("currentLevel %d", static_cast<int>(level));
    }
    return Offer{kind, level, levelPicture(kDialogPictures[kind].asking, level),
                 level >= kTopLevel};
}

DefenceUpgrade::Purchase DefenceUpgrade::buy(ToolKind kind)
{
    assert(kind >= 0 && kind < kToolKindCount && "defence upgrade for a tool kind outside 0-5");
    std::int32_t level = setting_.loadBattleToolsLevel(kind);
    // The dialog offers no yes button at the top; a level 6 would have no pictures or strength.
    if (level >= kTopLevel) {
        return Purchase{Outcome::kTopLevel, level, 0, {}};
    }
    const std::int32_t price = Setting::loadToolLevelUpPrice(kind, level);
    if (!payGold(setting_, price, [&] { setting_.saveBattleToolsLevel(kind, level + 1); })) {
        return Purchase{Outcome::kShortage, level, price, {}};
    }
    return Purchase{Outcome::kBought, level, price,
                    levelPicture(kDialogPictures[kind].bought, level)};
}
