// Monster speeds made from the speed constants, and the guarded lookups of the monster roster.
#include "game/battle/MonsterRoster.h"

#include "engine/base/Log.h"

namespace {

// Fills the two speed tables at compile time and answers lookups by wave table value. Each lookup
// of a number or flag first goes through checkEntry, which logs a value without an entry, and then
// picks the monster table or the boss table. Boss values are shifted down by kFirstBoss to become
// an index.
constexpr std::array<int, 3> kSpeedAKinds = {10, 22, 34};
constexpr std::array<int, 9> kSpeedBKinds = {4, 7, 11, 16, 19, 23, 28, 31, 35};

constexpr std::array<float, 36> fillMonsterSpeed()
{
    std::array<float, 36> speeds{};
    speeds.fill(speedC);
    // Plain speed is the default and these lists override it. No kind is in both lists, so the
    // order of the two loops does not matter; a kind added to both would end up with speedA.
    for (const int kind : kSpeedBKinds) {
        speeds[kind] = speedB;
    }
    for (const int kind : kSpeedAKinds) {
        speeds[kind] = speedA;
    }
    return speeds;
}

constexpr std::array<float, 10> fillBossSpeed()
{
    std::array<float, 10> speeds{};
    speeds.fill(speedC);
    return speeds;
}

bool isMonster(int32_t kind)
{
    return kind >= 0 && kind < MonsterRoster::kMonsterKindCount;
}

bool isBoss(int32_t kind)
{
    // Values 36-99 lie between the two ranges and belong to neither.
    return kind >= MonsterRoster::kFirstBoss &&
           kind < MonsterRoster::kFirstBoss + MonsterRoster::kBossCount;
}

bool checkEntry(int32_t kind)
{
    if (MonsterRoster::hasEntry(kind)) {
        return true;
    }
    engine::Log::warn("battle", "no roster entry for monster kind %d", kind);
    return false;
}

}  // namespace

// Constant-initialised: filled before any start-up code runs, whatever the link order.
constinit const std::array<float, 36> monsterSpeed = fillMonsterSpeed();
constinit const std::array<float, 10> bossSpeed = fillBossSpeed();

bool MonsterRoster::hasEntry(int32_t kind)
{
    return isMonster(kind) || isBoss(kind);
}

int32_t MonsterRoster::hitPoint(int32_t kind)
{
    if (!checkEntry(kind)) {
        return 0;
    }
    // Kind 103 reads bossHP[3], 3000, while kind 3 reads monsterHP[3], 100.
    return isBoss(kind) ? bossHP[kind - kFirstBoss] : monsterHP[kind];
}

float MonsterRoster::speed(int32_t kind)
{
    if (!checkEntry(kind)) {
        return speedC;
    }
    return isBoss(kind) ? bossSpeed[kind - kFirstBoss] : monsterSpeed[kind];
}

int32_t MonsterRoster::attribute(int32_t kind)
{
    if (!checkEntry(kind)) {
        return 0;
    }
    return isBoss(kind) ? kBossAttribute[kind - kFirstBoss] : kMonsterAttribute[kind];
}

bool MonsterRoster::isTrapImmune(int32_t kind)
{
    if (!checkEntry(kind)) {
        return false;
    }
    // The boss test must come first: a boss value such as 100 would index past the 36 monster
    // entries.
    return isBoss(kind) || kMonsterTrapImmune[kind];
}
