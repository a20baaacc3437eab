// The few values of the day that several phases share; the main layer owns them.
#pragma once

#include <array>
#include <cstdint>

struct DayState {
    // The battle has started and not yet ended; paused by the pause button.
    bool battleIdle = true;
    bool battlePaused = false;
    bool battleLost = false;
    // The gold held aside when the battle starts, so that a lost night can give back what was
    // spent during it; rewards after a lost night add to it.
    std::int32_t battleGold = 0;
    // The main door has lost no hit point this night (a whole door earns more experience).
    bool mainDoorUnhurt = true;
    // The stage stands over the living quarters.
    bool livingViewOpen = false;
    // This morning's breakfast has been served (or there is nobody to serve).
    bool served = false;
    // Seconds a message of the inn stays up.
    float messageTime = 1.2f;
    // Fighters in each of the two pools the defences draw from.
    std::int32_t fighterPoolSize = 8;
    // By room 0-7: its party was sent out into tonight's battle. Cleared when a battle starts;
    // the party formation after a won night reads it.
    std::array<bool, 8> sortiedTonight{};
};
