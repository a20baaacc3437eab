// The ids the save record holds and every phase reads: the game statuses and the tool kinds.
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
