// The inn's economy rules: room grade and price, how guests judge a room, upgrade and item prices,
// and the level an adventurer's experience earns.
#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "game/save/Setting.h"

namespace {

// What one interior piece adds to its room's grade, by the piece's grade: the top two grades
// weigh more, so finishing a piece pays off more than spreading upgrades thin.
constexpr auto kInteriorGradeWeight = std::to_array<std::int32_t>({0, 1, 2, 4, 6});
static_assert(kInteriorGradeWeight.size() == Setting::kMaxGrade + 1);
// Five top pieces would add up to 30, one above the highest room grade.
constexpr std::int32_t kMaxRoomGrade = 29;

// A night costs (kRoomPriceBase + price index) gold for each grade step, grade 0 counting as one.
constexpr std::int32_t kRoomPriceBase = 5;

// How many grades better a room looks to a guest, by price index: cheap rooms look better.
constexpr auto kAssessmentBonus = std::to_array<std::int32_t>({3, 2, 1, 0, -1, -2});
static_assert(kAssessmentBonus.size() == Setting::kPriceIndexCount);

// Price of the next grade of an interior piece, by its current grade 0-3.
constexpr auto kInteriorUpgradePrice = std::to_array<std::int32_t>({100, 200, 500, 1000});

// Price of the next grade of the living quarters, by the current grade 0-3.
constexpr auto kLivingGradeUpPrice = std::to_array<std::int32_t>({300, 600, 1500, 3000});

// Price of the next tool level, by current level 0-4 (tools start at level 1): the door, then
// every other tool.
constexpr auto kDoorLevelUpPrice = std::to_array<std::int32_t>({0, 500, 1000, 2500, 5000});
constexpr auto kToolLevelUpPrice = std::to_array<std::int32_t>({0, 300, 600, 1500, 3000});

// The merchant's price of items 0-11.
constexpr auto kItemPrice =
    std::to_array<std::int32_t>({200, 200, 300, 300, 400, 400, 500, 500, 600, 600, 800, 800});

template <std::size_t N>
std::int32_t priceAt(const std::array<std::int32_t, N>& table, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= N) {
        return 0;
    }
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

std::int32_t Setting::getRoomGrade(int room) const
{
    if (!validIndex(room, kRoomCount, "room")) {
        return 0;
    }
    std::int32_t grade = 0;
    for (int slot = 0; slot < kRatedInteriorSlotCount; ++slot) {
        grade += kInteriorGradeWeight[static_cast<std::size_t>(loadInteriorGrade(room, slot))];
    }
    return std::min(grade, kMaxRoomGrade);
}

std::int32_t Setting::getRoomPrice(int room) const
{
    return (kRoomPriceBase + loadRoomPriceIndex(room)) * (getRoomGrade(room) + 1);
}

std::int32_t Setting::assessmentRoomGrade(int room) const
{
    const std::int32_t index = loadRoomPriceIndex(room);
    const std::int32_t grade =
        getRoomGrade(room) + kAssessmentBonus[static_cast<std::size_t>(index)];
    engine::Log::debug("assessmentRoomGrade %d", grade);
    return grade;
}

std::int32_t Setting::loadUpgradePrice(int slot, std::int32_t grade)
{
    if (slot < 0 || slot >= kRatedInteriorSlotCount) {
        return 0;
    }
    return priceAt(kInteriorUpgradePrice, grade);
}

std::int32_t Setting::loadLivingGradeUpPrice(std::int32_t grade)
{
    return priceAt(kLivingGradeUpPrice, grade);
}

std::int32_t Setting::loadToolLevelUpPrice(int kind, std::int32_t level)
{
    if (kind < 0 || kind >= kToolKindCount) {
        return 0;
    }
    return priceAt(kind == 0 ? kDoorLevelUpPrice : kToolLevelUpPrice, level);
}

std::int32_t Setting::loadItemPrice(int item)
{
    return priceAt(kItemPrice, item);
}

std::int32_t Setting::loadMemberLevelFromTheExp(int party, int member) const
{
    const std::int32_t level = loadPartyMemberLevel(party, member);
    const std::int32_t exp = loadPartyMemberExp(party, member);
    // The experience needed to leave level L is the sum of 5 i (i + 1) for i = 1..L, which is
    // 5 L (L + 1) (L + 2) / 3. The closed form in double keeps a huge saved level from looping for
    // long or overflowing; it is exact for every level a player can reach.
    double threshold = 0.0;
    if (level >= 1) {
        const double l = level;
        threshold = 5.0 * l * (l + 1.0) * (l + 2.0) / 3.0;
    }
    // exp above the threshold means the threshold is below 2^31, so level + 1 cannot overflow.
    return exp > threshold ? level + 1 : level;
}
