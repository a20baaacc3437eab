// "magic.png": the flying spells, five 100 x 100 frames a magic kind, travelling left.
#pragma once

#include <cairo.h>

class MagicArt {
public:
    // Magic kind 0 fire, 1 water, 2 wind, 3 plain, 4 weakening, 5 ice; frame 0-4.
    static void drawFrame(cairo_t* cr, int magicKind, int frame);
    static cairo_surface_t* sheet();
};
