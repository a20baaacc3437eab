// The innkeeper's wife: faces front or away, and calls the summoned helper in battle.
#pragma once

#include "game/inn/FamilyFigure.h"

class Wife : public FamilyFigure {
public:
    // Facing front; null when the picture cannot be loaded.
    static Wife* create();
    bool init() override;

    void frontStand();
    void rearStand();
    // The summoning gesture, played once (0.8 s).
    void launchSummon();
};
