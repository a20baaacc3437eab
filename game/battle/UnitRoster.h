// The combat numbers of every adventurer unit kind: attack growth, strike interval, magic, reach.
#pragma once

#include <array>
#include <cstdint>

// Attack power per unit kind 0-25: {base, step per level}.
inline constexpr std::array<std::array<int32_t, 2>, 26> unitAttackPoint = {{
    {9, 9}, {9, 9}, {18, 18}, {18, 18}, {6, 6},   {0, 12},  {3, 3}, {0, 1}, {0, 1},
    {6, 6}, {6, 6}, {6, 6},   {0, 12},  {6, 6},   {6, 6},   {6, 6}, {0, 0}, {0, 0},
    {0, 0}, {0, 0}, {0, 0},   {9, 9},   {18, 18}, {36, 36}, {9, 9}, {0, 0},
}};

// The sound a melee strike makes, one per attack cue of the sound manager.
enum class MeleeSound { None, Attack, Attack1, Attack2, Attack3 };

// Lookups by unit kind (as saved for a party member). A kind with no entry logs one line and
// answers as the empty member: no power, plain magic, melee, no sound.
class UnitRoster {
public:
    static constexpr int kKindCount = 26;
    static constexpr int32_t kPlacedWarrior = 5;
    static constexpr int32_t kPlacedMagician = 12;

    // Magic kinds; a hit's attribute is its magic kind, so plain, weakening and ice are neutral.
    static constexpr int32_t kMagicFire = 0;
    static constexpr int32_t kMagicWater = 1;
    static constexpr int32_t kMagicWind = 2;
    static constexpr int32_t kMagicPlain = 3;
    static constexpr int32_t kMagicWeakening = 4;
    static constexpr int32_t kMagicIce = 5;

    // Base + level x step; the placed warrior and magician go by their tool level 1-5 alone.
    static int32_t attackPower(int32_t kind, int level);
    // Frames that must pass between two strikes (the attack timer has to exceed it).
    static int32_t attackInterval(int32_t kind);
    static int32_t magicKind(int32_t kind);
    // Strikes with a projectile rather than in melee.
    static bool isRanged(int32_t kind);
    static MeleeSound meleeSound(int32_t kind);
};
