// Reusable drawings (furniture, doors, defences, icons) shared by many pictures.
#include "Motifs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

using namespace palette;

namespace motif {

namespace {

// A tiny fixed-seed generator so scattered details land in the same place on every run.
class Scatter {
public:
    // The multiplication wraps as unsigned arithmetic and carries neighbouring seeds far apart. A
    // state of zero would stay zero through each shift and XOR in next(), so the added constant
    // matters for seed 0, which starts from 12345.
    explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
    // Each call moves the state on, so a value depends on how many calls came before it. Adding or
    // dropping a call in a drawing changes what later calls return.
    double next()
    {
        // These three steps are a 32-bit xorshift. The shift distances and their order belong
        // together, and changing one gives a different sequence and moves every scattered detail.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits are divided by 2^24, so the result runs from 0 up to but not including
        // 1. The largest value is 0xFFFFFF / 0x1000000.
        return (state_ & 0xFFFFFF) / static_cast<double>(0x1000000);
    }

private:
    // The width is fixed at 32 bits so that the left shifts drop the same top bits on every
    // platform. A wider type would keep them and change the sequence.
    uint32_t state_;
};

// Strokes an outline without filling it, so whatever was drawn underneath stays visible. The line
// is centred on the path, so it reaches one unit to either side of the given rectangle.
void goldTrim(const Painter& p, double x, double y, double w, double h, double r)
{
    cairo_t* cr = p.cr();
    p.roundRectPath(x, y, w, h, r);
    p.setColor(kGold);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

}  // namespace

// Gives the one colour that rugs, blankets, sofa covers and table cloths share for a grade, so the
// furniture of a room matches. Grades 1 to 4 have their own case; 5 and any value outside that
// range take the default.
Rgba gradeColor(int grade)
{
    switch (grade) {
        case 1:
            return Rgba::hex(0xB59A7A);
        case 2:
            return Rgba::hex(0x6FA84A);
        case 3:
            return Rgba::hex(0x3F7FBF);
        case 4:
            return Rgba::hex(0xB0413E);
        default:
            return Rgba::hex(0x7B4FA0);
    }
}

// Draws row by row from the top, each row over the base fill. The plank height must be above zero,
// because the loop moves down by it and would otherwise never reach the bottom.
void planks(const Painter& p, double x, double y, double w, double h, const Rgba& base,
            double plank)
{
    p.fillRect(x, y, w, h, base);
    // Narrow planks (a floor drawn small) get seams to match, or the seams would be all one sees.
    const double seam = std::min(1.5, plank / 10.0);
    int row = 0;
    // The row number is counted beside the position because both the tone and the joint offset
    // depend on it.
    for (double py = y; py < y + h; py += plank, ++row) {
        Rgba tone = (row % 2 == 0) ? base : base.shade(-0.06);
        // The last row is cut to the space left. With h = 100 and plank = 28 the rows start at 0,
        // 28, 56 and 84, and the last is 16 high instead of 28.
        p.fillRect(x, py, w, std::min(plank, y + h - py), tone);
        p.line(x, py, x + w, py, base.shade(-0.3), seam);
        // Staggered butt joints keep the floor from looking like stripes.
        double offset = (row % 3) * 47.0;
        // Joints are 140 apart and start 0, 47 or 94 units in, so the pattern repeats after three
        // rows. These distances do not scale with the plank height.
        for (double px = x + offset; px < x + w; px += 140.0) {
            p.line(px, py, px, std::min(py + plank, y + h), base.shade(-0.3), seam);
        }
    }
}

// Lays courses 24 high with blocks 48 apart, odd courses shifted by half a block. Blocks are cut
// at the left and right but not at the bottom, so a height that is a multiple of 24 ends flush.
void stoneWall(const Painter& p, double x, double y, double w, double h, const Rgba& base)
{
    p.fillRect(x, y, w, h, base);
    int row = 0;
    for (double py = y; py < y + h; py += 24.0, ++row) {
        double offset = (row % 2) * 24.0;
        for (double px = x - offset; px < x + w; px += 48.0) {
            // Odd courses start 24 units left of the wall, so the first block is cut here. For x =
            // 0 and px = -24 the visible part starts at 0 and is 22 wide.
            double bx = std::max(px, x);
            // A full block is 46 wide in its 48 step and is drawn one unit in, which leaves a 2
            // unit joint: one block ends at px + 47 and the next starts at px + 49.
            double bw = std::min(px + 46.0, x + w) - bx;
            // Slivers of 2 units or less are skipped, as the 1.5 wide outline would be all that
            // showed of them.
            if (bw > 2.0) {
                // The tone comes from the row and the position and not from a random number, so
                // the same wall is drawn alike each time. At x = 0 the first block of row 0 gets
                // shade(-0.06) and that of row 2 gets shade(0.06), since 14 % 3 - 1 is 1.
                Rgba tone = base.shade(((row * 7 + static_cast<int>(px)) % 3 - 1) * 0.06);
                p.box(bx + 1.0, py + 1.0, bw, 22.0, 4.0, tone, base.shade(-0.35), 1.5);
            }
        }
    }
}

// Builds the floor in layers from the bottom up, and each grade keeps the layers of the ones below
// it. Grade 1 is bare planks, 2 adds the rug, 3 the diamond, 4 a wider rug with gold trim and 5
// the corner stars.
void floorPiece(const Painter& p, double x, double y, double w, double h, int grade)
{
    // Laid out for the room's 480 x 560 floor and scaled with the size, so the upgrade dialog's
    // small floor shows the same rug the room gets; lines thin down no further than reads.
    const double k = std::min(w / 480.0, h / 560.0);
    // At full size the outline is 3 wide; from half size downwards it stays at 1.5.
    const double rim = std::max(1.5, 3.0 * k);
    // The plank height shrinks with the floor, so the row count stays the same. The width must be
    // above zero whenever the height is, or k becomes zero and planks() gets a step that never
    // moves on.
    planks(p, x, y, w, h, grade >= 3 ? kWoodLight.shade(-0.1) : kWoodLight, 28.0 * k);
    if (grade >= 2) {
        // A rug that grows richer with the grade.
        double inset = (grade >= 4 ? 24.0 : 48.0) * k;
        // The border is the strip between the outer rug and its lighter field. On the 480 x 560
        // floor at grade 2 the rug starts at 48 and is 384 x 464, and the field starts at 60 and
        // is 360 x 440.
        double border = 12.0 * k;
        Rgba rug = gradeColor(grade);
        p.box(x + inset, y + inset, w - 2 * inset, h - 2 * inset, 10.0 * k, rug, kInk, rim);
        p.box(x + inset + border, y + inset + border, w - 2 * (inset + border),
              h - 2 * (inset + border), 8.0 * k, rug.shade(0.2), rug.shade(-0.3), rim);
        if (grade >= 3) {
            double cx = x + w / 2.0;
            double cy = y + h / 2.0;
            // This is half the diagonal, so at full size the diamond is 120 across.
            double d = 60.0 * k;
            p.polygon({{cx, cy - d}, {cx + d, cy}, {cx, cy + d}, {cx - d, cy}}, rug.shade(-0.15),
                      rug.shade(0.4), rim);
        }
        if (grade >= 4) {
            // Six units in is the middle of the 12 unit border, so the gold line runs between the
            // rug's edge and its field.
            double trim = inset + 6.0 * k;
            goldTrim(p, x + trim, y + trim, w - 2 * trim, h - 2 * trim, 8.0 * k);
        }
        if (grade >= 5) {
            for (int i = 0; i < 4; ++i) {
                // At full size and grade 5 this is 24 + 30 = 54, which is 18 units inside the
                // field that starts at 36. A star of radius 12 therefore stays clear of the
                // border.
                double corner = inset + 30.0 * k;
                // The low bit of i picks left or right and i < 2 picks top or bottom, so the order
                // is top left, top right, bottom left, bottom right.
                double sx = (i % 2 == 0) ? x + corner : x + w - corner;
                double sy = (i < 2) ? y + corner : y + h - corner;
                // The radius stops shrinking at 3.5, so on a very small floor the stars are larger
                // than the scale alone would make them.
                p.star(sx, sy, std::max(3.5, 12.0 * k), kGold, 2.0 * k);
            }
        }
    }
}

// Stacks frame, sheet, pillows and blanket in that order, so each layer hides the edge of the one
// below. Margins are fixed units while the blanket's position follows the height.
void bed(const Painter& p, double x, double y, double w, double h, int grade, bool unmade,
         int pillows)
{
    Rgba frame = grade >= 5 ? kGoldDark : (grade >= 3 ? kWoodDark : kWoodLight);
    Rgba blanket = gradeColor(grade);
    p.box(x + 2, y + 2, w - 4, h - 4, 10.0, frame, kInk, 3.0);
    p.box(x + 8, y + 8, w - 16, h - 16, 8.0, kCream, kInk, 2.0);
    // Shares out the width left after 12 units at each side and a 6 unit gap between pillows. With
    // w = 100 and two pillows each is 35 wide, at 12 and 53, and the second ends at 88, again 12
    // from the edge.
    double pillowW = (w - 24.0 - (pillows - 1) * 6.0) / pillows;
    for (int i = 0; i < pillows; ++i) {
        double px = x + 12 + i * (pillowW + 6.0);
        // This moves the pillow and does not rotate it: even ones go 6 units down and odd ones 4
        // up, so an unmade bed shows them out of line.
        double tilt = unmade ? (i % 2 == 0 ? 6.0 : -4.0) : 0.0;
        p.box(px, y + 14 + tilt, pillowW, 28.0, 10.0, Rgba::hex(0xFFFFFF), kInk, 2.0);
    }
    if (unmade) {
        // Thrown-back, crumpled blanket: an uneven shape with folds.
        p.polygon({{x + 10, y + h * 0.55},
                   {x + w * 0.45, y + h * 0.42},
                   {x + w - 10, y + h * 0.6},
                   {x + w - 12, y + h - 12},
                   {x + 12, y + h - 14}},
                  blanket, kInk, 2.5);
        // The folds go on after the blanket, as its fill would cover them.
        p.line(x + w * 0.3, y + h * 0.56, x + w * 0.55, y + h * 0.8, blanket.shade(-0.35), 2.0);
        p.line(x + w * 0.6, y + h * 0.55, x + w * 0.75, y + h * 0.85, blanket.shade(-0.35), 2.0);
    } else {
        // The height is chosen so that the blanket ends 10 units above the foot whatever the size:
        // 0.36 h + 0.64 h - 10 is h - 10.
        p.box(x + 10, y + h * 0.36, w - 20, h * 0.64 - 10, 6.0, blanket, kInk, 2.5);
        // The lighter strip is the turned-over edge. It ends 14 units below the blanket's top,
        // which leaves room for the trim that starts at 18.
        p.fillRect(x + 12, y + h * 0.36 + 4, w - 24, 10, blanket.shade(0.35));
        if (grade >= 4) {
            // The trim sits 6 units inside the blanket at the sides and the foot. Its height stays
            // positive only for beds taller than about 53 units. An unmade bed gets none, since
            // the rectangle would not follow the crumpled shape.
            goldTrim(p, x + 16, y + h * 0.36 + 18, w - 32, h * 0.64 - 34, 4.0);
        }
    }
    // The star belongs to the grade alone and appears on made and unmade beds, so it comes after
    // both branches.
    if (grade >= 5) {
        p.star(x + w / 2.0, y + h - 24.0, 9.0, kGold);
    }
}

// Draws from back to front: back rest, seat, cushions and then arms. The order gives the depth, as
// each part overlaps the one behind it.
void sofa(const Painter& p, double x, double y, double w, double h, int grade)
{
    Rgba cloth = gradeColor(grade);
    p.box(x + 6, y + 4, w - 12, h * 0.52, 14.0, cloth.shade(-0.2), kInk, 3.0);          // back rest
    p.box(x + 18, y + h * 0.34, w - 36, h * 0.6, 10.0, cloth.shade(-0.05), kInk, 3.0);  // seat
    int cushions = grade >= 3 ? 3 : 2;
    // The cushions share the width between two 24 unit margins, and each is drawn 4 narrower than
    // its slot to leave a gap. With w = 198 and three cushions they start at 24, 74 and 124 and
    // are 46 wide.
    double cw = (w - 48.0) / cushions;
    for (int i = 0; i < cushions; ++i) {
        p.box(x + 24 + i * cw, y + h * 0.4, cw - 4, h * 0.46, 8.0, cloth, cloth.shade(-0.4), 2.0);
        p.fillRect(x + 30 + i * cw, y + h * 0.45, cw - 16, 4, cloth.shade(0.35));
    }
    // The arms come after the cushions because the left arm reaches to x + 26 and must cover the
    // start of the first cushion at x + 24.
    p.box(x + 2, y + h * 0.26, 24, h * 0.7, 10.0, cloth.shade(-0.1), kInk, 3.0);  // arms
    p.box(x + w - 26, y + h * 0.26, 24, h * 0.7, 10.0, cloth.shade(-0.1), kInk, 3.0);
    if (grade >= 4) {
        for (int i = 0; i < 3; ++i) {
            // The studs sit at 0.3, 0.5 and 0.7 of the width, on the part of the back rest that
            // stays visible above the seat.
            p.circle(x + w * (0.3 + 0.2 * i), y + h * 0.18, 3.5, kGold, kGoldDark, 1.0);
        }
    }
    if (grade >= 5) {
        // An arm is 24 wide and starts 2 units in, so 14 is its centre line. The right-hand star
        // mirrors this.
        p.star(x + 14, y + h * 0.22, 7, kGold);
        p.star(x + w - 14, y + h * 0.22, 7, kGold);
    }
}

// Layers tiles, tub and water, each inside the last. The grade picks the tub's colour, and from
// grade 3 on adds the tiled surround, then the tap, then the decorations.
void bath(const Painter& p, double x, double y, double w, double h, int grade)
{
    Rgba tub = grade >= 4 ? kCream : (grade >= 2 ? Rgba::hex(0xE8E2D6) : kWoodLight);
    // The tiles are drawn first over nearly the whole rectangle, and the tub then hides the
    // middle, so they show only around it.
    if (grade >= 3) {
        p.box(x + 2, y + 2, w - 4, h - 4, 8.0, Rgba::hex(0xBFD9E8), kInk, 2.0);  // tiles
        // The first line is one 20 unit tile in from the surround's edge at x + 2, and the loop
        // stops short of its far edge.
        for (double tx = x + 22; tx < x + w - 4; tx += 20) {
            p.line(tx, y + 4, tx, y + h - 4, Rgba::hex(0x9DBBD0), 1.0);
        }
    }
    p.box(x + 12, y + 8, w - 24, h - 16, 24.0, tub, kInk, 3.0);
    p.box(x + 22, y + 16, w - 44, h - 32, 16.0, kWater.shade(0.35), kInk, 2.0);
    for (int i = 0; i < 3; ++i) {
        // The bubbles stand at fixed offsets of 42, 68 and 94, the middle one 8 units lower. The
        // water ends 22 units from the right side, so the bath must be at least 121 wide for the
        // third, with its radius of 5, to lie on it.
        p.circle(x + 42 + i * 26, y + h / 2.0 - 4 + (i % 2) * 8, 5, Rgba::hex(0xFFFFFF, 0.85),
                 kWater, 1.0);
    }
    if (grade == 1) {
        // A wooden tub gets hoops.
        p.line(x + 18, y + 10, x + 18, y + h - 10, kWoodDark, 3.0);
        // Both hoops are 18 units in, between the tub's edge at 12 and the water at 22, so they
        // lie on the wooden rim.
        p.line(x + w - 18, y + 10, x + w - 18, y + h - 10, kWoodDark, 3.0);
    }
    if (grade >= 4) {
        // The tap spans y + 8 to y + 20 and so straddles the rim, as the water starts at y + 16.
        p.circle(x + w - 30, y + 14, 6, kGold, kGoldDark, 1.5);  // golden tap
    }
    if (grade >= 5) {
        p.sparkle(x + 34, y + 22, 8, Rgba::hex(0xFFFFFF));
        p.star(x + w - 20, y + h - 16, 7, kGold);
    }
}

// Draws chairs, then the family, then the table top, then what lies on it. Breakfast takes the
// place of the vase, while a sword above 0 is drawn in either case. With sword at 0 and no
// breakfast there are flowers.
void table(const Painter& p, double x, double y, double w, double h, int grade, bool breakfast,
           int sword, bool family)
{
    // A family needs room behind the table, so the centre moves down by 5% of the height and the
    // radius shrinks from 0.42 to 0.36 of the shorter side.
    double cx = x + w / 2.0;
    double cy = y + h / 2.0 + (family ? h * 0.05 : 0.0);
    double r = std::min(w, h) * (family ? 0.36 : 0.42);
    // Chairs around the table.
    for (int i = 0; i < 4; ++i) {
        // The chairs stand on the diagonals, at 45 degrees and each quarter turn after it. Their
        // centres are just outside the rim, so the top drawn later hides the inner part of each.
        double a = M_PI / 4.0 + i * M_PI / 2.0;
        p.box(cx + std::cos(a) * r * 1.02 - 13, cy + std::sin(a) * r * 1.02 - 13, 26, 26, 6,
              kWoodDark, kInk, 2.0);
    }
    if (family) {
        // Drawn before the table top so the table hides their laps.
        familyBust(p, x + w * 0.15, y + h * 0.27, h * 0.3, 0);
        // The third figure stands further back and is drawn a little smaller. None of these calls
        // passes the adult argument, so all three take its default.
        familyBust(p, x + w * 0.85, y + h * 0.27, h * 0.3, 2);
        familyBust(p, x + w * 0.5, y + h * 0.1, h * 0.28, 1);
    }
    // The darker disc is the same size as the top but 4 units lower, so only a crescent at the
    // front stays visible and reads as the table's thickness.
    p.ellipse(cx, cy + 4, r, r, kWoodDark, kInk, 0.0);
    Rgba top = grade >= 3 ? kCream : kWoodLight;
    p.circle(cx, cy, r, top, kInk, 3.0);
    if (grade >= 2) {
        Rgba cloth = gradeColor(grade);
        p.circle(cx, cy, r * 0.82, cloth.shade(0.45), cloth, 3.0);
    }
    if (grade >= 4) {
        // Only the ring is wanted here, so the fill is kClear and the cloth below stays in view.
        p.circle(cx, cy, r * 0.72, kClear, kGold, 2.0);
    }
    if (breakfast) {
        for (int i = 0; i < 3; ++i) {
            // The plates are a third of a turn apart, starting at the top: -90, 30 and 150
            // degrees.
            double a = -M_PI / 2.0 + i * 2.0 * M_PI / 3.0;
            double px = cx + std::cos(a) * r * 0.5;
            double py = cy + std::sin(a) * r * 0.5;
            p.circle(px, py, 15, Rgba::hex(0xFFFFFF), kInk, 2.0);
            p.ellipse(px, py, 8, 6, Rgba::hex(0xF2C14E), kGoldDark, 1.5);  // egg yolk
        }
        p.box(cx - 10, cy - 8, 20, 16, 5, kWoodLight.shade(0.2), kInk, 2.0);  // bread
    } else if (sword == 0) {
        // A small vase of flowers; more flowers for better grades.
        p.box(cx - 7, cy - 4, 14, 16, 4, kWater.shade(0.3), kInk, 2.0);
        // std::max makes sure that the vase holds at least one flower even if the grade is below
        // 1.
        for (int i = 0; i < std::max(1, grade); ++i) {
            // The flowers fan out around straight up, 0.6 radians apart. At grade 3 they lean by
            // -0.6, 0 and 0.6; at grade 5 the outer two lean by 1.2.
            double a = -M_PI / 2.0 + (i - (grade - 1) / 2.0) * 0.6;
            p.circle(cx + std::cos(a) * 12, cy - 6 + std::sin(a) * 10, 5,
                     i % 2 ? kRoof.shade(0.3) : kGold, kInk, 1.5);
        }
    }
    if (sword > 0) {
        // Exactly 2 selects the bright blade with its glow, and any other positive value the dull,
        // rusty one.
        Rgba blade = sword == 2 ? Rgba::hex(0xEAF4FF) : Rgba::hex(0x9C7A5A);
        // The sword is drawn lying flat around (0, 0), and the translation and rotation put it on
        // the table's centre pointing up to the right. The restore below must match this save, or
        // all later drawing would be turned too.
        cairo_save(p.cr());
        cairo_translate(p.cr(), cx, cy);
        cairo_rotate(p.cr(), -M_PI / 4.0);
        if (sword == 2) {
            // Each ellipse is smaller and denser than the last, with alpha 0.25, 0.40 and 0.55, so
            // the glow grows stronger towards the blade.
            for (int i = 0; i < 3; ++i) {
                p.ellipse(0, 0, r * (0.95 - i * 0.12), 16 - i * 3,
                          Rgba::hex(0xFFF3B0, 0.25 + i * 0.15), kClear, 0.0);
            }
        }
        p.polygon({{-r * 0.7, -5}, {r * 0.55, -5}, {r * 0.75, 0}, {r * 0.55, 5}, {-r * 0.7, 5}},
                  blade, kInk, 2.0);
        // The guard goes over the back end of the blade at -0.7 r and hides the join. The grip
        // then runs from -r to -0.76 r and closes up to the guard.
        p.box(-r * 0.78, -14, 10, 28, 3, kGold, kInk, 2.0);
        p.box(-r * 1.0, -4, r * 0.24, 8, 3, kWoodDark, kInk, 2.0);
        cairo_restore(p.cr());
        if (sword == 2) {
            // The rotation is undone by now, so these offsets are plain picture directions. The
            // first sparkle is near the tip, which lies about 0.53 r right of and above the
            // centre.
            p.sparkle(cx + r * 0.45, cy - r * 0.5, 10, Rgba::hex(0xFFFFFF));
            p.sparkle(cx - r * 0.3, cy + r * 0.55, 7, Rgba::hex(0xFFF3B0));
        } else {
            // The spots must lie on the tilted blade, whose half width is 5. Offset (8, -2) is (8
            // - 2) / sqrt(2), about 4.2, from its middle line, and (-14, 10) about 2.8.
            p.circle(cx + 8, cy - 2, 4, Rgba::hex(0x7A4A26, 0.7), kClear, 0.0);  // rust spots
            p.circle(cx - 14, cy + 10, 3, Rgba::hex(0x7A4A26, 0.7), kClear, 0.0);
        }
    }
}

// The frame shows at the sides and the top only: the leaf is inset by 8 there but runs down to the
// bottom edge, so the door stands on the floor.
void door(const Painter& p, double x, double y, double w, double h, const Rgba& wood,
          const std::string& label)
{
    p.box(x, y, w, h, 6.0, kStone.shade(-0.2), kInk, 2.5);  // stone frame
    p.roundRectPath(x + 8, y + 8, w - 16, h - 8, 10.0);
    p.setColor(wood);
    // The path is kept so that the stroke below can outline the same shape. A plain cairo_fill
    // would clear it and leave nothing to stroke.
    cairo_fill_preserve(p.cr());
    p.setColor(kInk);
    cairo_set_line_width(p.cr(), 2.5);
    cairo_stroke(p.cr());
    // Grooves divide the leaf into thirds. With w = 100 they are at 36 and 64; the next would be
    // at 92, on the leaf's edge, and the limit of 90 stops it with a margin for rounding.
    for (double px = x + 8 + (w - 16) / 3.0; px < x + w - 10; px += (w - 16) / 3.0) {
        p.line(px, y + 12, px, y + h - 2, wood.shade(-0.3), 2.0);
    }
    p.circle(x + w - 20, y + h * 0.6, 4, kGold, kInk, 1.5);
    if (!label.empty()) {
        // Low on the door: the party's colour badge goes above it.
        p.box(x + w / 2.0 - 16, y + h - 46, 32, 24, 5, kParchment, kInk, 2.0);
        TextStyle style;
        style.size = 18;
        style.bold = true;
        // The text gets the same rectangle as the plate, so both must be changed together.
        p.text(label, x + w / 2.0 - 16, y + h - 46, 32, 24, style);
    }
}

// The frame and the opening are common to all states. Open and Broken draw their own scene and
// return, and whatever is left is drawn as shut.
void doubleDoor(const Painter& p, double x, double y, double w, double h, const Rgba& wood,
                DoorState state)
{
    p.box(x, y, w, h, 8.0, kStone, kInk, 3.0);
    double ix = x + 12;
    double iw = w - 24;
    double iy = y + 10;
    double ih = h - 10;
    if (state == DoorState::Open) {
        // The night and the road through the doorway, and both leaves swung back against the
        // jambs, drawn whole so that the door reads as open rather than missing.
        p.fillRect(ix, iy, iw, ih, kNight.shade(-0.2));
        // The road narrows from 60% of the opening at the bottom to 16% at the top, which gives
        // the view its depth.
        p.polygon({{ix + iw * 0.42, iy},
                   {ix + iw * 0.58, iy},
                   {ix + iw * 0.8, iy + ih},
                   {ix + iw * 0.2, iy + ih}},
                  kStone.shade(-0.35), kClear, 0.0);
        // Two leaves of 26% each leave 48% of the opening free to show the road.
        const double leaf = iw * 0.26;
        for (int side = 0; side < 2; ++side) {
            // Hinge and free edge are swapped for the right leaf, so the same formulas below draw
            // both leaves as mirror images.
            const double hinge = side == 0 ? ix : ix + iw;
            const double edge = side == 0 ? ix + leaf : ix + iw - leaf;
            const Rgba face = side == 0 ? wood : wood.shade(-0.1);
            // The free edge starts 8 units lower than the hinge side, so the leaf looks turned
            // away from the viewer.
            p.polygon({{hinge, iy}, {edge, iy + 8}, {edge, iy + ih}, {hinge, iy + ih}}, face, kInk,
                      2.0);
            // t runs from the hinge (0) to the free edge (1), which works in both directions. The
            // same t lowers the groove's top by 8 t, so it follows the slanting upper edge and
            // stays 3 units below it.
            for (double t : {0.35, 0.7}) {
                const double px = hinge + (edge - hinge) * t;
                p.line(px, iy + 8 * t + 3, px, iy + ih - 2, face.shade(-0.3), 1.5);
            }
            p.circle(hinge + (edge - hinge) * 0.8, iy + ih * 0.55, 3.5, kGold, kInk, 1.5);
        }
        // Without this return the shut leaves below would be painted over the open doorway.
        return;
    }
    if (state == DoorState::Broken) {
        // The dark way through, jagged stumps left on the hinges and planks on the threshold.
        p.fillRect(ix, iy, iw, ih, kInk.shade(0.05));
        // All the jagged points are multiples of this one width, so the break keeps its shape at
        // any size. The two stumps use different factors on purpose of shape: the left juts out to
        // 1.1 stumps and the right to 1.2, each at its own height.
        const double stump = iw * 0.22;
        p.polygon({{ix, iy},
                   {ix + stump, iy},
                   {ix + stump * 0.55, iy + ih * 0.3},
                   {ix + stump * 1.1, iy + ih * 0.5},
                   {ix + stump * 0.4, iy + ih * 0.75},
                   {ix + stump * 0.8, iy + ih},
                   {ix, iy + ih}},
                  wood, kInk, 2.0);
        p.polygon({{ix + iw, iy},
                   {ix + iw - stump * 0.9, iy},
                   {ix + iw - stump * 0.4, iy + ih * 0.25},
                   {ix + iw - stump * 1.2, iy + ih * 0.55},
                   {ix + iw - stump * 0.5, iy + ih * 0.8},
                   {ix + iw - stump, iy + ih},
                   {ix + iw, iy + ih}},
                  wood.shade(-0.08), kInk, 2.0);
        // The loose planks are placed from the bottom of the opening, and this one pokes 2 units
        // below it, so it seems to lie across the threshold.
        p.polygon({{ix + iw * 0.3, iy + ih - 4},
                   {ix + iw * 0.55, iy + ih - 12},
                   {ix + iw * 0.58, iy + ih - 6},
                   {ix + iw * 0.33, iy + ih + 2}},
                  wood.shade(0.1), kInk, 1.5);
        p.polygon({{ix + iw * 0.5, iy + ih - 2},
                   {ix + iw * 0.72, iy + ih - 8},
                   {ix + iw * 0.74, iy + ih - 2}},
                  wood.shade(-0.05), kInk, 1.5);
        return;
    }
    p.box(ix, iy, iw / 2.0, ih, 4.0, wood, kInk, 2.5);
    p.box(ix + iw / 2.0, iy, iw / 2.0, ih, 4.0, wood.shade(-0.08), kInk, 2.5);
    // The step of 0.4 puts bands at 0.3 and 0.7 of the height; the next would be at 1.1, beyond
    // the door. Each band runs across both leaves.
    for (double py = iy + ih * 0.3; py < iy + ih; py += ih * 0.4) {
        p.fillRect(ix + 2, py, iw - 4, 6, kStone.shade(-0.3));  // iron bands
        p.circle(ix + 10, py + 3, 3, kStone.shade(0.3), kInk, 1.0);
        p.circle(ix + iw - 10, py + 3, 3, kStone.shade(0.3), kInk, 1.0);
    }
    p.circle(ix + iw / 2.0 - 8, iy + ih * 0.55, 4, kGold, kInk, 1.5);
    p.circle(ix + iw / 2.0 + 8, iy + ih * 0.55, 4, kGold, kInk, 1.5);
}

// Drawn from the posts upwards in overlapping pieces, with the plaque last. The overlaps matter,
// since they keep gaps from opening between the beams when the size changes.
void torii(const Painter& p, double x, double y, double w, double h, const Rgba& red)
{
    double post = w * 0.09;
    p.box(x + w * 0.18, y + h * 0.28, post, h * 0.72, 3, red, kInk, 2.5);
    // The post's own width is taken off so that its outer edge is at 0.82 of the width, mirroring
    // the left post's outer edge at 0.18.
    p.box(x + w * 0.82 - post, y + h * 0.28, post, h * 0.72, 3, red, kInk, 2.5);
    p.box(x + w * 0.12, y + h * 0.36, w * 0.76, h * 0.1, 3, red.shade(-0.1), kInk, 2.5);
    p.polygon(
        {{x + 2, y + 4}, {x + w - 2, y + 4}, {x + w - 10, y + h * 0.24}, {x + 10, y + h * 0.24}},
        kInk.shade(0.15), kInk, 2.5);
    // This beam spans 0.16 to 0.28 of the height. It covers the lower part of the top lintel,
    // which ends at 0.24, and meets the posts, which start at 0.28.
    p.box(x + w * 0.06, y + h * 0.16, w * 0.88, h * 0.12, 3, red, kInk, 2.5);
    p.box(x + w / 2.0 - 10, y + h * 0.24, 20, h * 0.14, 2, kParchment, kInk, 2.0);
}

// Scales with size around the centre, though outlines and stars keep fixed measures. Higher levels
// get a thicker barrel, one star per level and, from level 4 on, golden metal.
void cannon(const Painter& p, double cx, double cy, double size, int level)
{
    Rgba metal = level >= 4 ? kGoldDark : kStone.shade(-0.35);
    double s = size;
    p.box(cx - s * 0.34, cy - s * 0.02, s * 0.68, s * 0.3, 6, kWoodDark, kInk, 3.0);
    p.circle(cx - s * 0.3, cy + s * 0.3, s * 0.13, kWoodLight, kInk, 2.5);
    p.circle(cx + s * 0.3, cy + s * 0.3, s * 0.13, kWoodLight, kInk, 2.5);
    // The barrel points up the corridor.
    double bw = s * (0.22 + 0.02 * level);
    // The barrel is 0.24 of the size wide at level 1 and 0.30 at level 4. A corner radius of half
    // that width rounds its ends.
    p.box(cx - bw / 2.0, cy - s * 0.45, bw, s * 0.6, bw / 2.0, metal, kInk, 3.0);
    // The muzzle ring is 4 units wider than the barrel on both sides and is drawn after it to
    // cover the rounded end.
    p.box(cx - bw / 2.0 - 4, cy - s * 0.48, bw + 8, s * 0.1, 4, metal.shade(0.2), kInk, 2.5);
    p.fillRect(cx - bw / 2.0 + 4, cy - s * 0.36, 5, s * 0.42, metal.shade(0.35));
    // The row of stars is centred on the carriage whatever the level: level 3 puts them at -14, 0
    // and 14.
    for (int i = 0; i < level; ++i) {
        p.star(cx - (level - 1) * 7.0 + i * 14.0, cy + s * 0.14, 6, kGold);
    }
}

void cannonBall(const Painter& p, double cx, double cy, double r, int level)
{
    Rgba glow = level >= 3 ? kFire : kGold;
    // The glow comes first and 0.4 r lower, so it shows from beneath the ball. It grows denser
    // with the level, from alpha 0.45 at level 1 to 0.75 at level 4.
    p.circle(cx, cy + r * 0.4, r * 0.9, glow.withAlpha(0.35 + 0.1 * level), kClear, 0.0);
    p.circle(cx, cy, r * 0.7, kInk.shade(0.2), kInk, 2.0);
    p.circle(cx - r * 0.25, cy - r * 0.25, r * 0.18, Rgba::hex(0xFFFFFF, 0.7), kClear, 0.0);
    // Counting from 1 leaves level 1 without sparks. Odd numbers go right and even ones left, so
    // level 3 has one on each side.
    for (int i = 1; i < level; ++i) {
        p.sparkle(cx + (i % 2 ? r * 0.75 : -r * 0.75), cy + r * 0.7, r * 0.25, kGold);
    }
}

// Both jaws come from one formula in which side is -1 for the upper and 1 for the lower. Only the
// base of the teeth changes between open and shut.
void trap(const Painter& p, double cx, double cy, double w, double h, int level, bool shut)
{
    Rgba metal = level >= 4 ? kGold : kStone.shade(-0.1);
    p.ellipse(cx, cy, w * 0.46, h * 0.4, metal.shade(-0.3), kInk, 2.5);
    p.ellipse(cx, cy, w * 0.3, h * 0.24, kWoodDark, kInk, 2.0);
    int teeth = 5 + level;
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < teeth; ++i) {
            // Each tooth stands in the middle of its slot. With w = 100 and level 3 there are 8
            // teeth in slots of 10, from cx - 35 to cx + 35.
            double tx = cx - w * 0.4 + (i + 0.5) * (w * 0.8 / teeth);
            double base = cy + side * h * (shut ? 0.02 : 0.36);
            // The tip always points from its own side towards the other. With h = 100 the lower
            // teeth, when open, run from 36 to 16 below the centre; when shut they run from 2
            // below to 18 above it, and so interlock with the upper ones.
            double tip = base - side * h * 0.2;
            p.polygon({{tx - 4, base}, {tx + 4, base}, {tx, tip}}, metal.shade(0.3), kInk, 1.5);
        }
    }
    p.circle(cx, cy, 5, kRoof, kInk, 1.5);
}

