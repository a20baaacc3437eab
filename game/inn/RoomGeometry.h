// Where the eight guest rooms stand on the inn picture (stage space): rooms 0-3 are the left
// column, 4-7 the right, floor = room mod 4 with the top floor first, and the corridor between
// the columns.
#pragma once

#include "engine/base/Geometry.h"
#include "game/save/Setting.h"

namespace roomgeometry {

constexpr int kRoomsPerColumn = Setting::kRoomCount / 2;
constexpr float kCorridorX = 320.0f;
constexpr float kLeftDoorX = 40.0f;
constexpr float kRightDoorX = 600.0f;
constexpr float kTopFloorY = 600.0f;
constexpr float kFloorHeight = 160.0f;

constexpr bool isLeftRoom(int room)
{
    return room < kRoomsPerColumn;
}

// 0 for the top floor.
constexpr int floorOf(int room)
{
    return room % kRoomsPerColumn;
}

// The floor's line: where its door stands and its guests fight.
constexpr float floorY(int room)
{
    return kTopFloorY - kFloorHeight * static_cast<float>(floorOf(room));
}

// The room across the corridor on the same floor.
constexpr int oppositeRoom(int room)
{
    return isLeftRoom(room) ? room + kRoomsPerColumn : room - kRoomsPerColumn;
}

// The room's door in the inn picture; its door plate and sortie chip stand there too.
constexpr engine::Vec2 doorPosition(int room)
{
    return {isLeftRoom(room) ? kLeftDoorX : kRightDoorX, floorY(room)};
}

}  // namespace roomgeometry
