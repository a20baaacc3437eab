// The breakfast's start.
#include "game/inn/Breakfast.h"

#include "game/daycycle/PhaseVisibility.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/ui/DayWindow.h"

void Breakfast::startBreakfastFase()
{
    Setting* setting = Setting::sharedInstance();
    setting->setGameStatus(kStatusBreakfast);
    phasevisibility::apply(screen_, phasevisibility::PhaseStart::kBreakfast);
    screen_.dayWindow->updateWindow();
    // Without a single adventurer on the roster there is nobody to serve.
    day_.served = setting->loadCustomerCount() == 0;
    if (setting->isTutorial()) {
        day_.battleLost = false;
        day_.served = false;
    } else {
        screen_.fadeCurtain->setVisible(false);
    }
    day_.livingViewOpen = true;
}
