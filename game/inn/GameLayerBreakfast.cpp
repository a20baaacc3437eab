// The breakfast phase of the main layer: the morning in the living quarters.
#include "game/daycycle/GameLayer.h"
#include "game/save/Setting.h"
#include "game/ui/DayWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/WaveWindow.h"

void GameLayer::startBreakfastFase()
{
    Setting* setting = Setting::sharedInstance();
    setting->setGameStatus(kStatusBreakfast);
    waveWindow_->setVisible(false);
    pauseButton_->setVisible(false);
    restartButton_->setVisible(false);
    goldWindow_->setVisible(true);
    dayWindow_->updateWindow();
    dayWindow_->setVisible(true);
    // Without a single adventurer on the roster there is nobody to serve.
    served_ = setting->loadCustomerCount() == 0;
    if (setting->isTutorial()) {
        battleLost_ = false;
        served_ = false;
    } else {
        fadeCurtain_->setVisible(false);
    }
    livingViewOpen_ = true;
}
