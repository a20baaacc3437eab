// The night battle of the main layer: its start and its per-frame step.
#include "engine/base/Log.h"
#include "game/daycycle/GameLayer.h"
#include "game/save/Setting.h"
#include "game/ui/DayWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/WaveWindow.h"

void GameLayer::startBattleFase()
{
    Setting* setting = Setting::sharedInstance();
    setting->setGameStatus(kStatusBattle);
    // Held aside so that a lost night can give back what was spent during it.
    battleGold_ = setting->gold();
    battleIdle_ = false;
    battlePaused_ = false;
    battleLost_ = false;
    goldWindow_->setVisible(true);
    waveWindow_->updateWindow(0, 0);
    waveWindow_->setVisible(true);
    dayWindow_->setVisible(false);
    pauseButton_->setVisible(true);
    restartButton_->setVisible(false);
    engine::Log::debug("currentStage %d", setting->currentStage());
}

// Runs every frame in status 11 once a battle has started and while it is not paused. The
// monsters and waves it moves do not exist yet, so there is nothing to advance.
void GameLayer::battleFase() {}
