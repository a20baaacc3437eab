// The monster and boss sprite sheets: chunky front views, attribute-tinted, three frames a kind.
#include "MonsterArt.h"

#include <cmath>

#include "CharacterData.h"

using namespace palette;

namespace {

// Attribute of each boss, indexed 0-9: 0 fire, 1 water, 2 wind, 3 neutral. It sets the body tint,
// the accent and the badge, except that boss 9 has a fixed body colour in drawBossBody. Keep it in
// step with kBossLooks and kBossScale, which use the same index.
constexpr int kBossAttribute[10] = {2, 1, 0, 1, 2, 0, 2, 0, 1, 3};

// A species picks a drawing function in drawSpecies, and the tier then picks a variant inside it.
// Slime, armor and dragon ignore the tier, since speciesOf gives each of them to a single tier. A
// new value needs its own case in drawSpecies, or nothing is drawn for it.
enum class Species {
    Slime,
    Armor,
    Dragon,
    Brute,
    Floater,
    Demon,
    Frog,
    Flyer,
    Lizard,
    Plant,
    Flame,
    Wolf
};

// The kinds come in three tiers of twelve; the first three of a tier share a species.
Species speciesOf(int kind, int& tier)
{
    // Expects kinds 0-35, which give tiers 0-2. Kind 17, for example, is tier 1 and slot 5, so it
    // takes kSlots[2], the demon. The tier is handed back because the drawing functions and tint
    // both need it.
    tier = kind / 12;
    const int slot = kind % 12;
    // Kinds 0-2 are slimes, 12-14 armors and 24-26 dragons; within each trio the shape is the same
    // and the attribute colour tells them apart.
    if (slot < 3)
        return tier == 0 ? Species::Slime : tier == 1 ? Species::Armor : Species::Dragon;
    constexpr Species kSlots[9] = {Species::Brute, Species::Floater, Species::Demon,
                                   Species::Frog,  Species::Flyer,   Species::Lizard,
                                   Species::Plant, Species::Flame,   Species::Wolf};
    return kSlots[slot - 3];
}

// Everything a species function needs to know about one frame: colours, variant and state. It
// holds the painter by reference, so it must not outlive it. The functions draw with the feet at y
// 0 and up as negative y, and leave placing the figure to their caller.
struct Ink {
    Painter& p;
    Rgb body;    // main tint, from the attribute
    Rgb accent;  // the pure attribute colour
    int tier;
    int step;  // 0 or 1: which walk phase
    bool hurt;
    bool chaos;
    // Lifts the upper body by two units in step 1. Parts that touch the ground leave it out, so
    // the figure appears to rise and sink on its feet.
    double bob() const { return step ? -2.0 : 0.0; }
    Rgb shade() const { return darker(body, 0.25); }
    Rgb light() const { return lighter(body, 0.35); }
    // Hurt is tested before chaos, so a chaos boss that is hit shows the hurt eyes instead of the
    // red ones. Species that draw their own eyes have to repeat both tests. Gap is the distance
    // between the two eye centres, not the space between their edges.
    void eyes(double cx, double cy, double gap, double size) const
    {
        if (hurt) {
            p.hurtEyes(cx, cy, gap, size);
            return;
        }
        if (chaos) {
            for (int s : {-1, 1}) {
                p.ellipse(cx + s * gap / 2, cy, size * 1.1, size * 0.8);
                p.paint(hex(0xFF3B30));
                p.circle(cx + s * gap / 2, cy, size * 0.35);
                p.fill(hex(0xFFF0A0));
            }
            return;
        }
        p.eyes(cx, cy, gap, size, darker(accent, 0.3));
    }
    // A hurt figure gapes even where the caller asks for a closed mouth. The closed form is a
    // curve sagging by up to a third of the width, built directly on the painter's context and
    // then stroked by the painter.
    void mouth(double x, double y, double w, bool open) const
    {
        if (open || hurt) {
            p.ellipse(x, y + 1, w * 0.45, w * 0.35);
            p.paint(hex(0x8A2E2A));
        } else {
            cairo_move_to(p.cr(), x - w / 2, y);
            cairo_curve_to(p.cr(), x - w / 4, y + w / 3, x + w / 4, y + w / 3, x + w / 2, y);
            p.stroke(kInk, 2);
        }
    }
    // Has to be called before the body, so the figure covers it. It takes no bob, since the ground
    // stays put while the body moves.
    void shadow(double rx) const
    {
        p.ellipse(0, -1, rx, 4);
        p.fill(kInk, 0.2);
    }
};

// The top of a figure's head and roughly half its width there. Each species function returns one,
// so that drawBossBody can fit horns and a crown without knowing the shape. Monsters and summons
// ignore it.
struct Spot {
    double x, y, r;
};

Spot slime(const Ink& k)
{
    const double sx = k.step ? 1.08 : 0.94;
    const double sy = k.step ? 0.9 : 1.04;
    k.shadow(30);
    Painter& p = k.p;
    p.blob({{-31 * sx, -2},
            {-33 * sx, -15 * sy},
            {-20 * sx, -36 * sy},
            {0, -46 * sy},
            {20 * sx, -36 * sy},
            {33 * sx, -15 * sy},
            {31 * sx, -2},
            {0, 0}});
    p.paint(k.body);
    p.ellipse(-14 * sx, -30 * sy, 6, 9);
    p.fill(kWhite, 0.6);
    p.ellipse(0, -6, 22 * sx, 5);
    p.fill(k.shade(), 0.5);
    k.eyes(0, -22 * sy, 18, 5);
    k.mouth(0, -12 * sy, 10, false);
    return {0, -46 * sy, 14};
}

Spot armor(const Ink& k)
{
    Painter& p = k.p;
    // Blends from the pure accent rather than the body tint, which this function does not use at
    // all, so a change to tint does not show on the armor.
    const Rgb metal = mix(hex(0xC9D3DC), k.accent, 0.35);
    const double b = k.bob();
    k.shadow(26);
    for (int s : {-1, 1}) {
        // Raises one foot at a time: the left (s = -1) in step 0, because both comparisons are
        // false and so equal, and the right in step 1. The other walking species use the same
        // test, which makes the two steps alternate.
        const double lift = (s > 0) == (k.step == 1) ? 4 : 0;
        p.roundRect(s * 10 - 6, -22 - lift, 12, 20, 4);
        p.paint(darker(metal, 0.15));
        p.ellipse(s * 10, -3 - lift, 8, 4);
        p.paint(darker(metal, 0.3));
    }
    p.roundRect(-21, -56 + b, 42, 36, 10);
    p.paint(metal);
    p.poly({{-12, -50 + b}, {12, -50 + b}, {0, -30 + b}});
    p.paint(k.accent);
    for (int s : {-1, 1}) {
        p.circle(s * 23, -50 + b, 9);
        p.paint(lighter(metal, 0.2));
    }
    // Sword and shield.
    p.roundRect(27, -78 + b, 6, 46, 2);
    p.paint(lighter(metal, 0.4));
    p.roundRect(22, -34 + b, 16, 4, 2);
    p.paint(kGoldDark);
    p.blob({{-40, -50 + b}, {-24, -50 + b}, {-24, -28 + b}, {-32, -20 + b}, {-40, -28 + b}});
    p.paint(darker(k.accent, 0.15));
    p.circle(-32, -38 + b, 4);
    p.fill(kGold);
    // Helm with a glowing slit.
    p.roundRect(-16, -84 + b, 32, 30, 12);
    p.paint(metal);
    p.roundRect(-11, -72 + b, 22, 6, 3);
    p.fill(kInk);
    // The eyes are lights inside the slit, so Ink::eyes is bypassed, and hurt and chaos are
    // handled here.
    if (k.hurt) {
        p.hurtEyes(0, -69 + b, 12, 3);
    } else {
        p.circle(-5, -69 + b, 2.5);
        p.fill(k.chaos ? hex(0xFF3B30) : lighter(k.accent, 0.5));
        p.circle(5, -69 + b, 2.5);
        p.fill(k.chaos ? hex(0xFF3B30) : lighter(k.accent, 0.5));
    }
    p.blob({{-3, -84 + b}, {4, -95 + b}, {14, -92 + b}, {5, -82 + b}});
    p.paint(k.accent);
    return {0, -84 + b, 13};
}

Spot dragon(const Ink& k)
{
    Painter& p = k.p;
    const double b = k.bob();
    // Negative values raise the wing tips. The tip takes the whole flap, the middle points half,
    // and the lowest outer point none, so the wing bends instead of shifting as one piece.
    const double flap = k.step ? -8 : 0;
    k.shadow(28);
    // Wings and tail come before the body, which then hides their roots.
    for (int s : {-1, 1}) {
        p.poly({{s * 14, -46 + b},
                {s * 44, -70 + flap},
                {s * 40, -50 + flap / 2},
                {s * 46, -36 + flap / 2},
                {s * 34, -30},
                {s * 16, -28 + b}});
        p.paint(k.shade());
        p.line(s * 16, -44 + b, s * 40, -52 + flap / 2, darker(k.body, 0.45), 2);
    }
    p.blob({{22, -12}, {38, -18}, {42, -32}, {36, -28}, {30, -16}});
    p.paint(k.body);
    // The body takes half the bob and the head all of it, so the neck appears to stretch by a unit
    // in step 1.
    p.ellipse(0, -24 + b / 2, 22, 21);
    p.paint(k.body);
    p.ellipse(0, -20 + b / 2, 13, 15);
    p.paint(kCream);
    for (int s : {-1, 1}) {
        p.ellipse(s * 12, -3, 8, 5);
        p.paint(k.shade());
    }
    for (int s : {-1, 1}) {
        p.blob({{s * 10, -68 + b}, {s * 18, -80 + b}, {s * 22, -92 + b}, {s * 15, -74 + b}});
        p.paint(kCream);
    }
    p.ellipse(0, -58 + b, 21, 17);
    p.paint(k.body);
    p.ellipse(0, -48 + b, 13, 8);
    p.paint(k.light());
    p.circle(-4, -49 + b, 1.5);
    p.fill(kInk);
    p.circle(4, -49 + b, 1.5);
    p.fill(kInk);
    k.eyes(0, -62 + b, 18, 4.5);
    for (int s : {-1, 1}) {
        p.poly({{s * 5, -42 + b}, {s * 3, -37 + b}, {s * 1, -42 + b}});
        p.paint(kWhite);
    }
    return {0, -74 + b, 12};
}

// Each tier is a separate figure. Tiers 0 and 1 return early, and whatever is left falls through
// to the large stone-grey one. Bosses 0 and 2 reuse tiers 0 and 2, and the troll summon uses tier
// 2.
Spot brute(const Ink& k)
{
    Painter& p = k.p;
    const double b = k.bob();
    const Rgb skin = mix(k.body, hex(0x8DA05A), 0.35);
    if (k.tier == 0) {
        k.shadow(20);
        for (int s : {-1, 1}) {
            const double lift = (s > 0) == (k.step == 1) ? 3 : 0;
            p.roundRect(s * 7 - 4, -14 - lift, 8, 13, 3);
            p.paint(skin);
        }
        p.ellipse(0, -24 + b, 15, 13);
        p.paint(hex(0x8C6A44));
        for (int s : {-1, 1}) {
            p.poly({{s * 12, -52 + b}, {s * 38, -62 + b}, {s * 16, -42 + b}});
            p.paint(skin);
        }
        p.ellipse(0, -48 + b, 18, 16);
        p.paint(skin);
        k.eyes(0, -50 + b, 14, 4);
        p.ellipse(0, -43 + b, 4, 3);
        p.paint(k.shade());
        k.mouth(0, -37 + b, 8, false);
        p.poly({{22, -28 + b}, {24, -48 + b}, {27, -28 + b}});
        p.paint(hex(0xB8B2AA));
        p.circle(24, -26 + b, 4);
        p.paint(skin);
        return {0, -64 + b, 11};
    }
    if (k.tier == 1) {
        k.shadow(26);
        for (int s : {-1, 1}) {
            const double lift = (s > 0) == (k.step == 1) ? 4 : 0;
            p.roundRect(s * 10 - 6, -20 - lift, 12, 19, 4);
            p.paint(skin);
        }
        p.roundRect(-22, -54 + b, 44, 38, 14);
        p.paint(skin);
        p.roundRect(-20, -26 + b, 40, 10, 3);
        p.paint(hex(0x7A4A26));
        // Club.
        p.blob({{28, -20 + b}, {34, -70 + b}, {44, -74 + b}, {42, -50 + b}, {34, -20 + b}});
        p.paint(kWoodLight);
        // Three spikes, nine units apart down the outer edge of the club.
        for (int i = 0; i < 3; ++i) {
            p.poly({{40, -64 + b + i * 9}, {47, -62 + b + i * 9}, {41, -58 + b + i * 9}});
            p.paint(kStone);
        }
        p.circle(30, -26 + b, 6);
        p.paint(skin);
        p.ellipse(0, -66 + b, 17, 15);
        p.paint(skin);
        k.eyes(0, -69 + b, 14, 3.6);
        k.mouth(0, -58 + b, 12, false);
        for (int s : {-1, 1}) {
            p.poly({{s * 7, -58 + b}, {s * 8, -66 + b}, {s * 3, -58 + b}});
            p.paint(kCream);
        }
        return {0, -80 + b, 12};
    }
    k.shadow(34);
    const Rgb hide = mix(skin, kStone, 0.35);
    for (int s : {-1, 1}) {
        const double lift = (s > 0) == (k.step == 1) ? 4 : 0;
        p.roundRect(s * 16 - 8, -20 - lift, 16, 19, 6);
        p.paint(hide);
    }
    p.ellipse(0, -42 + b, 34, 30);
    p.paint(hide);
    p.ellipse(0, -36 + b, 20, 16);
    p.paint(lighter(hide, 0.25));
    for (int s : {-1, 1}) {
        p.roundRect(s * 34 - 7, -56 + b, 14, 46, 7);
        p.paint(hide);
    }
    // The boulder comes after the arms so that it covers the left fist, and it has no bob, so it
    // stays still while the arm moves behind it.
    p.blob({{-44, -8}, {-30, -12}, {-26, -30}, {-40, -32}});
    p.paint(kStone);
    p.ellipse(0, -70 + b, 15, 13);
    p.paint(hide);
    p.poly({{-3, -81 + b}, {2, -95 + b}, {6, -80 + b}});
    p.paint(kCream);
    k.eyes(0, -72 + b, 12, 3.4);
    k.mouth(0, -62 + b, 12, true);
    return {0, -82 + b, 11};
}

Spot floater(const Ink& k)
{
    Painter& p = k.p;
    // Floaters rise four units instead of the two from bob(). The shadow stays at ground level, so
    // the changing gap makes them seem to hover.
    const double b = k.step ? -4 : 0;
    k.shadow(20);
    if (k.tier == 0) {
        p.circle(0, -46 + b, 30);
        p.paint(lighter(k.body, 0.45), 0.85);
        p.circle(0, -46 + b, 24);
        p.fill(lighter(k.body, 0.2), 0.35);
        cairo_new_sub_path(p.cr());
        cairo_arc(p.cr(), 0, -46 + b, 22, M_PI * 1.1, M_PI * 1.5);
        p.stroke(kWhite, 3.5);
        p.circle(16, -62 + b, 4);
        p.fill(kWhite, 0.9);
        k.eyes(0, -46 + b, 18, 4.5);
        k.mouth(0, -35 + b, 12, false);
        return {0, -76 + b, 12};
    }
    if (k.tier == 1) {
        cairo_t* cr = p.cr();
        cairo_move_to(cr, -26, -18 + b);
        cairo_curve_to(cr, -30, -60 + b, -22, -84 + b, 0, -84 + b);
        cairo_curve_to(cr, 22, -84 + b, 30, -60 + b, 26, -18 + b);
        // Draws the hem from right to left in four scallops 13 wide: 26 - 4 * 13 = -26, exactly
        // where the outline began, so the close adds no visible edge. Neighbouring scallops hang
        // by 2 or 8, and the step swaps them, which makes the hem ripple.
        for (int i = 0; i < 4; ++i) {
            const double x0 = 26 - i * 13;
            const double wave = (i + k.step) % 2 ? 8 : 2;
            cairo_curve_to(cr, x0 - 3, -10 + b + wave, x0 - 10, -10 + b + wave, x0 - 13, -18 + b);
        }
        cairo_close_path(cr);
        p.paint(lighter(k.body, 0.55), 0.92);
        for (int s : {-1, 1}) {
            // The step term has opposite signs on the two sides, so in step 1 the right hand drops
            // by 3 and the left one rises by 3.
            p.ellipse(s * 30, -44 + b + s * k.step * 3, 8, 5);
            p.paint(lighter(k.body, 0.55));
        }
        k.eyes(0, -58 + b, 18, 5);
        k.mouth(0, -44 + b, 10, true);
        return {0, -84 + b, 13};
    }
    const Rgb cloak = darker(k.body, 0.5);
    cairo_t* cr = p.cr();
    cairo_move_to(cr, -28, -10 + b);
    cairo_curve_to(cr, -34, -56 + b, -22, -90 + b, 0, -92 + b);
    cairo_curve_to(cr, 22, -90 + b, 34, -56 + b, 28, -10 + b);
    // Five tatters 11.2 wide lead from 28 back to -28. Each middle point lies at -2, hanging below
    // the hem at -10, or at -12, notched above it. The first one is a notch in step 0 and a
    // hanging point in step 1.
    for (int i = 0; i < 5; ++i) {
        const double x0 = 28 - i * 11.2;
        cairo_line_to(cr, x0 - 5.6, -((i + k.step) % 2 ? 2 : 12) + b);
        cairo_line_to(cr, x0 - 11.2, -10 + b);
    }
    cairo_close_path(cr);
    p.paint(cloak);
    p.ellipse(0, -64 + b, 15, 16);
    p.fill(darker(cloak, 0.6));
    // The face is only a dark opening with two lights, so hurt and chaos are handled here instead
    // of in Ink::eyes.
    if (k.hurt) {
        p.hurtEyes(0, -64 + b, 12, 3.5);
    } else {
        p.ellipse(-6, -64 + b, 3.5, 2.5);
        p.fill(k.chaos ? hex(0xFF3B30) : kIce);
        p.ellipse(6, -64 + b, 3.5, 2.5);
        p.fill(k.chaos ? hex(0xFF3B30) : kIce);
    }
    p.line(24, -40 + b, 36, -28 + b, kStone, 2.5);
    p.roundRect(31, -30 + b, 12, 16, 4);
    p.paint(kGoldDark);
    p.roundRect(33, -27 + b, 8, 10, 3);
    p.fill(lighter(k.accent, 0.6));
    // The hand is painted last so that it covers the end of the lantern's chain.
    p.circle(24, -40 + b, 4);
    p.paint(kCream);
    return {0, -92 + b, 12};
}

Spot demon(const Ink& k)
{
    Painter& p = k.p;
    const double b = k.bob();
    const double flap = k.step ? -6 : 0;
    // Gives 0.75, 0.92 and 1.09 for tiers 0 to 2. The shadow is drawn before the scale takes
    // effect, so its radii of 20, 26 and 32 are final sizes.
    const double size = 0.75 + 0.17 * k.tier;
    k.shadow(20 + 6 * k.tier);
    p.save();
    p.scale(size, size);
    const Rgb wing = darker(k.body, 0.4);
    for (int s : {-1, 1}) {
        const double span = 34 + 4 * k.tier;
        p.poly({{s * 10, -52 + b},
                {s * span, -78 + flap},
                {s * (span - 6), -58 + flap},
                {s * (span + 2), -46 + flap},
                {s * (span - 10), -38},
                {s * 12, -36 + b}});
        p.paint(wing);
    }
    p.blob({{14, -14}, {30, -10}, {38, -22}});
    p.paint(k.body);
    p.poly({{36, -26}, {44, -22}, {36, -18}});
    p.paint(k.body);
    for (int s : {-1, 1}) {
        const double lift = (s > 0) == (k.step == 1) ? 3 : 0;
        p.roundRect(s * 8 - 5, -18 - lift, 10, 17, 4);
        p.paint(k.shade());
    }
    p.roundRect(-16, -48 + b, 32, 34, 12);
    p.paint(k.body);
    if (k.tier == 2) {
        p.ellipse(-7, -38 + b, 6, 5);
        p.fill(k.light(), 0.7);
        p.ellipse(7, -38 + b, 6, 5);
        p.fill(k.light(), 0.7);
    }
    // Tier 2 gets a second pair of horns, rooted at 18 from the centre instead of 10. Both pairs
    // come before the head, which covers the roots of the inner one.
    const int horns = k.tier == 2 ? 2 : 1;
    for (int h = 0; h < horns; ++h) {
        for (int s : {-1, 1}) {
            const double hx = s * (10 + h * 8);
            p.blob({{hx, -70 + b},
                    {hx + s * 6, -82 + b - h * 2},
                    {hx + s * 4, -92 + b + h * 6},
                    {hx + s * 1, -76 + b}});
            p.paint(kCream);
        }
    }
    p.circle(0, -62 + b, 17);
    p.paint(k.body);
    k.eyes(0, -64 + b, 14, 4);
    k.mouth(0, -54 + b, 10, false);
    p.poly({{-4, -53 + b}, {-2, -49 + b}, {0, -53 + b}});
    p.paint(kWhite);
    // Only the smallest demon carries a trident. The hand follows the shaft so that it appears to
    // grip it.
    if (k.tier == 0) {
        p.line(-26, -8 + b, -26, -66 + b, kWoodDark, 3);
        p.poly({{-33, -64 + b}, {-33, -74 + b}, {-26, -66 + b}, {-19, -74 + b}, {-19, -64 + b}},
               false);
        p.stroke(kStone, 3);
        p.circle(-26, -30 + b, 4);
        p.paint(k.body);
    }
    p.restore();
    // The scale has been undone by now, so the spot is multiplied by it to match what was drawn.
    // For tier 1 at rest this gives -79 * 0.92 = -72.68; unscaled, a crown would float above the
    // head.
    return {0, (-79 + b) * size, 12 * size};
}

// Tier 0 is a squat frog, tier 1 an upright figure with a trident, and anything else a creature on
// tentacles. Bosses 1 and 8 use the first and the last of these.
Spot frog(const Ink& k)
{
    Painter& p = k.p;
    const double b = k.bob();
    if (k.tier == 0) {
        k.shadow(32);
        for (int s : {-1, 1}) {
            p.ellipse(s * 24, -4, 13, 5);
            p.paint(k.shade());
        }
        p.blob({{-32, -8}, {-30, -34 + b}, {0, -44 + b}, {30, -34 + b}, {32, -8}, {0, -2}});
        p.paint(k.body);
        // The throat swells from 12 to 15 in step 1 while its centre stays where it is.
        p.ellipse(0, -16, 20, 12 + (k.step ? 3 : 0));
        p.paint(lighter(k.body, 0.5));
        for (int s : {-1, 1}) {
            p.circle(s * 15, -46 + b, 10);
            p.paint(k.body);
        }
        // The gap of 30 puts the eyes on the two bulges at -15 and 15; move both together.
        k.eyes(0, -47 + b, 30, 5);
        cairo_move_to(p.cr(), -18, -30 + b);
        cairo_curve_to(p.cr(), -8, -24 + b, 8, -24 + b, 18, -30 + b);
        p.stroke(kInk, 2.5);
        return {0, -56 + b, 12};
    }
    if (k.tier == 1) {
        k.shadow(24);
        for (int s : {-1, 1}) {
            const double lift = (s > 0) == (k.step == 1) ? 4 : 0;
            p.roundRect(s * 9 - 5, -20 - lift, 10, 19, 4);
            p.paint(k.shade());
            p.poly({{s * 9 - 8, -2 - lift}, {s * 9 + 8, -2 - lift}, {s * 9, -8 - lift}});
            p.paint(k.shade());
        }
        p.line(30, -4 + b, 30, -84 + b, kGoldDark, 3.5);
        p.poly({{22, -76 + b}, {22, -88 + b}, {30, -80 + b}, {38, -88 + b}, {38, -76 + b}}, false);
        p.stroke(kGold, 3.5);
        p.roundRect(-17, -50 + b, 34, 34, 12);
        p.paint(k.body);
        for (int r = 0; r < 2; ++r) {
            for (int c = -1; c <= 1; ++c) {
                // Without a new sub-path, each scale would be joined to the one before it by a
                // line. As y points down, the arc from 0 to pi is the lower half of the circle.
                cairo_new_sub_path(p.cr());
                cairo_arc(p.cr(), c * 8, -40 + b + r * 8, 4, 0, M_PI);
                p.stroke(k.shade(), 1.5);
            }
        }
        p.circle(29, -36 + b, 5);
        p.paint(k.body);
        for (int s : {-1, 1}) {
            p.poly({{s * 16, -70 + b}, {s * 30, -80 + b}, {s * 28, -62 + b}});
            p.paint(k.accent);
        }
        p.ellipse(0, -66 + b, 18, 17);
        p.paint(k.body);
        p.poly({{-4, -82 + b}, {0, -94 + b}, {8, -82 + b}});
        p.paint(k.accent);
        k.eyes(0, -68 + b, 18, 4.5);
        k.mouth(0, -57 + b, 10, true);
        return {0, -82 + b, 12};
    }
    k.shadow(36);
    // Six tentacles spread from -35 to 35. Neighbours sway in opposite directions, and the step
    // reverses them all.
    for (int i = 0; i < 6; ++i) {
        const double x = -35 + i * 14;
        const double sway = ((i + k.step) % 2 ? 6 : -6);
        cairo_move_to(p.cr(), x * 0.5, -30);
        cairo_curve_to(p.cr(), x * 0.8, -18, x + sway, -14, x + sway * 0.5, -3);
        // Each tentacle is traced twice, first 12 wide in ink and then 7.5 wide in the body
        // colour, which leaves an outline of 2.25 on either side.
        p.stroke(kInk, 12);
        cairo_move_to(p.cr(), x * 0.5, -30);
        cairo_curve_to(p.cr(), x * 0.8, -18, x + sway, -14, x + sway * 0.5, -3);
        p.stroke(k.body, 7.5);
    }
    p.blob({{-26, -30 + b}, {-30, -60 + b}, {0, -94 + b}, {30, -60 + b}, {26, -30 + b}});
    p.paint(k.body);
    for (int i = 0; i < 3; ++i) {
        p.circle(-12 + i * 12, -72 + b + (i % 2) * 6, 3);
        p.fill(k.light());
    }
    k.eyes(0, -46 + b, 24, 6.5);
    return {0, -92 + b, 10};
}

Spot flyer(const Ink& k)
{
    Painter& p = k.p;
    const double b = k.step ? -4 : 0;
    // This flap is subtracted, so positive raises the wings, the reverse of dragon and demon. With
    // the hover added, the tier 0 wing tip goes from -58 in step 0 to -82 in step 1.
    const double flap = k.step ? 14 : -6;
    if (k.tier == 0) {
        k.shadow(18);
        for (int s : {-1, 1}) {
            p.poly({{s * 12, -52 + b},
                    {s * 44, -64 + b - flap},
                    {s * 40, -48 + b - flap / 2},
                    {s * 32, -44 + b},
                    {s * 24, -40 + b},
                    {s * 12, -40 + b}});
            p.paint(darker(k.body, 0.35));
        }
        for (int s : {-1, 1}) {
            p.poly({{s * 5, -64 + b}, {s * 16, -82 + b}, {s * 16, -58 + b}});
            p.paint(k.body);
        }
        p.circle(0, -50 + b, 17);
        p.paint(k.body);
        k.eyes(0, -53 + b, 14, 4);
        for (int s : {-1, 1}) {
            p.poly({{s * 6, -43 + b}, {s * 4, -37 + b}, {s * 2, -43 + b}});
            p.paint(kWhite);
        }
        return {0, -66 + b, 10};
    }
    if (k.tier == 1) {
        k.shadow(22);
        for (int s : {-1, 1}) {
            p.blob({{s * 12, -56 + b},
                    {s * 46, -72 + b - flap},
                    {s * 40, -46 + b - flap / 2},
                    {s * 16, -36 + b}});
            p.paint(k.body);
            for (int i = 0; i < 3; ++i)
                p.line(s * (18 + i * 8), -50 + b - i * 3, s * (20 + i * 8), -42 + b - flap / 4,
                       darker(k.body, 0.4), 1.5);
        }
        for (int s : {-1, 1}) {
            // The upper end of the leg moves with the body while the foot stays at a fixed height,
            // so the leg stretches as the body rises.
            p.line(s * 6, -28 + b, s * 8, -6, kGoldDark, 3);
            p.poly({{s * 8 - 5, -2}, {s * 8, -8}, {s * 8 + 5, -2}}, false);
            p.stroke(kInk, 2);
        }
        p.roundRect(-12, -48 + b, 24, 24, 9);
        p.paint(lighter(k.body, 0.3));
        p.circle(0, -62 + b, 15);
        p.paint(kSkin);
        p.blob({{-17, -62 + b},
                {-14, -80 + b},
                {0, -84 + b},
                {14, -80 + b},
                {17, -62 + b},
                {10, -72 + b},
                {-10, -72 + b}});
        p.paint(darker(k.body, 0.2));
        k.eyes(0, -60 + b, 12, 3.5);
        k.mouth(0, -52 + b, 6, false);
        return {0, -80 + b, 11};
    }
    // The remaining tier takes the body tint on its wings and crest only; trunk, legs, head and
    // beak have fixed colours. It serves as the griffin summon and as boss 4.
    k.shadow(30);
    for (int s : {-1, 1}) {
        p.blob({{s * 14, -58 + b},
                {s * 47, -86 + b - flap},
                {s * 44, -56 + b - flap / 2},
                {s * 20, -38 + b}});
        p.paint(lighter(k.body, 0.15));
    }
    for (int s : {-1, 1}) {
        const double lift = (s > 0) == (k.step == 1) ? 4 : 0;
        p.roundRect(s * 12 - 6, -22 - lift, 12, 21, 5);
        p.paint(hex(0xD9A85A));
        p.ellipse(s * 12, -3 - lift, 8, 4);
        p.paint(hex(0xB8843A));
    }
    p.ellipse(0, -34 + b, 22, 18);
    p.paint(hex(0xD9A85A));
    p.ellipse(0, -56 + b, 17, 14);
    p.paint(kCream);
    p.circle(0, -68 + b, 16);
    p.paint(kCream);
    p.poly({{-6, -64 + b}, {6, -64 + b}, {0, -52 + b}});
    p.paint(kGold);
    k.eyes(0, -72 + b, 16, 3.8);
    p.blob({{-6, -84 + b}, {0, -92 + b}, {6, -84 + b}, {0, -80 + b}});
    p.paint(k.body);
    return {0, -84 + b, 11};
}

Spot lizard(const Ink& k)
{
    Painter& p = k.p;
    const double b = k.bob();
    // Draws one flame standing on (x, y) and 18 * s high. It is used for the tail in each tier and
    // for the row above the largest lizard's head.
    auto flame = [&](double x, double y, double s) {
        p.blob({{x - 6 * s, y},
                {x - 4 * s, y - 10 * s},
                {x, y - 18 * s},
                {x + 4 * s, y - 10 * s},
                {x + 6 * s, y}});
        p.paint(kGold);
        p.ellipse(x, y - 4 * s, 3 * s, 4 * s);
        p.fill(kCream);
    };
    if (k.tier == 0) {
        k.shadow(30);
        p.blob({{20, -16}, {34, -30}, {30, -46}, {24, -34}, {14, -20}});
        p.paint(k.body);
        // The size alternates between 0.8 and 1.0 with the step, so the flame flickers as the
        // lizard walks.
        flame(31, -44, 0.8 + 0.2 * k.step);
        for (int s : {-1, 1}) {
            const double lift = (s > 0) == (k.step == 1) ? 3 : 0;
            p.ellipse(s * 22, -6 - lift, 8, 6);
            p.paint(k.shade());
        }
        p.ellipse(0, -18 + b, 24, 14);
        p.paint(k.body);
        p.ellipse(0, -14 + b, 14, 8);
        p.paint(hex(0xF2D08A));
        p.ellipse(0, -38 + b, 18, 14);
        p.paint(k.body);
        for (int s : {-1, 1}) {
            p.circle(s * 12, -46 + b, 7);
            p.paint(k.body);
        }
        k.eyes(0, -46 + b, 24, 4);
        k.mouth(0, -31 + b, 14, false);
        return {0, -54 + b, 10};
    }
    // Tiers 1 and 2 share one upright figure. The larger is wider and wears flames; the smaller
    // carries an axe and a shield.
    const bool king = k.tier == 2;
    k.shadow(king ? 32 : 24);
    p.blob({{12, -14}, {30, -10}, {40, -28}, {30, -22}});
    p.paint(k.body);
    flame(38, -26, king ? 1.1 : 0.8);
    for (int s : {-1, 1}) {
        const double lift = (s > 0) == (k.step == 1) ? 4 : 0;
        p.roundRect(s * 10 - 6, -22 - lift, 12, 21, 5);
        p.paint(k.shade());
    }
    // Half the trunk width. Trunk, belly and belly stripes are derived from it, so they stay
    // centred when it changes.
    const double w = king ? 24 : 18;
    p.roundRect(-w, -54 + b, 2 * w, 38, 12);
    p.paint(k.body);
    p.roundRect(-w * 0.55, -50 + b, w * 1.1, 32, 8);
    p.paint(hex(0xF2D08A));
    for (int i = 0; i < 3; ++i)
        p.line(-w * 0.5, -42 + b + i * 8, w * 0.5, -42 + b + i * 8, darker(hex(0xF2D08A), 0.25),
               1.5);
    if (king) {
        // Five flames nine units apart form an arch: the middle one starts at -84, its neighbours
        // at -80 and the outer two at -76, before the bob.
        for (int i = -2; i <= 2; ++i)
            flame(i * 9, -76 + b - (2 - std::abs(i)) * 4, 1.0 + 0.15 * k.step);
    } else {
        p.roundRect(-38, -60 + b, 4, 34, 2);
        p.paint(kStone);
        p.blob({{-40, -60 + b}, {-30, -70 + b}, {-34, -48 + b}});
        p.paint(lighter(kStone, 0.4));
        p.blob({{24, -50 + b}, {40, -50 + b}, {40, -30 + b}, {32, -24 + b}, {24, -30 + b}});
        p.paint(kWoodLight);
    }
    p.ellipse(0, -64 + b, 17, 15);
    p.paint(k.body);
    p.ellipse(0, -56 + b, 11, 7);
    p.paint(k.light());
    k.eyes(0, -68 + b, 18, 4);
    p.line(-5, -55 + b, 5, -55 + b, kInk, 2);
    return {0, -79 + b, 11};
}

Spot plant(const Ink& k)
{
    Painter& p = k.p;
    const double b = k.bob();
    const Rgb leaf = k.body;
    const Rgb bark = mix(hex(0x8A5A2E), k.body, 0.15);
    if (k.tier == 0) {
        k.shadow(20);
        for (int s : {-1, 1}) {
            const double lift = (s > 0) == (k.step == 1) ? 3 : 0;
            p.line(s * 6, -14, s * 12, -2 - lift, hex(0xC9A27A), 4);
        }
        p.blob({{-18, -30 + b},
                {-12, -50 + b},
                {0, -54 + b},
                {12, -50 + b},
                {18, -30 + b},
                {0, -10 + b}});
        p.paint(hex(0xE8C9A0));
        // Three leaves fan out from one root, and the middle one reaches six units higher than the
        // others.
        for (int i = -1; i <= 1; ++i) {
            p.blob({{0, -52 + b},
                    {i * 14 - 4, -70 + b - (i == 0 ? 6 : 0)},
                    {i * 16 + 4, -74 + b - (i == 0 ? 6 : 0)},
                    {i * 4, -54 + b}});
            p.paint(leaf);
        }
        k.eyes(0, -38 + b, 14, 3.5);
        k.mouth(0, -26 + b, 10, true);
        return {0, -66 + b, 9};
    }
    // Tiers 1 and 2 are the same tree. The elder one has a wider crown of leaves and adds a beard
    // and a mushroom at the end.
    const bool elder = k.tier == 2;
    k.shadow(elder ? 36 : 28);
    for (int s : {-1, 1}) {
        const double lift = (s > 0) == (k.step == 1) ? 4 : 0;
        p.blob({{s * 6, -16}, {s * 22, -6 - lift}, {s * 26, -2 - lift}, {s * 10, -4 - lift}});
        p.paint(darker(bark, 0.1));
    }
    const double cw = elder ? 44 : 36;
    p.blob({{-cw, -58 + b},
            {-cw + 6, -84 + b},
            {0, -96 + b},
            {cw - 6, -84 + b},
            {cw, -58 + b},
            {0, -50 + b}});
    p.paint(leaf);
    p.circle(-cw * 0.5, -76 + b, 6);
    p.fill(lighter(leaf, 0.3));
    p.circle(cw * 0.4, -70 + b, 5);
    p.fill(lighter(leaf, 0.3));
    for (int s : {-1, 1}) {
        // The arms swing against each other. In step 0 the right one is at -44 and the left at
        // -36; in step 1, with the bob, they are at -38 and -46.
        const double y = -40 + b + (s * (k.step ? 4 : -4));
        p.poly(
            {{s * 14, -44 + b}, {s * 36, y - 8}, {s * 40, y - 14}, {s * 38, y}, {s * 14, -36 + b}});
        p.paint(bark);
    }
    // The trunk starts at -62, above the bottom of the foliage at -50, and is painted later so
    // that the face lies in front of the leaves.
    p.roundRect(-17, -62 + b, 34, 50, 10);
    p.paint(bark);
    p.line(-8, -20 + b, -6, -34 + b, darker(bark, 0.3), 2);
    p.line(8, -18 + b, 6, -28 + b, darker(bark, 0.3), 2);
    // Hollow eyes with a small light replace Ink::eyes, so hurt and chaos are handled here.
    if (k.hurt) {
        p.hurtEyes(0, -46 + b, 14, 4);
    } else {
        p.ellipse(-7, -46 + b, 4, 5);
        p.fill(kInk);
        p.ellipse(7, -46 + b, 4, 5);
        p.fill(kInk);
        p.circle(-7, -47 + b, 1.5);
        p.fill(k.chaos ? hex(0xFF3B30) : kGold);
        p.circle(7, -47 + b, 1.5);
        p.fill(k.chaos ? hex(0xFF3B30) : kGold);
    }
    p.ellipse(0, -33 + b, 6, 4);
    p.fill(kInk);
    if (elder) {
        p.blob({{-12, -30 + b}, {12, -30 + b}, {8, -12 + b}, {0, -8 + b}, {-8, -12 + b}});
        p.paint(hex(0x9BC46A));
        p.circle(24, -8, 6);
        p.paint(kRoofRed);
        p.circle(22, -10, 1.5);
        p.fill(kWhite);
    }
    return {0, -94 + b, 14};
}

Spot flame(const Ink& k)
{
    Painter& p = k.p;
    const double b = k.step ? -4 : 0;
    const double flick = k.step ? 3 : -3;
    // Builds a fire from three nested layers: body colour, gold, then a cream core. Its tip leans
    // by flick, three units right or left, and the gold layer by half as much. The bottom reaches
    // w * 0.7 below cy, so the tier 0 fire, with w 22, ends near -15 and hangs above its shadow.
    auto fire = [&](double cx, double cy, double w, double h) {
        p.blob({{cx - w, cy},
                {cx - w * 0.8, cy - h * 0.5},
                {cx + flick, cy - h},
                {cx + w * 0.8, cy - h * 0.5},
                {cx + w, cy},
                {cx, cy + w * 0.7}});
        p.paint(k.body);
        p.blob({{cx - w * 0.6, cy},
                {cx + flick * 0.5, cy - h * 0.7},
                {cx + w * 0.6, cy},
                {cx, cy + w * 0.45}});
        p.fill(kGold);
        p.ellipse(cx, cy + w * 0.1, w * 0.3, w * 0.35);
        p.fill(kCream);
    };
    k.shadow(14 + 8 * k.tier);
    if (k.tier == 0) {
        fire(0, -30 + b, 22, 56);
        k.eyes(0, -34 + b, 14, 4);
        k.mouth(0, -24 + b, 8, false);
        return {0, -80 + b, 8};
    }
    const bool phoenix = k.tier == 2;
    const double span = phoenix ? 46 : 34;
    for (int s : {-1, 1}) {
        // In step 1 the body rises by 4 while the wing tip is pushed down by 14, so the tip goes
        // from -80 to -70 and the rise looks like a wing beat.
        p.blob({{s * 10, -50 + b},
                {s * span, -80 + b + (k.step ? 14 : 0)},
                {s * (span - 6), -56 + b},
                {s * span, -40 + b},
                {s * 14, -34 + b}});
        p.paint(k.body);
        p.blob(
            {{s * 12, -48 + b}, {s * (span - 12), -64 + b + (k.step ? 10 : 0)}, {s * 14, -38 + b}});
        p.fill(kGold);
    }
    // Only tier 2 has these tail feathers. Their ends sway with flick, while the roots follow the
    // body.
    if (phoenix) {
        for (int i = -1; i <= 1; ++i) {
            p.blob(
                {{i * 4 - 3, -24 + b}, {i * 18 + flick, -4}, {i * 10, -8}, {i * 4 + 3, -24 + b}});
            p.paint(kGold);
        }
    }
    p.ellipse(0, -40 + b, 16, 16);
    p.paint(k.body);
    p.ellipse(0, -36 + b, 9, 10);
    p.fill(kGold);
    p.circle(0, -62 + b, 13);
    p.paint(k.body);
    for (int i = -1; i <= 1; ++i) {
        p.blob({{i * 5 - 3, -72 + b},
                {i * 8 + flick, -88 + b - (i == 0 ? 4 : 0)},
                {i * 5 + 3, -72 + b}});
        p.paint(phoenix ? kGold : k.body);
    }
    k.eyes(0, -64 + b, 12, 3.5);
    p.poly({{-4, -58 + b}, {4, -58 + b}, {0, -51 + b}});
    p.paint(kGold);
    return {0, -74 + b, 10};
}

Spot wolf(const Ink& k)
{
    Painter& p = k.p;
    const double b = k.bob();
    const Rgb fur = mix(k.body, kWhite, 0.4);
    const double size = k.tier == 0 ? 0.75 : k.tier == 1 ? 0.92 : 1.05;
    // Drawn before the scale, so the size is worked in by hand: the radius is 24 for tier 0 and
    // 31.2 for tier 2.
    k.shadow(24 * size + 6);
    p.save();
    p.scale(size, size);
    for (int s : {-1, 1}) {
        const double lift = (s > 0) == (k.step == 1) ? 4 : 0;
        p.roundRect(s * 12 - 6, -24 - lift, 12, 23, 5);
        p.paint(fur);
        p.ellipse(s * 12, -3 - lift, 7, 4);
        p.paint(kCream);
    }
    // Only one point of the tail moves, up six units in step 1, which bends it instead of shifting
    // it whole.
    p.blob({{22, -30}, {36, -40 - (k.step ? 6 : 0)}, {40, -56}, {30, -40}});
    p.paint(fur);
    p.ellipse(0, -32 + b, 22, 18);
    p.paint(fur);
    if (k.tier > 0) {
        p.blob({{-26, -48 + b},
                {-20, -66 + b},
                {0, -60 + b},
                {20, -66 + b},
                {26, -48 + b},
                {0, -34 + b}});
        p.paint(k.tier == 2 ? k.body : darker(fur, 0.08));
    }
    if (k.tier == 2) {
        // Five ice spikes behind the head. The middle tip is the highest at -86 and the outer two
        // end at -78. Tips are spaced 12 apart and roots 10, so the row fans outwards.
        for (int i = -2; i <= 2; ++i) {
            p.poly({{i * 10 - 5, -62 + b},
                    {i * 12, -86 + b + std::abs(i) * 4},
                    {i * 10 + 5, -62 + b}});
            p.paint(kIce);
        }
    }
    for (int s : {-1, 1}) {
        p.poly({{s * 6, -70 + b}, {s * 18, -90 + b}, {s * 20, -64 + b}});
        p.paint(fur);
        p.poly({{s * 10, -71 + b}, {s * 17, -84 + b}, {s * 17, -68 + b}});
        p.fill(kBlush, 0.7);
    }
    p.circle(0, -62 + b, 18);
    p.paint(fur);
    p.ellipse(0, -52 + b, k.tier == 0 ? 9 : 10, k.tier == 0 ? 7 : 9);
    p.paint(kCream);
    p.ellipse(0, -57 + b, 4, 3);
    p.fill(kInk);
    k.eyes(0, -66 + b, 16, 4);
    if (k.tier == 0) {
        p.ellipse(0, -46 + b, 3, 4);
        p.paint(kBlush);
    } else {
        for (int s : {-1, 1}) {
            p.poly({{s * 6, -48 + b}, {s * 4, -42 + b}, {s * 2, -48 + b}});
            p.paint(kWhite);
        }
    }
    p.restore();
    // Converted to the caller's unscaled coordinates, as in demon: tier 2 at rest gives a top of
    // -84 and a radius of 12.6.
    return {0, (-80 + b) * size, 12 * size};
}

// The one place where a species becomes a drawing. Each case returns directly, so the spot after
// the switch is used only for a value that is not in the enum.
Spot drawSpecies(Species s, const Ink& k)
{
    switch (s) {
        case Species::Slime:
            return slime(k);
        case Species::Armor:
            return armor(k);
        case Species::Dragon:
            return dragon(k);
        case Species::Brute:
            return brute(k);
        case Species::Floater:
            return floater(k);
        case Species::Demon:
            return demon(k);
        case Species::Frog:
            return frog(k);
        case Species::Flyer:
            return flyer(k);
        case Species::Lizard:
            return lizard(k);
        case Species::Plant:
            return plant(k);
        case Species::Flame:
            return flame(k);
        case Species::Wolf:
            return wolf(k);
    }
    return {0, -60, 10};
}

// Separates the tiers of one attribute by brightness: a lighter first tier, the pure colour for
// the second, and a darker shade for the others.
Rgb tint(int attribute, int tier)
{
    const Rgb a = palette::attribute(attribute);
    return tier == 0 ? lighter(a, 0.15) : tier == 1 ? a : darker(a, 0.12);
}

// Paints what the drawing function leaves in the group, flashed red-white when hurt.
template <class Fn>
void withHurtFlash(cairo_t* cr, bool hurt, Fn&& draw)
{
    if (!hurt) {
        draw();
        return;
    }
    // The figure is collected in a group first because its silhouette is needed twice: once to
    // paint it, and once as the mask that confines the red to it. Tinting directly would colour
    // the background as well.
    cairo_push_group(cr);
    draw();
    cairo_pattern_t* figure = cairo_pop_group(cr);
    cairo_save(cr);
    // Must come before both the source and the mask are set, so that the two shift together. The
    // jolt of three units to the left is in the caller's scale, so a boss drawn at 2.3 moves 6.9.
    cairo_translate(cr, -3, 0);
    cairo_set_source(cr, figure);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 1, 0.35, 0.3, 0.4);
    cairo_mask(cr, figure);
    cairo_restore(cr);
    // cairo_pop_group hands over a reference to the pattern, which has to be released here.
    cairo_pattern_destroy(figure);
}

