// "magic.png": the flying spells, five 100 x 100 frames a magic kind, travelling left.
#include "MagicArt.h"

#include <cmath>

#include "Painter.h"

using namespace palette;

// Draws into the 100 x 100 area at the current origin, with the spell centred on (44, 50). The
// kind is tested twice, once for the trail colour and once for the body, so the two lists must
// agree; anything outside 0-4 gets the ice look in both.
void MagicArt::drawFrame(cairo_t* cr, int kind, int frame)
{
    Painter p(cr);
    // Grows from 1.1 at frame 0 to 1.5 at frame 4. The trail multiplies it in by hand because the
    // scale call comes later; scaling first would apply it twice and stretch the y offsets too.
    const double grow = 1.1 + 0.1 * frame;
    const double spin = frame * M_PI / 5;
    p.save();
    p.translate(44, 50);
    // Trail to the right: the spell flies towards the left.
    for (int i = 0; i < 3; ++i) {
        const double x = 18 + i * 12 + ((frame + i) % 2) * 3;
        const double r = (7 - i * 2) * grow;
        // Gives heights of -4, 0 or 4, so the three puffs sit at different heights and the pattern
        // repeats after three frames.
        const double y = ((i + frame) % 3 - 1) * 4.0;
        p.circle(x * grow, y, r);
        const Rgb t = kind == 0   ? kGold
                      : kind == 1 ? lighter(kWater, 0.4)
                      : kind == 2 ? lighter(kWind, 0.4)
                      : kind == 3 ? kCream
                      : kind == 4 ? lighter(kCurse, 0.3)
                                  : kIce;
        p.fill(t, 0.8 - i * 0.2);
    }
    p.scale(grow, grow);
    switch (kind) {
        case 0:
            p.blob(
                {{-22, 0}, {-10, -16}, {14, -14}, {34, -6}, {18, 0}, {34, 8}, {14, 14}, {-10, 16}});
            p.paint(kFire);
            p.blob({{-14, 0}, {-4, -9}, {14, -6}, {8, 0}, {14, 6}, {-4, 9}});
            p.fill(kGold);
            p.circle(-8, 0, 5);
            p.fill(kCream);
            break;
        case 1:
            p.circle(-4, 0, 18);
            p.paint(kWater, 0.9);
            p.circle(-4, 0, 12);
            p.fill(lighter(kWater, 0.3));
            // A new sub-path keeps cairo_arc from joining the arc to an earlier current point with
            // a straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, -4, 0, 12, M_PI * 1.1 + spin, M_PI * 1.5 + spin);
            p.stroke(kWhite, 3);
            p.circle(14, -14, 4);
            p.paint(lighter(kWater, 0.5));
            break;
        case 2:
            p.save();
            p.rotate(-spin * 0.5);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 20, M_PI * 0.55, M_PI * 1.45);
            // Runs the inner arc backwards around a centre 8 to the right, so closing the path
            // leaves a crescent bulging to the left, the way the spell flies.
            cairo_arc_negative(cr, 8, 0, 16, M_PI * 1.35, M_PI * 0.65);
            cairo_close_path(cr);
            p.paint(kWind);
            p.restore();
            p.line(4, -10, 26, -12, lighter(kWind, 0.4), 3);
            p.line(8, 8, 28, 10, lighter(kWind, 0.4), 3);
            break;
        case 3:
            p.save();
            p.rotate(spin);
            for (int i = 0; i < 5; ++i) {
                const double a = -M_PI / 2 + i * 2 * M_PI / 5;
                // Outer points at radius 18 alternate with inner ones at radius 8, 36 degrees
                // apart, starting from the top. Spin also advances 36 degrees a frame, so frames
                // 0, 2 and 4 show the star in the same position.
                const double b = a + M_PI / 5;
                if (i == 0)
                    cairo_move_to(cr, std::cos(a) * 18, std::sin(a) * 18);
                else
                    cairo_line_to(cr, std::cos(a) * 18, std::sin(a) * 18);
                cairo_line_to(cr, std::cos(b) * 8, std::sin(b) * 8);
            }
            cairo_close_path(cr);
            p.paint(kGold);
            p.restore();
            p.circle(0, 0, 4);
            p.fill(kWhite);
            break;
        case 4:
            p.circle(0, 0, 17);
            p.paint(kCurse, 0.9);
            for (int i = 0; i < 3; ++i) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, 0, 6 + i * 4, spin + i * 2.0, spin + i * 2.0 + M_PI);
                p.stroke(lighter(kCurse, 0.6), 2);
            }
            p.circle(-5, -3, 2.5);
            p.fill(kWhite);
            p.circle(5, -3, 2.5);
            p.fill(kWhite);
            break;
        default:
            p.poly({{-26, 0}, {-6, -10}, {22, -6}, {30, 0}, {22, 6}, {-6, 10}});
            p.paint(kIce);
            p.poly({{-18, 0}, {-4, -5}, {16, 0}, {-4, 5}});
            p.fill(kWhite);
            p.sparkle(8, -14, 6 + frame % 2 * 2, kWhite);
            break;
    }
    p.restore();
}

// Lays kinds out as rows and frames as columns. The caller owns the returned surface and must
// destroy it; the context is released here.
cairo_surface_t* MagicArt::sheet()
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 500, 600);
    cairo_t* cr = cairo_create(s);
    for (int kind = 0; kind < 6; ++kind) {
        for (int f = 0; f < 5; ++f) {
            cairo_save(cr);
            // The clip is set in sheet coordinates before the translation, and the restore lifts
            // it. Without the restore, each clip would intersect the last and later cells would
            // stay empty.
            cairo_rectangle(cr, f * 100, kind * 100, 100, 100);
            cairo_clip(cr);
            cairo_translate(cr, f * 100, kind * 100);
            drawFrame(cr, kind, f);
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    return s;
}
