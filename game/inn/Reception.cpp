// The reception's start and its per-frame step.
#include "game/inn/Reception.h"

#include "game/daycycle/PhaseVisibility.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/ui/DayWindow.h"

void Reception::startReceptionFase()
{
    Setting::sharedInstance()->setGameStatus(kStatusReception);
    phasevisibility::apply(screen_, phasevisibility::PhaseStart::kReception);
    screen_.dayWindow->updateWindow();
}

// The guest queue it walks through does not exist yet, so there is nothing to advance.
void Reception::receptionFase() {}