// Picks one of four bodies and then puts the same face on it. A new body therefore has to cover
// the area around the centre where the eyes and mouth go.
void monster(const Painter& p, double cx, double cy, double size, const Rgba& body, int variant)
{
    double s = size;
    // Variants repeat after four. The remainder of a negative number is zero or negative in C++,
    // and a negative one ends up in the last branch, the ghost.
    int shape = variant % 4;
    if (shape == 0) {  // slime
        p.polygon({{cx - s * 0.45, cy + s * 0.35},
                   {cx - s * 0.38, cy - s * 0.05},
                   {cx - s * 0.15, cy - s * 0.35},
                   {cx + s * 0.15, cy - s * 0.35},
                   {cx + s * 0.38, cy - s * 0.05},
                   {cx + s * 0.45, cy + s * 0.35}},
                  body, kInk, 2.5);
    } else if (shape == 1) {  // horned beast
        // The horns go before the body, so that the ellipse hides their lower ends and they seem
        // to grow out of the head.
        p.polygon({{cx - s * 0.3, cy - s * 0.2},
                   {cx - s * 0.42, cy - s * 0.45},
                   {cx - s * 0.18, cy - s * 0.3}},
                  kCream, kInk, 2.0);
        p.polygon({{cx + s * 0.3, cy - s * 0.2},
                   {cx + s * 0.42, cy - s * 0.45},
                   {cx + s * 0.18, cy - s * 0.3}},
                  kCream, kInk, 2.0);
        p.ellipse(cx, cy, s * 0.38, s * 0.36, body, kInk, 2.5);
    } else if (shape == 2) {  // bat-winged
        // The wings also come first, and the round body covers their inner edges at 0.2 of the
        // size.
        p.polygon({{cx - s * 0.2, cy - s * 0.05},
                   {cx - s * 0.5, cy - s * 0.3},
                   {cx - s * 0.42, cy + s * 0.05},
                   {cx - s * 0.5, cy + s * 0.15},
                   {cx - s * 0.2, cy + s * 0.15}},
                  body.shade(-0.25), kInk, 2.0);
        p.polygon({{cx + s * 0.2, cy - s * 0.05},
                   {cx + s * 0.5, cy - s * 0.3},
                   {cx + s * 0.42, cy + s * 0.05},
                   {cx + s * 0.5, cy + s * 0.15},
                   {cx + s * 0.2, cy + s * 0.15}},
                  body.shade(-0.25), kInk, 2.0);
        p.circle(cx, cy, s * 0.26, body, kInk, 2.5);
    } else {  // ghost
        // The last points alternate between 0.38, 0.28 and 0.4 below the centre, which gives the
        // hem its waves.
        p.polygon({{cx - s * 0.32, cy + s * 0.38},
                   {cx - s * 0.34, cy - s * 0.1},
                   {cx - s * 0.2, cy - s * 0.36},
                   {cx + s * 0.2, cy - s * 0.36},
                   {cx + s * 0.34, cy - s * 0.1},
                   {cx + s * 0.32, cy + s * 0.38},
                   {cx + s * 0.16, cy + s * 0.28},
                   {cx, cy + s * 0.4},
                   {cx - s * 0.16, cy + s * 0.28}},
                  body, kInk, 2.5);
    }
    double ey = cy - s * 0.05;
    p.circle(cx - s * 0.11, ey, s * 0.07, Rgba::hex(0xFFFFFF), kInk, 1.5);
    p.circle(cx + s * 0.11, ey, s * 0.07, Rgba::hex(0xFFFFFF), kInk, 1.5);
    // The pupils sit at 0.10 while the eyes are centred at 0.11, so the monster looks slightly
    // inwards.
    p.circle(cx - s * 0.1, ey + s * 0.01, s * 0.03, kInk, kInk, 0.0);
    p.circle(cx + s * 0.1, ey + s * 0.01, s * 0.03, kInk, kInk, 0.0);
    p.line(cx - s * 0.1, cy + s * 0.12, cx + s * 0.1, cy + s * 0.12, kInk, 2.0);
}

