// Paying with gold, as every purchase of the game does.
#pragma once

#include <cstdint>
#include <utility>

#include "game/save/Setting.h"

// When the innkeeper holds at least `price`, takes it and lets `bought` save what it buys, in one
// commit, so that a kill keeps both or neither; false, with nothing changed, when the gold falls
// short.
template <class Bought>
bool payGold(Setting& setting, std::int32_t price, Bought&& bought)
{
    if (setting.gold() < price) {
        return false;
    }
    const Setting::Transaction purchase;
    setting.addGold(-price);
    std::forward<Bought>(bought)();
    return true;
}
