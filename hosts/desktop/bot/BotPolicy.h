// The rules the bot plays by, with the few knobs that tell its policies apart.
//
// Every day it follows the same rules; the knobs only say how much it dares:
// - Preparation: it keeps back `reserveShare` of the gold it woke up with and spends the rest,
//   in passes, one purchase per errand and pass: each room in turn (first its unmade beds are
//   made and its price step set to `priceStep`, then the piece of furniture with the lowest
//   grade is raised), the six defences in `toolOrder`, and (when `serveBreakfast`) the living
//   quarters, which decide the dishes breakfast can have. With `defencesFirst` the defences
//   come before the rooms. It learns what each offer costs from the gold it pays (or fails to
//   pay) and says no to an offer it knows it cannot afford.
// - Evening: a party is lodged in a room that blinks for it, with two taps on the door: the
//   first such room, or with `pairUp` the one across the corridor from a partner (a lone
//   adventurer may join a party led by a brave across the corridor after a won night); with
//   `refuseNonFighters` a party with nobody who fights (travellers, merchants and the like) is sent
//   away: a party that comes back night after night keeps its room. But a bot that buys items and
//   holds `merchantGold` keeps one merchant on its roster. A party for which no room blinks leaves
//   by itself. At closing time, with `buyItems`, each merchant's room that blinks is visited and
//   its item bought when the gold allows it (items shorten the defences' charging, sweeten
//   breakfast, raise the rewards).
// - Night: with `openOuterDoor` the outer door is opened at once, else the monsters break it.
//   Every party that can fight is sent out as soon as its door plate shows, and each defence is
//   used as soon as it is charged while monsters are in the corridor (the trap and the placed
//   fighters on the marker nearest the main door).
//   With `powerUps` every fighter in the corridor is powered up whenever it can be.
// - After `grindAfterLosses` lost nights in a row the stage select picks an earlier chapter,
//   one further back for each further loss, so that won nights bring experience and new
//   members; a won night leads on to the next chapter by itself.
// - Morning: breakfast with every dish the kitchen can cook when `serveBreakfast`, then the
//   main door; the stories and windows are tapped through.
// - The guided first day follows the pointing hand.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop::bot {

struct BotPolicy {
    std::string name;
    float reserveShare = 0.0f;  // of the morning's gold, kept for the night and the breakfast
    int priceStep = 1;          // 0 (cheapest, admits the most) to 5 (dearest)
    bool defencesFirst = false;
    bool serveBreakfast = true;
    bool openOuterDoor = false;
    bool refuseNonFighters = false;
    bool powerUps = false;
    bool pairUp = false;
    bool refreshRoster = false;
    bool buyItems = false;
    std::int32_t merchantGold = 0;
    int grindAfterLosses = 3;
    // Tool kinds in the order their levels are bought: 0 torii and door, 1 cannon, 2 summon,
    // 3 magician, 4 warrior, 5 trap.
    std::vector<int> toolOrder;

    // The named policy ("careful", "greedy"), or nothing.
    static std::optional<BotPolicy> named(std::string_view name);
    // "careful, greedy": for messages.
    static std::string names();
};

}  // namespace desktop::bot
