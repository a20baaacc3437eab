// The departure's and the party formation's starts.
#include "game/inn/Departure.h"

#include "game/daycycle/PhaseVisibility.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/ui/DayWindow.h"

void Departure::startPartyFormationFase()
{
    Setting::sharedInstance()->setGameStatus(kStatusPartyFormation);
    phasevisibility::apply(screen_, phasevisibility::PhaseStart::kPartyFormation);
    screen_.dayWindow->updateWindow();
}

void Departure::startDepartureFase()
{
    Setting::sharedInstance()->setGameStatus(kStatusDeparture);
    phasevisibility::apply(screen_, phasevisibility::PhaseStart::kDeparture);
    screen_.dayWindow->updateWindow();
}
