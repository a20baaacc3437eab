// The reception phase of the main layer: the evening's parties at the counter.
#include "game/daycycle/GameLayer.h"
#include "game/save/Setting.h"
#include "game/ui/DayWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/WaveWindow.h"

void GameLayer::startReceptionFase()
{
    Setting::sharedInstance()->setGameStatus(kStatusReception);
    waveWindow_->setVisible(false);
    pauseButton_->setVisible(false);
    restartButton_->setVisible(false);
    goldWindow_->setVisible(true);
    dayWindow_->updateWindow();
    dayWindow_->setVisible(true);
}

// Runs every frame in status 7. The guest queue it walks through does not exist yet, so there
// is nothing to advance.
void GameLayer::receptionFase() {}