// Hair follows variant % 3 and equipment variant % 2, so the values 0 to 5 give six different
// figures before the pairs repeat.
void adventurer(const Painter& p, double cx, double cy, double size, const Rgba& cloth, int variant)
{
    double s = size;
    p.box(cx - s * 0.26, cy + s * 0.02, s * 0.52, s * 0.42, s * 0.12, cloth, kInk, 2.5);
    p.circle(cx, cy - s * 0.16, s * 0.2, Rgba::hex(0xF2C9A0), kInk, 2.5);
    Rgba hair = (variant % 3 == 0) ? kWoodDark : (variant % 3 == 1 ? kGoldDark : kInk.shade(0.2));
    // The lower edge rises to 0.24 above the centre in the middle and drops to 0.16 at the
    // temples, so the hair frames the face and leaves the forehead free.
    p.polygon({{cx - s * 0.21, cy - s * 0.16},
               {cx - s * 0.16, cy - s * 0.34},
               {cx + s * 0.16, cy - s * 0.34},
               {cx + s * 0.21, cy - s * 0.16},
               {cx + s * 0.1, cy - s * 0.24},
               {cx - s * 0.1, cy - s * 0.24}},
              hair, kInk, 2.0);
    p.circle(cx - s * 0.07, cy - s * 0.14, s * 0.025, kInk, kInk, 0.0);
    p.circle(cx + s * 0.07, cy - s * 0.14, s * 0.025, kInk, kInk, 0.0);
    // Even variants hold a blade with a crosspiece on the right, odd ones a staff with a round
    // head on the left.
    if (variant % 2 == 0) {
        p.line(cx + s * 0.3, cy - s * 0.1, cx + s * 0.3, cy + s * 0.36, Rgba::hex(0xDDE6EE), 4.0);
        p.line(cx + s * 0.22, cy + s * 0.2, cx + s * 0.38, cy + s * 0.2, kGoldDark, 4.0);
    } else {
        p.line(cx - s * 0.32, cy - s * 0.3, cx - s * 0.32, cy + s * 0.4, kWoodDark, 4.0);
        p.circle(cx - s * 0.32, cy - s * 0.32, s * 0.06, kWater.shade(0.3), kInk, 1.5);
    }
}