void crown(Painter& p, Spot s, double grow, Rgb gem)
{
    const double w = s.r * grow;
    const double h = w * 0.9;
    // Puts the base a little below the top of the head, so the crown sits on it instead of
    // hovering. For boss 0 at normal level the spot is (0, -64) with radius 11, so the base lies
    // at -60.15 and the middle point at about -72.5.
    const double by = s.y + w * 0.35;
    p.poly({{s.x - w, by},
            {s.x - w, by - h},
            {s.x - w / 2, by - h / 2},
            {s.x, by - h * 1.25},
            {s.x + w / 2, by - h / 2},
            {s.x + w, by - h},
            {s.x + w, by}});
    p.paint(kGold);
    p.circle(s.x, by - h * 0.4, w * 0.18);
    p.fill(gem);
}

// Which species and variant a boss borrows. This tier selects the shape only; the colour comes
// from tint with tier 1.
struct BossLook {
    Species species;
    int tier;
};
constexpr BossLook kBossLooks[10] = {
    {Species::Brute, 0}, {Species::Frog, 0},   {Species::Brute, 2}, {Species::Floater, 1},
    {Species::Flyer, 2}, {Species::Dragon, 2}, {Species::Plant, 2}, {Species::Demon, 1},
    {Species::Frog, 2},  {Species::Demon, 2}};

