// The adventurer sprite sheets: one 140 x 100 row per unit kind, nine frames, facing left.
#pragma once

#include <cairo.h>

#include "Humanoid.h"

class UnitArt {
public:
    static constexpr int kCellW = 140;
    static constexpr int kCellH = 100;
    static constexpr int kFrames = 9;

    // The look of a unit kind 0-25.
    static Look look(int kind);

    // Frames: 0, 1 side walk (1 side stand), 2 attack, 3, 4 front walk, 5, 6 back walk,
    // 7 a cheer, 8 the powered-up glow of the side stand. Draws into the cell at the origin.
    static void drawFrame(cairo_t* cr, int kind, int frame);

    // The front stand at any size with its feet at (x, y), for cards and covers.
    static void drawFigure(cairo_t* cr, int kind, View view, Pose pose, double x, double y,
                           double scale);

    // "unit.png" holds kinds 0-19, "unit_2.png" kinds 21-25.
    static cairo_surface_t* sheet(int firstKind, int rows);
};
