// The preparation phase of the main layer: the day's furnishing before the inn opens.
#include "game/daycycle/GameLayer.h"
#include "game/save/Setting.h"
#include "game/ui/DayWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/WaveWindow.h"

void GameLayer::startPrepareFase()
{
    Setting::sharedInstance()->setGameStatus(kStatusPrepare);
    waveWindow_->setVisible(false);
    pauseButton_->setVisible(false);
    restartButton_->setVisible(false);
    goldWindow_->setVisible(true);
    dayWindow_->updateWindow();
    dayWindow_->setVisible(true);
    openButton_->setVisible(true);
}