// Draws one boss with its feet at the current origin. Level 0 is normal, 1 hard and 2 chaos. The
// aura goes down first, then the scaled figure, then its horns and crown. The frame is 0 or 1 for
// the two steps and 2 for hurt.
void drawBossBody(Painter& p, int boss, int frame, int level, double scale)
{
    cairo_t* cr = p.cr();
    const int attr = kBossAttribute[boss];
    const BossLook look = kBossLooks[boss];
    // Level changes are mixed into this colour only. The accent keeps the pure attribute colour,
    // so parts painted with it look the same at each level.
    Rgb body = boss == 9 ? hex(0x6A4C93) : tint(attr, 1);
    if (level == 1)
        body = mix(body, kInk, 0.25);
    if (level == 2)
        body = mix(body, kChaos, 0.55);
    // Hard and chaos bosses burn with an aura behind them.
    if (level > 0) {
        const Rgb aura = level == 1 ? hex(0xE23B2B) : hex(0xA24BE0);
        const double flick = frame == 1 ? 4 : 0;
        for (int i = 0; i < 9; ++i) {
            // The nine spikes run from 1.05 pi to 1.95 pi, which is the upper half because y
            // points down. They spring from a circle of radius 50 around (0, -48), reach 84 and 94
            // in turn, and grow by 4 in frame 1. Drawn before the scale, they are equally large
            // for each boss.
            const double a = M_PI * (1.05 + i * 0.1125);
            const double r = 84 + ((i % 2) ? 10 : 0) + flick;
            p.poly({{std::cos(a - 0.12) * 50, -48 + std::sin(a - 0.12) * 50},
                    {std::cos(a) * r, -48 + std::sin(a) * r},
                    {std::cos(a + 0.12) * 50, -48 + std::sin(a + 0.12) * 50}});
            p.fill(aura, level == 1 ? 0.45 : 0.6);
        }
        p.ellipse(0, -46, 62, 54);
        p.fill(aura, 0.18);
    }
    const Ink k{p,          body,      palette::attribute(attr), look.tier, frame == 1 ? 1 : 0,
                frame == 2, level == 2};
    p.save();
    p.scale(scale, scale);
    // Horns and crown are drawn inside the callback so that they jolt and redden with the body.
    // The aura lies outside it and stays still when the boss is hit.
    withHurtFlash(cr, frame == 2, [&] {
        const Spot s = drawSpecies(look.species, k);
        if (level > 0) {
            for (int sd : {-1, 1}) {
                // The horns are placed in multiples of the head radius, so they fit any species
                // that returns a suitable spot. The crown follows and covers them where they
                // overlap.
                p.blob({{s.x + sd * s.r * 0.7, s.y + s.r * 0.4},
                        {s.x + sd * s.r * 1.6, s.y - s.r * 0.6},
                        {s.x + sd * s.r * 1.5, s.y - s.r * 1.5},
                        {s.x + sd * s.r * 1.1, s.y - s.r * 0.3}});
                p.paint(level == 2 ? hex(0x2E1A40) : kCream);
            }
        }
        crown(p, s, level == 2 ? 1.25 : 1.0, level == 2 ? hex(0xA24BE0) : kRoofRed);
    });
    p.restore();
}

}  // namespace

