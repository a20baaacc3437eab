// The morning's party formation and departure phases of the main layer.
#include "game/daycycle/GameLayer.h"
#include "game/save/Setting.h"
#include "game/ui/DayWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/WaveWindow.h"

void GameLayer::startPartyFormationFase()
{
    Setting::sharedInstance()->setGameStatus(kStatusPartyFormation);
    waveWindow_->setVisible(false);
    pauseButton_->setVisible(false);
    restartButton_->setVisible(false);
    goldWindow_->setVisible(true);
    dayWindow_->updateWindow();
    dayWindow_->setVisible(true);
}

void GameLayer::startDepartureFase()
{
    Setting::sharedInstance()->setGameStatus(kStatusDeparture);
    waveWindow_->setVisible(false);
    pauseButton_->setVisible(false);
    restartButton_->setVisible(false);
    goldWindow_->setVisible(true);
    dayWindow_->updateWindow();
    dayWindow_->setVisible(true);
}
