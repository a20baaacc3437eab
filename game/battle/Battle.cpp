// The battle's start, its per-frame step and the lodged parties' board.
#include "game/battle/Battle.h"

#include "engine/base/Log.h"
#include "game/daycycle/PhaseVisibility.h"
#include "game/inn/CustomerBoard.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/ui/WaveWindow.h"

void Battle::startBattleFase()
{
    Setting* setting = Setting::sharedInstance();
    setting->setGameStatus(kStatusBattle);
    // Held aside so that a lost night can give back what was spent during it.
    day_.battleGold = setting->gold();
    day_.battleIdle = false;
    day_.battlePaused = false;
    day_.battleLost = false;
    screen_.waveWindow->updateWindow(0, 0);
    phasevisibility::apply(screen_, phasevisibility::PhaseStart::kBattle);
    engine::Log::debug("currentStage %d", setting->currentStage());
}

// The monsters and waves it moves do not exist yet, so there is nothing to advance.
void Battle::battleFase() {}

void Battle::makeBattleCustomBoard(std::int32_t party)
{
    screen_.battleCustomBoard->settingSavedParty(party);
    screen_.battleCustomBoard->setVisible(true);
}
