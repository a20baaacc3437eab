// The touch-priority bands of every menu of the game, in one table.
//
// NOTE: lower numbers are served first; at equal priority, menus are served in the order they
// registered, which is the order they were made when the main screen enters the scene. A menu
// that claims a touch swallows it.
#pragma once

#include "engine/input/Menu.h"

namespace touchpriority {

// The stage's own controls: the doors, the sortie chips, the markers and the room views' doors.
constexpr int kStage = engine::Menu::kDefaultTouchPriority;  // -128
// Served after every other control of the battle, and a room view's floor.
constexpr int kBattleCatcher = kStage + 1;  // -127
// The main layer's buttons, the title's menu and the living quarters' furniture.
constexpr int kMainMenu = kStage - 1;  // -129
// A dialog over the main menus: the upgrade dialog's yes/no menu and its catchers.
constexpr int kDialog = kMainMenu - 1;  // -130
// Catchers over every window of the inn: the story's and the game over's.
constexpr int kTopCatcher = kDialog - 1;  // -131

}  // namespace touchpriority
