// The touch-priority bands of every menu of the game, in one table.
//
// NOTE: lower numbers are served first; at equal priority, menus are served in the order they
// registered, which is the order they were made when the main screen enters the scene. A menu
// that claims a touch swallows it.
#pragma once

#include "engine/input/Menu.h"

namespace touchpriority {

// The stage's own controls: the doors, the sortie chips, the markers and the room views' doors,
// furniture and price plates.
constexpr int kStage = engine::Menu::kDefaultTouchPriority;  // -128
// Served after every other control of the battle, and a room view's floor.
constexpr int kBattleCatcher = kStage + 1;  // -127
// The main layer's buttons, the title's menu and the living quarters' furniture.
constexpr int kMainMenu = kStage - 1;  // -129
// A dialog over the main menus: the upgrade dialog's yes/no menu and its catchers.
constexpr int kDialog = kMainMenu - 1;  // -130
// Catchers over every window of the inn: the story's and the game over's.
constexpr int kTopCatcher = kDialog - 1;  // -131

// A window's menus stand in levels over its band, each level served before the one under it:
// the full-screen blocker that keeps taps from what lies behind, the window's buttons, what
// must win over those buttons (a tap-anywhere closer over an open detail), and over all of
// them what an open detail carries itself.
struct WindowBand {
    int base;

    constexpr int blocker() const { return base; }
    constexpr int buttons() const { return base - 1; }
    constexpr int overButtons() const { return base - 2; }
    constexpr int overAll() const { return base - 3; }
};

// A room view's upgrade dialog and its price list, over the room's furniture.
constexpr WindowBand kRoomWindow{kMainMenu};  // -129 .. -132
// The windows over the main screen: items, gold packs, the merchant, breakfast, the reward
// and the tutorial's instructions.
constexpr WindowBand kInnWindow{kDialog};  // -130 .. -133
// The story's books over those: the monster book, the unit list and the stage select.
constexpr WindowBand kStoryWindow{kDialog - 1};  // -131 .. -134
// The gold exchange's waiting overlay, before every other menu of the game, so that nothing
// reacts while a purchase is open.
constexpr int kPurchaseWaiting = -191;

}  // namespace touchpriority