// The kind is used directly as an index into kMonsterNumbers, so it must be a valid monster kind.
int MonsterArt::attribute(int kind)
{
    return kMonsterNumbers[kind].attribute;
}
int MonsterArt::bossAttribute(int boss)
{
    return kBossAttribute[boss];
}

// Draws a cream ring, a disc in the attribute's colour and a symbol: flame, drop, leaf, or a star
// for any other attribute. All sizes follow from r.
void MonsterArt::badge(Painter& p, int attribute, double x, double y, double r)
{
    // The painter belongs to the caller, so its outline width is put back at the end. Each case
    // has to leave by break, because a return would skip that.
    const double saved = p.outline();
    // The outline follows the radius but does not fall below 1.5. A monster's badge of radius 9
    // gets 1.98 and a boss's badge of radius 16 gets 3.52.
    p.setOutline(std::max(1.5, r * 0.22));
    p.circle(x, y, r);
    p.paint(kCream);
    p.circle(x, y, r * 0.78);
    p.fill(palette::attribute(attribute));
    const double s = r * 0.55;
    switch (attribute) {
        case 0:
            p.blob({{x - s * 0.7, y + s * 0.2},
                    {x - s * 0.2, y - s * 0.6},
                    {x, y - s * 1.1},
                    {x + s * 0.35, y - s * 0.5},
                    {x + s * 0.7, y + s * 0.2},
                    {x, y + s * 0.85}});
            p.fill(kGold);
            p.ellipse(x, y + s * 0.3, s * 0.3, s * 0.35);
            p.fill(kCream);
            break;
        case 1:
            p.blob({{x, y - s * 1.05},
                    {x + s * 0.6, y + s * 0.05},
                    {x + s * 0.55, y + s * 0.6},
                    {x, y + s * 0.9},
                    {x - s * 0.55, y + s * 0.6},
                    {x - s * 0.6, y + s * 0.05}});
            p.fill(kCream);
            break;
        case 2:
            p.blob({{x - s * 0.85, y + s * 0.8},
                    {x - s * 0.6, y - s * 0.3},
                    {x + s * 0.85, y - s * 0.85},
                    {x + s * 0.5, y + s * 0.3}});
            p.fill(kCream);
            // The vein has the same colour as the disc behind the leaf, so it looks like a cut
            // through it.
            p.line(x - s * 0.85, y + s * 0.8, x + s * 0.4, y - s * 0.4, palette::attribute(2),
                   std::max(1.0, r * 0.12));
            break;
        default:
            for (int i = 0; i < 5; ++i) {
                const double a = -M_PI / 2 + i * 2 * M_PI / 5;
                const double b = a + M_PI / 5;
                if (i == 0)
                    cairo_move_to(p.cr(), x + std::cos(a) * s, y + std::sin(a) * s);
                else
                    cairo_line_to(p.cr(), x + std::cos(a) * s, y + std::sin(a) * s);
                cairo_line_to(p.cr(), x + std::cos(b) * s * 0.45, y + std::sin(b) * s * 0.45);
            }
            cairo_close_path(p.cr());
            p.fill(kCream);
            break;
    }
    p.setOutline(saved);
}

