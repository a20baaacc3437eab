// The room doors of the inn picture: into a room's view during the preparation, and the
// guided first day's way into room 3.
#include <cassert>

#include "game/daycycle/GameLayer.h"
#include "game/inn/Room.h"
#include "game/save/Setting.h"
#include "game/ui/Stage.h"

namespace {

// The guided day furnishes and lodges room 3 only; its door opens at the step that points at it.
constexpr int kTutorialRoom = 2;
constexpr int kTutorialRoomDoorStep = 3;

}  // namespace

void GameLayer::tapDoor(int room)
{
    assert(room >= 0 && room < kRoomCount);
    const Setting* setting = Setting::sharedInstance();
    const std::int32_t status = setting->GAME_STATUS();
    if (setting->isTutorial()) {
        if (room != kTutorialRoom || status != kStatusPrepare ||
            getTutorialStep() != kTutorialRoomDoorStep) {
            return;
        }
        hideTutorialWindow();
        hideFingertip();
    }
    // The reception (7), closing-time (9) and battle (11) uses come with those phases.
    if (status == kStatusPrepare && !livingViewOpen_) {
        stage_->setVisible(false);
        rooms_.at(room)->inRoom();
    }
}
