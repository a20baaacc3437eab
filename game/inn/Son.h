// The innkeeper's son, who walks and stands as himself or, at the ending, awakened.
#pragma once

#include "game/inn/FamilyFigure.h"

// Every pose first stops the running walk, so poses never fight over the picture.
class Son : public FamilyFigure {
public:
    // Facing front; null when the picture cannot be loaded.
    static Son* create();
    bool init() override;

    void frontStand();
    void rearWalk();
    void arousalRearStand();
    void arousalRearWalk();
};
