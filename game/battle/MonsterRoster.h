// The numbers of every monster kind and boss: hit points, walking speed, attribute, trap immunity.
#pragma once

#include <array>
#include <cstdint>

// Walking speeds in inn units per frame during the fight phase: fast, brisk and plain walkers.
inline constexpr float speedA = 1.6f;
inline constexpr float speedB = 1.25f;
inline constexpr float speedC = 0.9f;

// Base hit points before the battle's difficulty factor, by monster kind 0-35.
inline constexpr std::array<int32_t, 36> monsterHP = {
    50,   50,   50,   100,  50,   200,  250,  200,  300,  350,  250,  350,
    500,  500,  500,  700,  500,  900,  1100, 900,  1300, 1500, 1100, 1500,
    2000, 2000, 2000, 2500, 2000, 3000, 3500, 3000, 4000, 4500, 3500, 4500,
};

// Base hit points by boss index (the wave table value minus 100).
inline constexpr std::array<int32_t, 10> bossHP = {
    800, 1300, 2000, 3000, 4500, 6500, 8500, 11000, 15000, 20000,
};

// Fight-phase speeds by monster kind and by boss index, made from the three constants above
// (MonsterRoster.cpp says which kind walks at which); fixed for the life of the program.
extern const std::array<float, 36> monsterSpeed;
extern const std::array<float, 10> bossSpeed;

// Attributes: 0 fire, 1 water, 2 wind, 3 neutral. Twelve kinds to a row, as on the sprite sheet.
// clang-format off
inline constexpr std::array<int32_t, 36> kMonsterAttribute = {
    1, 2, 0, 2, 1, 0, 1, 2, 0, 2, 0, 1,
    1, 2, 0, 2, 1, 0, 1, 2, 0, 2, 0, 1,
    1, 2, 0, 2, 1, 0, 1, 2, 0, 2, 0, 1,
};
// clang-format on
inline constexpr std::array<int32_t, 10> kBossAttribute = {2, 1, 0, 1, 2, 0, 2, 0, 1, 3};

// Kinds the trap cannot hold; every boss is immune as well.
inline constexpr std::array<bool, 36> kMonsterTrapImmune = {
    false, false, false, false, true, false, false, true, false, false, true, false,
    false, false, false, false, true, false, false, true, false, false, true, false,
    false, false, false, false, true, false, false, true, false, false, true, false,
};

// Lookups by the wave table value (0-35 a monster, 100-109 a boss). A value with no entry
// logs one line and answers a harmless default: 0 hit points, plain speed, fire, not immune.
class MonsterRoster {
public:
    static constexpr int kMonsterKindCount = 36;
    static constexpr int kBossCount = 10;
    static constexpr int32_t kFirstBoss = 100;  // the wave table value of boss index 0

    static bool hasEntry(int32_t kind);
    static int32_t hitPoint(int32_t kind);
    static float speed(int32_t kind);
    static int32_t attribute(int32_t kind);
    static bool isTrapImmune(int32_t kind);
};
