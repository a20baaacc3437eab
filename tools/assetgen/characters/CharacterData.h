// The texts of the cards (names, roles, descriptions) and the battle numbers they quote.
#pragma once

struct UnitText {
    int kind;
    const char* name;
    const char* role;
    const char* description;
};

struct ListEntry {
    int position;       // 1-16 on the unit list
    int kinds[3];       // unit kinds shown on the card, -1 for none
    const char* title;  // for a card of several kinds; empty otherwise
    const char* role;
    const char* description;
};

struct MonsterText {
    int kind;
    const char* name;
    const char* description;
};

struct UnitNumbers {
    int base;
    int step;
    int interval;  // frames between strikes, 0 for never
    int magic;     // 0 fire, 1 water, 2 wind, 3 plain, 4 weakening, 5 ice
    bool ranged;
};

struct MonsterNumbers {
    int hp;
    double speed;
    int attribute;
    bool trapImmune;
};

#define UNIT(kind, name, role, text) UnitText{kind, name, role, text},
inline constexpr UnitText kUnitTexts[] = {
#include "data.inc"
};
#undef UNIT

#define LIST(position, a, b, c, title, role, text) \
    ListEntry{position, {a, b, c}, title, role, text},
inline constexpr ListEntry kUnitList[] = {
#include "data.inc"
};
#undef LIST

#define MONSTER(kind, name, text) MonsterText{kind, name, text},
inline constexpr MonsterText kMonsterTexts[] = {
#include "data.inc"
};
#undef MONSTER

#define BOSS(index, name, text) MonsterText{index, name, text},
inline constexpr MonsterText kBossTexts[] = {
#include "data.inc"
};
#undef BOSS

static_assert(sizeof(kUnitTexts) / sizeof(kUnitTexts[0]) == 26);
static_assert(sizeof(kUnitList) / sizeof(kUnitList[0]) == 16);
static_assert(sizeof(kMonsterTexts) / sizeof(kMonsterTexts[0]) == 36);
static_assert(sizeof(kBossTexts) / sizeof(kBossTexts[0]) == 10);

// The battle's unit roster, as the cards quote it.
inline constexpr UnitNumbers kUnitNumbers[26] = {
    {9, 9, 68, 3, false},  {9, 9, 68, 3, false},   {18, 18, 204, 3, false}, {18, 18, 204, 3, false},
    {6, 6, 102, 3, false}, {0, 12, 102, 3, false}, {3, 3, 68, 3, false},    {0, 1, 204, 4, false},
    {0, 1, 204, 4, false}, {6, 6, 102, 0, true},   {6, 6, 102, 1, true},    {6, 6, 102, 2, true},
    {0, 12, 102, 3, true}, {6, 6, 102, 0, true},   {6, 6, 102, 1, true},    {6, 6, 102, 2, true},
    {0, 0, 300, 3, false}, {0, 0, 0, 3, false},    {0, 0, 0, 3, false},     {0, 0, 0, 3, false},
    {0, 0, 0, 3, false},   {9, 9, 68, 3, false},   {18, 18, 68, 3, false},  {36, 36, 204, 3, false},
    {9, 9, 102, 5, true},  {0, 0, 0, 3, false}};

// The battle's monster roster, as the book quotes it.
inline constexpr MonsterNumbers kMonsterNumbers[36] = {
    {50, 0.9, 1, false},   {50, 0.9, 2, false},   {50, 0.9, 0, false},   {100, 0.9, 2, false},
    {50, 1.25, 1, true},   {200, 0.9, 0, false},  {250, 0.9, 1, false},  {200, 1.25, 2, true},
    {300, 0.9, 0, false},  {350, 0.9, 2, false},  {250, 1.6, 0, true},   {350, 1.25, 1, false},
    {500, 0.9, 1, false},  {500, 0.9, 2, false},  {500, 0.9, 0, false},  {700, 0.9, 2, false},
    {500, 1.25, 1, true},  {900, 0.9, 0, false},  {1100, 0.9, 1, false}, {900, 1.25, 2, true},
    {1300, 0.9, 0, false}, {1500, 0.9, 2, false}, {1100, 1.6, 0, true},  {1500, 1.25, 1, false},
    {2000, 0.9, 1, false}, {2000, 0.9, 2, false}, {2000, 0.9, 0, false}, {2500, 0.9, 2, false},
    {2000, 1.25, 1, true}, {3000, 0.9, 0, false}, {3500, 0.9, 1, false}, {3000, 1.25, 2, true},
    {4000, 0.9, 0, false}, {4500, 0.9, 2, false}, {3500, 1.6, 0, true},  {4500, 1.25, 1, false}};