// Draws one monster in a 100 x 100 cell. Frames 0 and 1 are the two steps; frame 2 is the hurt
// pose, which uses the shape of step 0.
void MonsterArt::drawMonster(cairo_t* cr, int kind, int frame, bool withBadge)
{
    Painter p(cr);
    int tier = 0;
    const Species s = speciesOf(kind, tier);
    const int attr = kMonsterNumbers[kind].attribute;
    const Ink k{
        p, tint(attr, tier), palette::attribute(attr), tier, frame == 1 ? 1 : 0, frame == 2, false};
    p.save();
    // Moves the origin to the feet, centred and four units above the bottom of the cell.
    p.translate(50, 96);
    withHurtFlash(cr, frame == 2, [&] { drawSpecies(s, k); });
    // The impact sparkles come after the flash, so they are neither shifted nor reddened.
    if (frame == 2) {
        p.sparkle(-26, -60, 10, kWhite);
        p.sparkle(-26, -60, 5, kGold);
    }
    p.restore();
    // Drawn after the restore, so its position counts from the corner of the cell and not from the
    // feet.
    if (withBadge)
        badge(p, attr, 88, 88, 9);
}

void MonsterArt::drawBoss(cairo_t* cr, int boss, int frame, int level)
{
    Painter p(cr);
    p.setOutline(3.5);
    p.save();
    p.translate(100, 194);
    // The two tier 0 figures, bosses 0 and 1, are drawn much lower than the others and get a
    // larger factor. The frog's head ends at -56, which 2.4 turns into about -134.
    constexpr double kBossScale[10] = {2.3, 2.4, 1.9, 1.9, 1.9, 1.9, 1.9, 2.0, 1.9, 1.9};
    drawBossBody(p, boss, frame, level, kBossScale[boss]);
    if (frame == 2) {
        p.sparkle(-50, -120, 18, kWhite);
        p.sparkle(-50, -120, 9, kGold);
    }
    p.restore();
    badge(p, kBossAttribute[boss], 180, 180, 16);
}

