// The innkeeper: a figure on the stage facing left, front or away.
#pragma once

#include "game/inn/FamilyFigure.h"

class Owner : public FamilyFigure {
public:
    // Facing left; null when the picture cannot be loaded.
    static Owner* create();
    bool init() override;

    void leftStand();
    void frontStand();
    void rearStand();
};
