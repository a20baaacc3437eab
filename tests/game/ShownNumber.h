// Reading a digit display as a player does: the number its visible slots show. Shared by the
// game tests and the host probe, so it needs nothing but the game.
#pragma once

#include "engine/scene/Sprite.h"
#include "game/ui/CustomInterger.h"

namespace gametest {

// The number a display shows, read from which digit frame each visible slot holds.
inline int shownNumber(const CustomInterger* display)
{
    int value = 0;
    for (int position = 0; position < display->getDigitCount(); ++position) {
        const engine::Sprite* digit = display->getDigitSprite(position);
        if (digit == nullptr || !digit->isVisible()) {
            continue;
        }
        for (int d = 0; d < 10; ++d) {
            if (digit->isFrameDisplayed(display->getDigitFrame(d))) {
                value = value * 10 + d;
                break;
            }
        }
    }
    return value;
}

}  // namespace gametest