// Draws body, head, hair and face in that order. The value of who chooses clothes, hair and
// extras; adult changes only the figure that is neither 0 nor 1.
void familyBust(const Painter& p, double cx, double cy, double size, int who, bool adult)
{
    double s = size;
    Rgba skin = Rgba::hex(0xF2C9A0);
    Rgba cloth =
        who == 0 ? kRoof.shade(0.1) : (who == 1 ? kWoodDark.shade(0.2) : kWind.shade(-0.1));
    Rgba hair = who == 0 ? Rgba::hex(0xC65A2E) : (who == 1 ? kWoodDark.shade(-0.3) : kGoldDark);
    // Without the adult flag figure 2 gets a head a tenth larger on the same body, which makes it
    // look younger. The hair, eyes and mouth are measured from headR and follow along.
    double headR = (who == 2 && !adult) ? s * 0.22 : s * 0.2;
    p.box(cx - s * 0.38, cy + s * 0.12, s * 0.76, s * 0.42, s * 0.16, cloth, kInk, 2.5);
    if (who == 1) {
        p.box(cx - s * 0.2, cy + s * 0.14, s * 0.4, s * 0.4, 6, kCream, kInk, 2.0);  // apron
    }
    p.circle(cx, cy - s * 0.08, headR, skin, kInk, 2.5);
    if (who == 0) {
        p.ellipse(cx, cy - s * 0.2, headR * 1.05, headR * 0.6, hair, kInk, 2.0);
        p.circle(cx + headR * 0.9, cy - s * 0.02, headR * 0.45, hair, kInk, 2.0);  // bun
    } else if (who == 1) {
        p.ellipse(cx, cy - s * 0.22, headR * 0.95, headR * 0.45, hair, kInk, 2.0);
        // The beard lies over the lower part of the head and must come before the mouth, which
        // would otherwise vanish beneath it.
        p.ellipse(cx, cy + s * 0.04, headR * 0.7, headR * 0.4, hair, kInk, 2.0);  // beard
    } else {
        // The points are deliberately uneven from left to right, so the hair looks tousled and not
        // like a cap.
        p.polygon({{cx - headR, cy - s * 0.1},
                   {cx - headR * 0.6, cy - s * 0.08 - headR * 1.1},
                   {cx, cy - s * 0.08 - headR * 1.25},
                   {cx + headR * 0.7, cy - s * 0.08 - headR * 1.1},
                   {cx + headR, cy - s * 0.12},
                   {cx + headR * 0.3, cy - s * 0.2}},
                  hair, kInk, 2.0);
        if (adult) {
            p.line(cx + s * 0.3, cy - s * 0.2, cx + s * 0.42, cy + s * 0.5, Rgba::hex(0xEAF4FF),
                   5.0);
        }
    }
    double ey = cy - s * 0.08;
    p.circle(cx - headR * 0.38, ey, s * 0.025, kInk, kInk, 0.0);
    p.circle(cx + headR * 0.38, ey, s * 0.025, kInk, kInk, 0.0);
    // cairo_arc joins a line from the current point if there is one. Starting a new path keeps a
    // stray stroke from being drawn to the mouth.
    cairo_new_path(p.cr());
    // With y pointing down these angles cover the lower half of the circle, which makes a smile.
    // Taking 0.2 radians off both ends keeps it from becoming a full half circle.
    cairo_arc(p.cr(), cx, ey + headR * 0.3, headR * 0.3, 0.2, M_PI - 0.2);
    p.setColor(kInk);
    cairo_set_line_width(p.cr(), 2.0);
    cairo_stroke(p.cr());
}

