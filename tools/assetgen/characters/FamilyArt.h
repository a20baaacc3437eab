// The innkeeper's family (80 x 80 pictures) drawn from the same chibi figure as the guests.
#pragma once

#include <cairo.h>

class FamilyArt {
public:
    enum class Member { Owner, Wife, Son };
    // pose: owner 1 left, 3 front, 4 back; wife 1 front, 2 back, 3 summoning;
    // son 1 front, 2 and 3 back walk, 4 and 5 awakened back walk.
    static void draw(cairo_t* cr, Member who, int pose);
};