// Boss 9 at chaos level, drawn smaller than in the boss sheet, with its feet at (80, 156) and no
// badge or impact sparkles. Frame 2 still gives the hurt pose and flash.
void MonsterArt::drawDemonLord(cairo_t* cr, int frame)
{
    Painter p(cr);
    p.setOutline(3);
    p.save();
    p.translate(80, 156);
    drawBossBody(p, 9, frame, 2, 1.5);
    p.restore();
}

void MonsterArt::drawSummon(cairo_t* cr, int creature, int frame)
{
    // 1 wind griffin, 2 water dragon, 3 fire phoenix, 4 neutral stone troll.
    constexpr Species kSpecies[4] = {Species::Flyer, Species::Dragon, Species::Flame,
                                     Species::Brute};
    constexpr int kAttr[4] = {2, 1, 0, 3};
    Painter p(cr);
    p.setOutline(3.5);
    // Creatures count from 1 and the tables from 0, so the value passed in must be 1-4.
    const int i = creature - 1;
    const Rgb a = palette::attribute(kAttr[i]);
    // Speed streaks below: the creature rushes up the corridor.
    for (int j = 0; j < 5; ++j) {
        const double x = 30 + j * 25;
        const double top = 204 + ((j + frame) % 2) * 8;
        // The height loses the same 8 that the top gains, so the lower end stays fixed at 236 - (j
        // * 7) % 12 while the upper end jumps between frames.
        p.roundRect(x - 2, top, 4, 32 - ((j * 7) % 12) - ((j + frame) % 2) * 8, 2);
        p.fill(lighter(a, 0.3), 0.6);
    }
    p.save();
    p.translate(80, 196);
    p.scale(1.55, 1.55);
    // The frame is passed on as the step, so it has to be 0 or 1; there is no hurt pose here. Tier
    // 2 selects the largest variant, and the neutral creature gets a stone grey body in place of
    // its attribute colour.
    const Ink k{p, kAttr[i] == 3 ? hex(0x9A8F88) : a, a, 2, frame, false, false};
    drawSpecies(kSpecies[i], k);
    p.restore();
    badge(p, kAttr[i], 140, 224, 13);
}