// The faint halo, half as wide again as the disc, comes first so that the disc and its two spots
// lie on top. Callers need room for 1.5 r around the centre.
void moon(const Painter& p, double cx, double cy, double r, const Rgba& color)
{
    p.circle(cx, cy, r * 1.5, color.withAlpha(0.15), kClear, 0.0);
    p.circle(cx, cy, r, color, kInk, 0.0);
    p.circle(cx - r * 0.3, cy - r * 0.2, r * 0.18, color.shade(-0.1), kClear, 0.0);
    p.circle(cx + r * 0.25, cy + r * 0.3, r * 0.12, color.shade(-0.1), kClear, 0.0);
}

void starField(const Painter& p, double x, double y, double w, double h, int count, unsigned seed)
{
    // The generator is local, so the same seed gives the same sky on every call. A higher count
    // keeps the earlier stars and adds new ones after them.
    Scatter scatter(seed);
    for (int i = 0; i < count; ++i) {
        // Each star takes four numbers in a fixed order: x, y, radius and opacity. They stay in
        // separate statements because C++ leaves the order of evaluating a call's arguments open,
        // and the stars could then differ between builds.
        double sx = x + scatter.next() * w;
        double sy = y + scatter.next() * h;
        // Radii run from 0.8 to just under 2.6, and the opacity below from 0.5 to just under 1.
        double r = 0.8 + scatter.next() * 1.8;
        p.circle(sx, sy, r, Rgba::hex(0xFFF6E0, 0.5 + scatter.next() * 0.5), kClear, 0.0);
    }
}

