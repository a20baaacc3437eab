// The preparation: the day's furnishing before the inn opens, the main door between the inn and
// the living quarters, the room views and the way back out of them, and the defence buttons
// that open their upgrades.
#pragma once

#include <array>

#include "game/daycycle/DayFlow.h"
#include "game/save/Setting.h"
#include "game/screen/DayState.h"
#include "game/screen/MainScreen.h"

namespace engine {
class FiniteTimeAction;
}

class LivingQuarters;

class Preparation {
public:
    Preparation(MainScreen& screen, Setting& setting, DayState& day, DayFlow& flow,
                LivingQuarters& living)
        : screen_(screen), setting_(setting), day_(day), flow_(flow), living_(living)
    {
    }

    void startPrepareFase();
    // The main door: down to the living quarters and back (status 6), out of the breakfast
    // (status 1), and into the first preparation in the tutorial.
    void tapDoorMain();
    // A room door of the inn picture in the preparation, room 0-7: into the room's view.
    void tapDoor(int room);
    // The door buttons inside the room views, rooms 0-7: back to the inn picture.
    void tapRoom1Door() { tapRoomDoor(0); }
    void tapRoom2Door() { tapRoomDoor(1); }
    void tapRoom3Door() { tapRoomDoor(2); }
    void tapRoom4Door() { tapRoomDoor(3); }
    void tapRoom5Door() { tapRoomDoor(4); }
    void tapRoom6Door() { tapRoomDoor(5); }
    void tapRoom7Door() { tapRoomDoor(6); }
    void tapRoom8Door() { tapRoomDoor(7); }
    // A defence button outside the battle: in the preparation (tutorial off) it opens the
    // upgrade dialog of its defence; elsewhere it does nothing.
    void tapTool(ToolKind kind);

    // Room k held a party when the preparation started.
    bool isRoomOccupied(int room) const { return roomOccupied_.at(room); }

private:
    // Back from the view of room 0-7.
    void tapRoomDoor(int room);
    // A new scroll stops the one under way and its shades' fades, or a shade would fall over
    // the view the stage has just come to.
    void stopScroll();
    // The stage scrolls up to the inn (0, 88); the living quarters' shade falls once it has,
    // then `then` and `after` run, if given.
    void scrollToInn(engine::FiniteTimeAction* then = nullptr,
                     engine::FiniteTimeAction* after = nullptr);
    // The stage scrolls down to the living quarters (0, 808) and the inn's shade falls.
    void openLivingView();

    MainScreen& screen_;
    Setting& setting_;
    DayState& day_;
    DayFlow& flow_;
    LivingQuarters& living_;
    std::array<bool, Setting::kRoomCount> roomOccupied_{};
};