// Tiers lie side by side and the twelve slots below each other; kind 17 in frame 2, for example,
// starts at (600, 500). The caller owns the returned surface.
cairo_surface_t* MonsterArt::monsterSheet()
{
    // Three columns of four 100-px cells; the last column needs only its three used frames.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1100, 1200);
    cairo_t* cr = cairo_create(s);
    for (int kind = 0; kind < 36; ++kind) {
        for (int f = 0; f < 3; ++f) {
            const int x = (kind / 12) * 400 + f * 100;
            const int y = (kind % 12) * 100;
            cairo_save(cr);
            // Sparkles and wings may reach past a cell. The clip cuts them off at its edge, and
            // the restore clears it for the next cell.
            cairo_rectangle(cr, x, y, 100, 100);
            cairo_clip(cr);
            cairo_translate(cr, x, y);
            drawMonster(cr, kind, f);
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    return s;
}

// Ten bosses as rows and three frames as columns in cells of 200. One sheet holds a single level,
// so each level needs its own call, and the caller must destroy the surface it gets.
cairo_surface_t* MonsterArt::bossSheet(int level)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 2000);
    cairo_t* cr = cairo_create(s);
    for (int boss = 0; boss < 10; ++boss) {
        for (int f = 0; f < 3; ++f) {
            cairo_save(cr);
            cairo_rectangle(cr, f * 200, boss * 200, 200, 200);
            cairo_clip(cr);
            cairo_translate(cr, f * 200, boss * 200);
            drawBoss(cr, boss, f, level);
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    return s;
}
