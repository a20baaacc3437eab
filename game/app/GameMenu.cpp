// The empty top menu layer.
#include "game/app/GameMenu.h"

GameMenu* GameMenu::create()
{
    return engine::createObject<GameMenu>();
}

bool GameMenu::init()
{
    if (!Node::init()) {
        return false;
    }
    openMenu();
    return true;
}

// The layer stays empty: nothing above the main layer may intercept touches.
void GameMenu::openMenu() {}
