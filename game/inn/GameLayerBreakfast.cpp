// The breakfast phase of the main layer: the morning in the living quarters.
#include "game/daycycle/GameLayer.h"
#include "game/save/Setting.h"

void GameLayer::startBreakfastFase()
{
    enterDayPhase(kStatusBreakfast);
    Setting* setting = Setting::sharedInstance();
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