// Everything is placed by fractions of the size, from the roof down to the ground line. Night
// darkens walls and roof and turns the panes gold, so the windows look lit.
void innFront(const Painter& p, double x, double y, double w, double h, bool night)
{
    Rgba wall = night ? kWoodLight.shade(-0.35) : kWoodLight;
    Rgba roof = night ? kRoof.shade(-0.35) : kRoof;
    p.polygon({{x + w * 0.02, y + h * 0.42}, {x + w * 0.5, y}, {x + w * 0.98, y + h * 0.42}}, roof,
              kInk, 3.0);
    // The wall starts at 0.40 of the height, slightly above the roof's lower edge at 0.42, so no
    // gap shows between them.
    p.box(x + w * 0.1, y + h * 0.4, w * 0.8, h * 0.6, 4, wall, kInk, 3.0);
    for (int i = 0; i < 3; ++i) {
        // The windows start at 0.18, 0.43 and 0.68 of the width. The last ends at 0.82, so the row
        // is centred.
        double wx = x + w * (0.18 + i * 0.25);
        Rgba glass = night ? kGold : kWater.shade(0.5);
        p.box(wx, y + h * 0.5, w * 0.14, h * 0.16, 3, glass, kInk, 2.5);
        p.line(wx + w * 0.07, y + h * 0.5, wx + w * 0.07, y + h * 0.66, kInk, 2.0);
    }
    // doubleDoor() takes 12 fixed units off each side of its frame, so the inn must be wider than
    // 120 for the leaves to have any width.
    doubleDoor(p, x + w * 0.4, y + h * 0.72, w * 0.2, h * 0.28, kWoodDark, DoorState::Shut);
    p.box(x + w * 0.3, y + h * 0.27, w * 0.4, h * 0.1, 4, kParchment, kInk, 2.5);
    if (h >= 200.0) {  // on small drawings the sign is only a board
        TextStyle style;
        style.size = h * 0.07;
        style.minSize = 8;
        style.bold = true;
        style.serif = true;
        p.text("TOLVAN INN", x + w * 0.3, y + h * 0.27, w * 0.4, h * 0.1, style);
    }
    p.fillRect(x + w * 0.48, y + h * 0.1, w * 0.06, h * 0.1, kStone);  // chimney
    p.line(x, y + h, x + w, y + h, kInk, 3.0);
}

