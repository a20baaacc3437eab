// The morning's party formation and departure phases of the main layer.
#include "game/daycycle/GameLayer.h"

void GameLayer::startPartyFormationFase()
{
    enterDayPhase(kStatusPartyFormation);
}

void GameLayer::startDepartureFase()
{
    enterDayPhase(kStatusDeparture);
}
