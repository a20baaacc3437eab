// Lookups in the night battle's wave table: which monster stands in which slot of which wave.
#pragma once

#include <cstdint>

#include "engine/scene/Node.h"

// A plain node by the game's object convention, but nothing makes one: every operation is
// class-level and reads constant data.
class WaveGenerater : public engine::Node {
public:
    // Values the table holds besides monster kinds 0-35 and bosses 100-109.
    static constexpr int32_t kGap = 115;        // empty slot that still keeps its place in line
    static constexpr int32_t kEndOfWave = 116;  // its slot index is the wave's slot count
    static constexpr int32_t kLastWave = 117;   // slot 0 of the wave after the stage's last one

    static constexpr int kStageCount = 50;
    static constexpr int kWaveCount = 20;
    static constexpr int kSlotCount = 20;

    // The table value at (stage, wave, slot); kLastWave for arguments outside 0-49 / 0-19 / 0-19,
    // so a scan that runs off the table ends the battle instead of reading past it. Called by the
    // battle step with CURRENT_STAGE.
    static int32_t generateWave(int stage, int wave, int slot);

    // Debug mode swaps the table for a one-monster battle on every stage. Off at start-up.
    static void setDebugMode(bool on);
};
