// The bot's named policies.
#include "hosts/desktop/bot/BotPolicy.h"

namespace desktop::bot {

namespace {

BotPolicy careful()
{
    BotPolicy policy;
    policy.name = "careful";
    policy.reserveShare = 0.2f;
    policy.priceStep = 0;  // every newcomer it can take is a fighter for the night
    policy.defencesFirst = false;
    policy.serveBreakfast = true;
    policy.openOuterDoor = false;
    policy.refuseNonFighters = true;
    policy.powerUps = true;
    policy.pairUp = true;
    policy.refreshRoster = true;
    policy.buyItems = true;
    policy.merchantGold = 5000;
    policy.grindAfterLosses = 3;
    policy.toolOrder = {0, 1, 2, 4, 3, 5};
    return policy;
}

BotPolicy greedy()
{
    BotPolicy policy;
    policy.name = "greedy";
    policy.reserveShare = 0.0f;
    policy.priceStep = 2;  // more gold a night from the parties that still come
    policy.defencesFirst = false;
    policy.serveBreakfast = false;
    policy.openOuterDoor = true;
    policy.refuseNonFighters = false;
    policy.powerUps = false;
    policy.buyItems = true;  // it lodges the merchants anyway
    policy.grindAfterLosses = 4;
    policy.toolOrder = {1, 0, 2, 3, 4, 5};
    return policy;
}

}  // namespace

std::optional<BotPolicy> BotPolicy::named(std::string_view name)
{
    for (BotPolicy policy : {careful(), greedy()}) {
        if (policy.name == name) {
            return policy;
        }
    }
    return std::nullopt;
}

std::string BotPolicy::names()
{
    return "careful, greedy";
}

}  // namespace desktop::bot
