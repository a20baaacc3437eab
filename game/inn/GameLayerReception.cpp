// The reception phase of the main layer: the evening's parties at the counter.
#include "game/daycycle/GameLayer.h"

void GameLayer::startReceptionFase()
{
    enterDayPhase(kStatusReception);
}

// Runs every frame in status 7. The guest queue it walks through does not exist yet, so there
// is nothing to advance.
void GameLayer::receptionFase() {}
