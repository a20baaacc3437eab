// The per-kind combat table of the adventurer units and its guarded lookups.
#include "game/battle/UnitRoster.h"

#include "engine/base/Log.h"
#include "game/save/Setting.h"

namespace {

struct UnitCombat {
    int32_t attackInterval;  // frames
    int32_t magicKind;
    bool ranged;
    MeleeSound meleeSound;
};

constexpr int32_t kFire = UnitRoster::kMagicFire;
constexpr int32_t kWater = UnitRoster::kMagicWater;
constexpr int32_t kWind = UnitRoster::kMagicWind;
constexpr int32_t kPlain = UnitRoster::kMagicPlain;
constexpr int32_t kWeakening = UnitRoster::kMagicWeakening;
constexpr int32_t kIce = UnitRoster::kMagicIce;

// Kinds 17-19 strike for nothing and 20 and 25 never strike; they get the common interval so
// that a figure of theirs never strikes every frame.
constexpr int32_t kNoOwnInterval = 102;

// Kinds 13-15 carry the sound their melee cousins use; being ranged they never play it.
constexpr std::array<UnitCombat, UnitRoster::kKindCount> kUnitCombat = {{
    {68, kPlain, false, MeleeSound::Attack3},           // 0
    {68, kPlain, false, MeleeSound::Attack3},           // 1
    {204, kPlain, false, MeleeSound::Attack2},          // 2
    {204, kPlain, false, MeleeSound::Attack2},          // 3
    {102, kPlain, false, MeleeSound::Attack1},          // 4
    {102, kPlain, false, MeleeSound::Attack1},          // 5 placed warrior
    {68, kPlain, false, MeleeSound::Attack},            // 6
    {204, kWeakening, false, MeleeSound::None},         // 7
    {204, kWeakening, false, MeleeSound::None},         // 8
    {102, kFire, true, MeleeSound::None},               // 9
    {102, kWater, true, MeleeSound::None},              // 10
    {102, kWind, true, MeleeSound::None},               // 11
    {102, kPlain, true, MeleeSound::None},              // 12 placed magician
    {102, kFire, true, MeleeSound::Attack2},            // 13
    {102, kWater, true, MeleeSound::Attack2},           // 14
    {102, kWind, true, MeleeSound::Attack2},            // 15
    {300, kPlain, false, MeleeSound::None},             // 16 support
    {kNoOwnInterval, kPlain, false, MeleeSound::None},  // 17
    {kNoOwnInterval, kPlain, false, MeleeSound::None},  // 18
    {kNoOwnInterval, kPlain, false, MeleeSound::None},  // 19
    {kNoOwnInterval, kPlain, false, MeleeSound::None},  // 20 empty member
    {68, kPlain, false, MeleeSound::Attack3},           // 21
    {68, kPlain, false, MeleeSound::Attack3},           // 22
    {204, kPlain, false, MeleeSound::Attack2},          // 23
    {102, kIce, true, MeleeSound::None},                // 24
    {kNoOwnInterval, kPlain, false, MeleeSound::None},  // 25
}};

// Attack power of the placed warrior and magician by tool level 1-5.
constexpr std::array<int32_t, 5> kPlacedFighterPower = {12, 24, 42, 66, 96};

// The row of `kind`, or the empty member's row with one log line when there is none.
int32_t checkedKind(int32_t kind)
{
    if (kind >= 0 && kind < UnitRoster::kKindCount) {
        return kind;
    }
    engine::Log::warn("battle", "no roster entry for unit kind %d", kind);
    return Setting::kEmptyMember;
}

}  // namespace

int32_t UnitRoster::attackPower(int32_t kind, int level)
{
    kind = checkedKind(kind);
    if (kind == kPlacedWarrior || kind == kPlacedMagician) {
        const bool known = level >= 1 && level <= static_cast<int>(kPlacedFighterPower.size());
        return known ? kPlacedFighterPower[level - 1] : kPlacedFighterPower[0];
    }
    return unitAttackPoint[kind][0] + level * unitAttackPoint[kind][1];
}

int32_t UnitRoster::attackInterval(int32_t kind)
{
    return kUnitCombat[checkedKind(kind)].attackInterval;
}

int32_t UnitRoster::magicKind(int32_t kind)
{
    return kUnitCombat[checkedKind(kind)].magicKind;
}

bool UnitRoster::isRanged(int32_t kind)
{
    return kUnitCombat[checkedKind(kind)].ranged;
}

MeleeSound UnitRoster::meleeSound(int32_t kind)
{
    return kUnitCombat[checkedKind(kind)].meleeSound;
}
