// The story phase of the main layer: chapter stories, the tutorial's end and the ending scroll.
#include "game/daycycle/GameLayer.h"
#include "game/save/Setting.h"
#include "game/ui/DayWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/WaveWindow.h"

namespace {

// The tutorial window's last step: its lost battle has been told, the game proper begins.
constexpr int kTutorialEndStep = 11;

}  // namespace

void GameLayer::startStoryFase()
{
    Setting* setting = Setting::sharedInstance();
    setting->setGameStatus(kStatusStory);
    dayWindow_->updateWindow();
    goldWindow_->setVisible(false);
    dayWindow_->setVisible(false);
    waveWindow_->setVisible(false);
    pauseButton_->setVisible(false);
    restartButton_->setVisible(false);
    livingViewOpen_ = true;
    if (setting->isTutorial() && getTutorialStep() == kTutorialEndStep) {
        setting->saveTutorialFlag(false);
        battleLost_ = false;
        for (int room = 0; room < Setting::kRoomCount; ++room) {
            setting->saveRoomPriceIndex(room, Setting::kDefaultPriceIndex);
            setting->dissolutionParty(room);
            setting->saveRoomReserve(room, Setting::kNoParty);
        }
    }
}

// Runs every frame in status 3. The ending's pictures it scrolls do not exist yet, so there is
// nothing to move.
void GameLayer::endingScroll() {}
