// The main layer's battle party board: a lodged party shown from the save record when the
// player taps its door during the battle.
#include "game/daycycle/GameLayer.h"
#include "game/inn/CustomerBoard.h"

void GameLayer::makeBattleCustomBoard(std::int32_t party)
{
    battleCustomBoard_->settingSavedParty(party);
    battleCustomBoard_->setVisible(true);
}
