// The monster and boss sprite sheets: chunky front views, attribute-tinted, three frames a kind.
#pragma once

#include <cairo.h>

#include "Painter.h"

class MonsterArt {
public:
    // Monster kind 0-35 in a 100 x 100 cell at the origin; frame 0, 1 walk, 2 hurt.
    static void drawMonster(cairo_t* cr, int kind, int frame, bool withBadge = true);
    // Boss 0-9 in a 200 x 200 cell at the origin; level 0 normal, 1 hard, 2 chaos.
    static void drawBoss(cairo_t* cr, int boss, int frame, int level);
    // The final foe in a 160 x 160 picture, two breathing frames.
    static void drawDemonLord(cairo_t* cr, int frame);
    // Summoned creature 1-4 in a 160 x 240 picture; frame 0 or 1.
    static void drawSummon(cairo_t* cr, int creature, int frame);
    // A small round attribute badge (flame, drop, leaf, star) centred at (x, y).
    static void badge(Painter& p, int attribute, double x, double y, double r);

    static int attribute(int kind);
    static int bossAttribute(int boss);

    // "enemy.png": kinds in three columns of twelve, four cells a column, three frames used.
    static cairo_surface_t* monsterSheet();
    // "enemy_boss*.png" for one game level: one boss a row, three 200 x 200 frames.
    static cairo_surface_t* bossSheet(int level);
};