// Copies one cell of a character sheet into a tile, the cell's anchor point landing on (dx, dy).
void sheetCell(const Painter& p, const std::string& sheetPath, double sx, double sy, double sw,
               double sh, double anchorX, double anchorY, double dx, double dy, double scale,
               double clipX, double clipY, double clipW, double clipH)
{
    // The sheet is read from disk on every call and belongs to this function, so each way out has
    // to destroy it.
    cairo_surface_t* sheet = cairo_image_surface_create_from_png(sheetPath.c_str());
    if (cairo_surface_status(sheet) != CAIRO_STATUS_SUCCESS) {
        // The generator checks the sheets before drawing, so this is only a torn-down file.
        std::fprintf(stderr, "[assetgen] cannot read %s\n", sheetPath.c_str());
        // On failure cairo returns a surface in an error state and not a null pointer, so it is
        // destroyed like any other.
        cairo_surface_destroy(sheet);
        return;
    }
    cairo_t* cr = p.cr();
    cairo_save(cr);
    // This clip is in the picture's coordinates and so has to be set before the translation and
    // scaling below. It keeps the figure inside the tile.
    cairo_rectangle(cr, clipX, clipY, clipW, clipH);
    cairo_clip(cr);
    // Moving first and scaling second makes (dx, dy) the fixed point: the anchor stays there at
    // any scale. The scale must not be zero, as cairo would put the context into an error state
    // and ignore later drawing.
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, scale, scale);
    // The second clip narrows the first to the cell itself, now in sheet units. Without it the
    // neighbouring cells of the sheet would be painted too.
    cairo_rectangle(cr, -anchorX, -anchorY, sw, sh);
    cairo_clip(cr);
    // Shifts the whole sheet so that the cell's anchor falls on the origin. With sx = 64 and
    // anchorX = 32 the sheet starts at -96, the cell at -32, and the anchor, at 96 on the sheet,
    // lands on 0.
    cairo_set_source_surface(cr, sheet, -anchorX - sx, -anchorY - sy);
    cairo_paint(cr);
    // Removes both clips, the transformation and the sheet as source in one go, so the caller's
    // context is as it was before the surface is released.
    cairo_restore(cr);
    cairo_surface_destroy(sheet);
}

