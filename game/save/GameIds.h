// The ids the save record holds and every phase reads: the game statuses, the tool kinds and
// the unit kinds with a rule of their own.
#pragma once

#include <cstdint>

// Game status values saved under "GAME_STATUS"; the saved status picks the phase a continue
// starts.
enum GameStatus : std::int32_t {
    kStatusBreakfast = 1,
    kStatusStory = 2,
    kStatusEndingScroll = 3,
    kStatusPartyFormation = 4,
    kStatusDeparture = 5,
    kStatusPrepare = 6,
    kStatusReception = 7,
    kStatusRoomGuiding = 8,
    kStatusClosingTime = 9,
    kStatusGuestCall = 10,
    kStatusBattle = 11,
    kStatusBattlePaused = 12,
    kStatusBattleOver = 13,
};

// The six defences by tool kind, the index of their saved levels.
enum ToolKind : int {
    kToolDoor = 0,  // the torii
    kToolCannon = 1,
    kToolSummon = 2,
    kToolMagician = 3,
    kToolSoldier = 4,  // the warrior
    kToolTrap = 5,
};
constexpr int kToolKindCount = 6;

// Unit kinds of party members (as "PARTYn_MEMBERm" saves them) that a rule names; an empty
// member slot is Setting::kEmptyMember.
namespace unitkind {
// The fighters the defences place, and the pools they are drawn from.
constexpr std::int32_t kWarrior = 5;
constexpr std::int32_t kMagician = 12;
// The visitor leads a party but fights only with a back row behind it.
constexpr std::int32_t kVisitor = 17;
// The traveller and the merchant never fight on their own and stay in their rooms; the
// merchant sells in the evening.
constexpr std::int32_t kTraveller = 18;
constexpr std::int32_t kMerchant = 19;
}  // namespace unitkind