// The name is compared exactly, including case. Positions are fractions of size measured from the
// centre, while most outlines have fixed widths and so look heavier on small icons.
void icon(const Painter& p, const std::string& name, double cx, double cy, double size)
{
    double s = size;
    if (name == "perfume") {
        p.box(cx - s * 0.22, cy - s * 0.05, s * 0.44, s * 0.45, s * 0.12, kRoof.shade(0.4), kInk,
              2.5);
        p.box(cx - s * 0.08, cy - s * 0.2, s * 0.16, s * 0.16, 3, kGold, kInk, 2.0);
        p.circle(cx, cy - s * 0.3, s * 0.1, kRoof, kInk, 2.0);
        p.circle(cx, cy + s * 0.18, s * 0.09, kRoof, kInk, 1.5);
    } else if (name == "horn") {
        p.polygon({{cx - s * 0.4, cy - s * 0.05},
                   {cx + s * 0.25, cy - s * 0.3},
                   {cx + s * 0.4, cy - s * 0.1},
                   {cx + s * 0.3, cy + s * 0.2},
                   {cx - s * 0.4, cy + s * 0.08}},
                  kGold, kInk, 2.5);
        // Drawn over the wide end of the horn, where it reads as the opening.
        p.ellipse(cx + s * 0.34, cy - s * 0.05, s * 0.07, s * 0.24, kGoldDark, kInk, 2.0);
    } else if (name == "charm") {
        p.circle(cx, cy + s * 0.05, s * 0.3, kWind.shade(0.2), kInk, 2.5);
        p.circle(cx - s * 0.08, cy, s * 0.1, kRoof.shade(0.3), kInk, 1.5);
        p.circle(cx + s * 0.08, cy, s * 0.1, kRoof.shade(0.3), kInk, 1.5);
        p.line(cx, cy - s * 0.25, cx, cy - s * 0.42, kGoldDark, 3.0);
    } else if (name == "honey") {
        p.box(cx - s * 0.28, cy - s * 0.18, s * 0.56, s * 0.55, s * 0.14, kGold, kInk, 2.5);
        p.box(cx - s * 0.32, cy - s * 0.3, s * 0.64, s * 0.14, 4, kRoof.shade(0.2), kInk, 2.0);
        p.polygon({{cx - s * 0.2, cy - s * 0.04},
                   {cx + s * 0.2, cy - s * 0.04},
                   {cx + s * 0.12, cy + s * 0.08},
                   {cx, cy + s * 0.02},
                   {cx - s * 0.12, cy + s * 0.1}},
                  kGoldDark, kGoldDark, 0.0);
    } else if (name == "gunpowder") {
        p.box(cx - s * 0.28, cy - s * 0.3, s * 0.56, s * 0.62, s * 0.12, kWoodDark, kInk, 2.5);
        p.fillRect(cx - s * 0.28, cy - s * 0.15, s * 0.56, 4, kStone.shade(-0.3));
        p.fillRect(cx - s * 0.28, cy + s * 0.15, s * 0.56, 4, kStone.shade(-0.3));
        // The fuse leads from the lid up to the right, and the spark sits just past its end.
        p.line(cx + s * 0.1, cy - s * 0.3, cx + s * 0.25, cy - s * 0.45, kInk, 2.0);
        p.sparkle(cx + s * 0.28, cy - s * 0.45, s * 0.1, kFire);
    } else if (name == "spring") {
        for (int i = 0; i < 5; ++i) {
            // Five unfilled rings 0.14 of the size apart, from 0.3 above the centre to 0.26 below
            // it, read as the turns of a coil.
            p.ellipse(cx, cy - s * 0.3 + i * s * 0.14, s * 0.3, s * 0.07, kClear,
                      kStone.shade(-0.2), 3.5);
        }
        p.circle(cx + s * 0.28, cy + s * 0.3, s * 0.09, kGold, kInk, 1.5);
    } else if (name == "drum") {
        p.box(cx - s * 0.32, cy - s * 0.2, s * 0.64, s * 0.45, s * 0.1, kRoof, kInk, 2.5);
        p.ellipse(cx, cy - s * 0.2, s * 0.32, s * 0.1, kCream, kInk, 2.0);
        p.line(cx - s * 0.3, cy - s * 0.1, cx + s * 0.3, cy + s * 0.2, kGold, 2.0);
        p.line(cx + s * 0.3, cy - s * 0.1, cx - s * 0.3, cy + s * 0.2, kGold, 2.0);
        p.line(cx + s * 0.1, cy - s * 0.42, cx + s * 0.35, cy - s * 0.3, kWoodDark, 3.0);
    } else if (name == "crystal") {
        p.polygon({{cx, cy - s * 0.42},
                   {cx + s * 0.22, cy - s * 0.1},
                   {cx + s * 0.12, cy + s * 0.38},
                   {cx - s * 0.12, cy + s * 0.38},
                   {cx - s * 0.22, cy - s * 0.1}},
                  Rgba::hex(0x9B7BE0), kInk, 2.5);
        p.line(cx, cy - s * 0.42, cx, cy + s * 0.38, Rgba::hex(0xD6C8FA), 2.0);
        p.sparkle(cx + s * 0.3, cy - s * 0.3, s * 0.1, Rgba::hex(0xFFFFFF));
    } else if (name == "coin") {
        // The right-hand coin is drawn first, so the left one overlaps it and the two look
        // stacked.
        p.coin(cx + s * 0.12, cy + s * 0.1, s * 0.26);
        p.coin(cx - s * 0.14, cy - s * 0.06, s * 0.26);
    } else if (name == "bell") {
        p.polygon({{cx - s * 0.3, cy + s * 0.25},
                   {cx - s * 0.2, cy - s * 0.2},
                   {cx, cy - s * 0.34},
                   {cx + s * 0.2, cy - s * 0.2},
                   {cx + s * 0.3, cy + s * 0.25}},
                  kGold, kInk, 2.5);
        p.circle(cx, cy + s * 0.3, s * 0.08, kGoldDark, kInk, 1.5);
        p.circle(cx, cy - s * 0.38, s * 0.06, kGoldDark, kInk, 1.5);
    } else if (name == "whetstone") {
        p.box(cx - s * 0.38, cy, s * 0.76, s * 0.26, 6, kStone, kInk, 2.5);
        p.polygon({{cx - s * 0.3, cy - s * 0.05},
                   {cx + s * 0.3, cy - s * 0.35},
                   {cx + s * 0.36, cy - s * 0.28},
                   {cx - s * 0.24, cy + s * 0.02}},
                  Rgba::hex(0xDDE6EE), kInk, 2.0);
        p.sparkle(cx + s * 0.1, cy - s * 0.3, s * 0.08, Rgba::hex(0xFFFFFF));
    } else if (name == "feather") {
        p.polygon({{cx - s * 0.3, cy + s * 0.38},
                   {cx - s * 0.1, cy - s * 0.1},
                   {cx + s * 0.28, cy - s * 0.4},
                   {cx + s * 0.05, cy + s * 0.05}},
                  kCream, kInk, 2.5);
        p.line(cx - s * 0.32, cy + s * 0.42, cx + s * 0.26, cy - s * 0.38, kWoodDark, 2.0);
    } else if (name == "moon") {
        // A radius of 0.3 leaves room for the halo, which reaches 0.45 of the size and stays
        // within the icon.
        moon(p, cx, cy, s * 0.3, Rgba::hex(0xFFF3B0));
    } else if (name == "monster") {
        monster(p, cx, cy, s * 0.9, kWind.shade(-0.2), 1);
    } else if (name == "boss") {
        // The boss is the horned shape too, but larger and a little lower. The top of its head is
        // then 0.31 above the centre, where the crown's base at 0.30 can rest on it.
        monster(p, cx, cy + s * 0.05, s, kRoof.shade(-0.2), 1);
        p.polygon({{cx - s * 0.2, cy - s * 0.3},
                   {cx - s * 0.12, cy - s * 0.48},
                   {cx, cy - s * 0.36},
                   {cx + s * 0.12, cy - s * 0.48},
                   {cx + s * 0.2, cy - s * 0.3}},
                  kGold, kInk, 2.0);
    } else if (name == "star") {
        p.star(cx, cy, s * 0.36, kGold);
        p.sparkle(cx + s * 0.36, cy - s * 0.32, s * 0.1, kCream);
    } else if (name == "gate") {
        // torii() takes a top left corner and not a centre, so half the width and half the height
        // are taken off.
        torii(p, cx - s * 0.45, cy - s * 0.35, s * 0.9, s * 0.7, kRoof);
    } else if (name == "book") {
        p.box(cx - s * 0.36, cy - s * 0.26, s * 0.72, s * 0.52, 5, kRoof.shade(-0.1), kInk, 2.5);
        p.fillRect(cx - s * 0.02, cy - s * 0.26, s * 0.04, s * 0.52, kGold);
        p.box(cx - s * 0.3, cy - s * 0.2, s * 0.24, s * 0.12, 2, kGold, kInk, 1.5);
    } else if (name == "rain") {
        p.ellipse(cx, cy - s * 0.16, s * 0.36, s * 0.18, kStone.shade(0.2), kInk, 2.5);
        for (int i = 0; i < 4; ++i) {
            // Four drops run from -0.24 to 0.24 of the size, centred under the cloud, each
            // slanting to the left as it falls.
            double rx = cx - s * 0.24 + i * s * 0.16;
            p.line(rx, cy + s * 0.06, rx - s * 0.05, cy + s * 0.3, kWater, 3.0);
        }
    } else if (name == "letter") {
        p.box(cx - s * 0.38, cy - s * 0.24, s * 0.76, s * 0.5, 4, kCream, kInk, 2.5);
        p.polygon(
            {{cx - s * 0.38, cy - s * 0.24}, {cx, cy + s * 0.06}, {cx + s * 0.38, cy - s * 0.24}},
            kParchmentShade, kInk, 2.0);
        // The seal sits on the flap's tip and comes last to cover the point where its edges meet.
        p.circle(cx, cy + s * 0.06, s * 0.09, kRoof, kInk, 2.0);
    } else if (name == "crown") {
        p.polygon({{cx - s * 0.36, cy + s * 0.22},
                   {cx - s * 0.36, cy - s * 0.2},
                   {cx - s * 0.18, cy},
                   {cx, cy - s * 0.3},
                   {cx + s * 0.18, cy},
                   {cx + s * 0.36, cy - s * 0.2},
                   {cx + s * 0.36, cy + s * 0.22}},
                  kGold, kInk, 2.5);
        p.circle(cx, cy + s * 0.08, s * 0.07, kRoof, kInk, 1.5);
    } else if (name == "bread") {
        p.ellipse(cx, cy, s * 0.38, s * 0.24, kWoodLight.shade(0.15), kInk, 2.5);
        for (int i = -1; i <= 1; ++i) {
            p.line(cx + i * s * 0.14 - s * 0.05, cy - s * 0.12, cx + i * s * 0.14 + s * 0.05,
                   cy + s * 0.1, kWoodDark, 2.0);
        }
    } else if (name == "castle") {
        p.box(cx - s * 0.36, cy - s * 0.1, s * 0.72, s * 0.44, 2, kStone, kInk, 2.5);
        p.box(cx - s * 0.4, cy - s * 0.34, s * 0.2, s * 0.3, 2, kStone.shade(0.1), kInk, 2.5);
        p.box(cx + s * 0.2, cy - s * 0.34, s * 0.2, s * 0.3, 2, kStone.shade(0.1), kInk, 2.5);
        // The gateway ends at 0.34 below the centre, level with the foot of the wall, so it stands
        // on the ground.
        p.box(cx - s * 0.08, cy + s * 0.1, s * 0.16, s * 0.24, 6, kInk.shade(0.2), kInk, 2.0);
        p.polygon({{cx - s * 0.02, cy - s * 0.44},
                   {cx + s * 0.18, cy - s * 0.38},
                   {cx - s * 0.02, cy - s * 0.32}},
                  kRoof, kInk, 1.5);
    } else if (name == "sword") {
        p.polygon({{cx - s * 0.04, cy + s * 0.18},
                   {cx - s * 0.04, cy - s * 0.36},
                   {cx, cy - s * 0.44},
                   {cx + s * 0.04, cy - s * 0.36},
                   {cx + s * 0.04, cy + s * 0.18}},
                  Rgba::hex(0xEAF4FF), kInk, 2.0);
        // The guard covers the blade's lower end and the grip starts just inside the guard, so no
        // gap appears between the three parts.
        p.box(cx - s * 0.2, cy + s * 0.16, s * 0.4, s * 0.07, 3, kGold, kInk, 2.0);
        p.box(cx - s * 0.04, cy + s * 0.22, s * 0.08, s * 0.18, 2, kWoodDark, kInk, 1.5);
        p.sparkle(cx + s * 0.2, cy - s * 0.3, s * 0.08, kGold);
    } else if (name == "fire") {
        p.polygon({{cx - s * 0.28, cy + s * 0.34},
                   {cx - s * 0.3, cy},
                   {cx - s * 0.1, cy - s * 0.2},
                   {cx, cy - s * 0.44},
                   {cx + s * 0.12, cy - s * 0.16},
                   {cx + s * 0.3, cy},
                   {cx + s * 0.28, cy + s * 0.34}},
                  kFire, kInk, 2.5);
        p.ellipse(cx, cy + s * 0.16, s * 0.14, s * 0.18, kGold, kClear, 0.0);
    } else if (name == "shield") {
        p.polygon({{cx - s * 0.32, cy - s * 0.34},
                   {cx + s * 0.32, cy - s * 0.34},
                   {cx + s * 0.3, cy + s * 0.04},
                   {cx, cy + s * 0.4},
                   {cx - s * 0.3, cy + s * 0.04}},
                  kWater, kInk, 2.5);
        p.star(cx, cy - s * 0.04, s * 0.14, kGold);
    } else if (name == "key") {
        p.circle(cx - s * 0.2, cy, s * 0.16, kClear, kGoldDark, 5.0);
        // The shaft starts where the ring ends, as -0.2 + 0.16 is -0.04, and so leaves the hole of
        // the ring open.
        p.line(cx - s * 0.04, cy, cx + s * 0.38, cy, kGoldDark, 5.0);
        p.line(cx + s * 0.26, cy, cx + s * 0.26, cy + s * 0.12, kGoldDark, 5.0);
        p.line(cx + s * 0.36, cy, cx + s * 0.36, cy + s * 0.14, kGoldDark, 5.0);
    } else if (name == "dragon") {
        p.polygon({{cx - s * 0.42, cy + s * 0.1},
                   {cx - s * 0.1, cy - s * 0.06},
                   {cx - s * 0.2, cy - s * 0.4},
                   {cx + s * 0.08, cy - s * 0.1},
                   {cx + s * 0.34, cy - s * 0.2},
                   {cx + s * 0.26, cy + s * 0.04},
                   {cx + s * 0.4, cy + s * 0.18},
                   {cx, cy + s * 0.2}},
                  kRoof.shade(-0.2), kInk, 2.5);
        p.circle(cx + s * 0.28, cy - s * 0.14, s * 0.03, kGold, kClear, 0.0);
    } else {
        // An unknown name still gives a picture, a star a little smaller than the one named
        // "star". A misspelt name therefore shows up only in the drawing and raises no error.
        p.star(cx, cy, s * 0.3, kGold);
    }
}

}  // namespace motif
