// The chibi figure every adventurer and the innkeeper's family are drawn from: one look, any view.
#include "Humanoid.h"

#include <cmath>

using namespace palette;

namespace {
// Figure units have the origin on the ground between the feet, with y negative upwards. The head
// spans -73 to -35 and so overlaps the shoulders at -37 by 2, which hides the join.
constexpr double kHeadR = 19;
constexpr double kHeadY = -54;
}  // namespace

// Scaling about the origin keeps the feet on the ground whatever the size of the look. The views
// below paint from back to front without depth sorting, so the order of their calls decides what
// covers what.
void Humanoid::draw(View view, Pose pose)
{
    p_.save();
    p_.scale(look_.scale, look_.scale);
    switch (view) {
        case View::Side:
            drawSide(pose);
            break;
        case View::Front:
            drawFront(pose);
            break;
        case View::Back:
            drawBack(pose);
            break;
    }
    p_.restore();
}

// The pair b is painted first, so leg a lies in front where they overlap; drawSide passes the near
// leg as a. A lift raises leg and shoe together.
void Humanoid::legs(double xa, double xb, double liftA, double liftB, bool side)
{
    // Under a dress just a short piece of leg is drawn, from -10 to -2. Without one it starts at
    // -17, 4 above the torso's lower edge at -13, so no gap opens at the hip.
    const double top = look_.dress ? -10 : -17;
    for (auto [x, lift] : {std::pair{xb, liftB}, std::pair{xa, liftA}}) {
        p_.roundRect(x - 4, top - lift, 8, -top - 2, 3);
        p_.paint(look_.legs);
        // The side view faces left, so the shoe is longer there and shifted 2 that way.
        p_.ellipse(x - (side ? 2 : 0), -3 - lift, side ? 6.5 : 5.5, 3.6);
        p_.paint(darker(kWoodDark, 0.2));
    }
}

// The girth stretches widths and leaves heights alone, while bob moves the whole torso. Legs must
// be painted before it, since it covers their upper ends; apron and armour go on top.
void Humanoid::torso(double bob)
{
    const double g = look_.girth;
    const double y = -37 + bob;
    if (look_.dress) {
        p_.blob(
            {{-10 * g, y}, {10 * g, y}, {19 * g, -7 + bob}, {0, -5 + bob}, {-19 * g, -7 + bob}});
        p_.paint(look_.outfit);
        p_.roundRect(-17 * g, -11 + bob, 34 * g, 4, 2);
        p_.fill(look_.trim);
    } else {
        p_.roundRect(-12 * g, y, 24 * g, 24, 8);
        p_.paint(look_.outfit);
        p_.roundRect(-12 * g, -20 + bob, 24 * g, 4, 1);
        p_.fill(look_.trim);
    }
    if (look_.apron) {
        // The apron starts at -31 and ends with the clothes: 26 reaches -5, the middle of the
        // dress hem, and 18 reaches -13, the edge of the plain torso.
        p_.roundRect(-8 * g, y + 6, 16 * g, look_.dress ? 26 : 18, 4);
        p_.paint(kCream);
    }
    if (look_.armour) {
        p_.roundRect(-10 * g, y + 2, 20 * g, 13, 5);
        p_.paint(lighter(kStone, 0.35));
        p_.line(-6 * g, y + 5, -2 * g, y + 5, kWhite, 2);
    }
}

// A straight line from shoulder to hand, stroked twice: cloth 6 wide over ink 10 wide leaves an
// outline of 2 on both sides.
void Humanoid::arm(double sx, double sy, double hx, double hy)
{
    cairo_move_to(p_.cr(), sx, sy);
    cairo_line_to(p_.cr(), hx, hy);
    p_.stroke(kInk, 10 * look_.scale);
    cairo_move_to(p_.cr(), sx, sy);
    cairo_line_to(p_.cr(), hx, hy);
    p_.stroke(look_.outfit, 6 * look_.scale);
}

// Painted after the arm, so it covers the arm's end. Where a held weapon is painted before it, the
// fist also closes over the grip.
void Humanoid::hand(double x, double y)
{
    p_.circle(x, y, 3.8);
    p_.paint(look_.skin);
}

// With back set, the shield is seen from its inner side: darker and without the gold emblem.
void Humanoid::shield(double x, double y, bool back)
{
    p_.blob({{x - 9, y - 10}, {x + 9, y - 10}, {x + 8, y + 4}, {x, y + 12}, {x - 8, y + 4}});
    p_.paint(back ? darker(look_.shieldColour, 0.25) : look_.shieldColour);
    if (!back) {
        p_.blob({{x - 4, y - 6}, {x + 4, y - 6}, {x + 4, y + 2}, {x, y + 6}, {x - 4, y + 2}});
        p_.fill(kGold);
    }
}

// Weapons are drawn upright with the hand at the origin, then turned about the hand. A negative
// angle tilts the top to the left: -1.5 is close to a quarter turn, so a blade points almost
// straight ahead of the left-facing side figure.
void Humanoid::weapon(double x, double y, double angle, bool striking)
{
    const Rgb c = look_.weaponColour;
    p_.save();
    p_.translate(x, y);
    p_.rotate(angle);
    switch (look_.weapon) {
        // A pack is worn and not held, so the view methods paint it on the body and nothing is
        // drawn here.
        case Weapon::None:
        case Weapon::Pack:
            break;
        case Weapon::Sword:
        case Weapon::Gladius:
        case Weapon::GreatSword:
        case Weapon::Rapier: {
            // Length of the blade's straight edges, which start 3 above the hand; the point adds 4
            // more. A plain sword therefore ends at -35 and a great sword at -43.
            const double len = look_.weapon == Weapon::Gladius      ? 22
                               : look_.weapon == Weapon::GreatSword ? 36
                               : look_.weapon == Weapon::Rapier     ? 32
                                                                    : 28;
            // Half the width of the blade: the plain sword's 3 makes a blade 6 wide.
            const double w = look_.weapon == Weapon::GreatSword ? 4.5
                             : look_.weapon == Weapon::Gladius  ? 4
                             : look_.weapon == Weapon::Rapier   ? 1.6
                                                                : 3;
            p_.poly({{-w, -3}, {-w, -3 - len}, {0, -7 - len}, {w, -3 - len}, {w, -3}});
            p_.paint(c);
            p_.line(0, -5, 0, -len, kWhite, 1.2);
            if (look_.weapon == Weapon::Rapier) {
                p_.circle(0, -2, 4.5);
                p_.paint(kGold);
            } else {
                p_.roundRect(-7, -4, 14, 4, 2);
                p_.paint(kGold);
            }
            // The grip comes last and runs from -1 to 6, so its end shows below the fist, whose
            // radius is 3.8.
            p_.roundRect(-1.8, -1, 3.6, 7, 1.5);
            p_.paint(kWoodDark);
            break;
        }
        case Weapon::Axe:
            p_.roundRect(-2, -30, 4, 38, 2);
            p_.paint(kWoodLight);
            // The large blade is on the left, so when a blow turns the axe by -1.5 its edge faces
            // down. The small one balances it on the other side.
            p_.blob({{-2, -34}, {-15, -38}, {-19, -28}, {-15, -18}, {-2, -22}});
            p_.paint(c);
            p_.blob({{2, -32}, {9, -31}, {9, -24}, {2, -24}});
            p_.paint(c);
            break;
        case Weapon::Spear:
            // The shaft runs from -42 to 10, so the spear is held near its lower end and the tip
            // reaches -55.
            p_.roundRect(-1.8, -42, 3.6, 52, 1.5);
            p_.paint(kWoodLight);
            p_.poly({{-4.5, -41}, {0, -55}, {4.5, -41}});
            p_.paint(c);
            p_.roundRect(-4, -42, 8, 3, 1);
            p_.fill(kRoofRed);
            break;
        case Weapon::Staff:
            p_.roundRect(-2, -32, 4, 46, 2);
            p_.paint(kWoodLight);
            p_.blob({{-5, -30}, {-7, -36}, {0, -32}, {7, -36}, {5, -30}});
            p_.paint(kWoodDark);
            // The orb swells while striking, and the sparkles below are centred on it at -38.
            p_.circle(0, -38, striking ? 7.5 : 6);
            p_.paint(c);
            p_.circle(-2, -40, 2);
            p_.fill(kWhite);
            if (striking) {
                p_.sparkle(0, -38, 14, lighter(c, 0.5));
                p_.sparkle(0, -38, 7, kWhite);
            }
            break;
        case Weapon::Bow:
            // The bow curves to the left, towards the target of the side view, so it needs no turn
            // to aim. As with the arms, the wood is stroked over a wider ink line.
            cairo_move_to(p_.cr(), 0, -22);
            cairo_curve_to(p_.cr(), -14, -16, -14, 16, 0, 22);
            p_.stroke(kInk, 5.5 * look_.scale);
            cairo_move_to(p_.cr(), 0, -22);
            cairo_curve_to(p_.cr(), -14, -16, -14, 16, 0, 22);
            p_.stroke(kWoodLight, 3 * look_.scale);
            if (striking) {
                // The drawn string is an open line bent back to x 8, and the arrow runs from there
                // to its point at -28. At rest the string is straight.
                p_.poly({{0, -22}, {8, 0}, {0, 22}}, false);
                p_.stroke(kCream, 1.2);
                p_.line(8, 0, -22, 0, kWoodDark, 2);
                p_.poly({{-22, -3}, {-28, 0}, {-22, 3}});
                p_.paint(c);
            } else {
                p_.line(0, -22, 0, 22, kCream, 1.2);
            }
            break;
        // Ignores striking: the notes of a played lute are added by drawSide.
        case Weapon::Lute:
            p_.roundRect(-1.5, -30, 3, 22, 1);
            p_.paint(kWoodDark);
            p_.ellipse(0, -4, 8, 10);
            p_.paint(kWoodLight);
            p_.circle(0, -5, 2.5);
            p_.fill(kInk);
            break;
        case Weapon::Crystal:
            p_.roundRect(-6, 2, 12, 4, 2);
            p_.paint(kGoldDark);
            // Grows while striking and is painted slightly see-through; the sparkle comes after it
            // to lie on top.
            p_.circle(0, -5, striking ? 9 : 7.5);
            p_.paint(c, 0.9);
            p_.circle(-3, -8, 2.2);
            p_.fill(kWhite);
            if (striking)
                p_.sparkle(0, -5, 15, lighter(c, 0.4));
            break;
        case Weapon::Flowers:
            p_.roundRect(-8, -4, 16, 10, 3);
            p_.paint(kWoodLight);
            for (int i = 0; i < 3; ++i) {
                // The middle flower stands 3 higher than its neighbours, at -9 instead of -6, and
                // is the gold one.
                p_.circle(-5 + i * 5, -6 - (i % 2) * 3, 3.2);
                p_.paint(i == 1 ? kGold : hex(0xE77FA8));
            }
            break;
        case Weapon::Tray:
            p_.ellipse(0, -2, 11, 2.5);
            p_.paint(lighter(kStone, 0.5));
            p_.roundRect(-4, -9, 8, 7, 2);
            p_.paint(kWhite);
            break;
        case Weapon::Ladle:
            p_.roundRect(-1.5, -26, 3, 30, 1.5);
            p_.paint(kStone);
            p_.ellipse(0, -28, 6, 4);
            p_.paint(lighter(kStone, 0.3));
            break;
    }
    p_.restore();
}

// The upper edge moves with bob while the hem stays put, so the cloth stretches a little on a
// step.
void Humanoid::capeBack(double bob)
{
    p_.blob({{-14, -38 + bob}, {14, -38 + bob}, {18, -6}, {0, -4}, {-18, -6}});
    p_.paint(look_.capeColour);
}

// Paints the hair lying on the skull around its centre hy. The radius is 1.5 larger than the
// head's, so a rim shows around the skin. Long hair, ponytail and bun are painted by head() before
// the skull.
void Humanoid::hair(View view, double hy)
{
    const double r = kHeadR + 1.5;
    cairo_t* cr = p_.cr();
    const Rgb c = look_.hair;
    if (look_.hairStyle == HairStyle::Bald) {
        // A bald head keeps a fringe low at the back, which is not visible from the front.
        if (view != View::Front) {
            p_.ellipse(view == View::Side ? 12 : 0, hy + 9, view == View::Side ? 8 : 15, 6);
            p_.paint(c);
        }
        return;
    }
    if (view == View::Back) {
        p_.circle(0, hy, r);
        p_.paint(c);
    } else if (view == View::Side) {
        cairo_new_sub_path(cr);
        // The sweep runs from the brow on the left over the top to the nape at the lower right.
        // The two lines then cut back above the eye, so the face stays free.
        cairo_arc(cr, 0, hy, r, M_PI * 1.08, M_PI * 2.35);
        cairo_line_to(cr, 8, hy - 2);
        cairo_line_to(cr, -4, hy - 8);
        cairo_close_path(cr);
        p_.paint(c);
    } else {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, hy, r, M_PI * 0.95, M_PI * 2.05);
        // Goes back from right to left in seven points, 20.5 to -20.5, alternately 6 and 12 above
        // the head's centre, which gives the fringe its jagged edge.
        for (int i = 0; i <= 6; ++i) {
            const double x = r - i * (2 * r / 6);
            cairo_line_to(cr, x, hy - ((i % 2) ? 12 : 6));
        }
        cairo_close_path(cr);
        p_.paint(c);
    }
    if (look_.hairStyle == HairStyle::Spiky) {
        // Five spikes 7 apart. In the side view the row moves 4 to the right and the tips 5 more,
        // so they sweep backwards.
        for (int i = -2; i <= 2; ++i) {
            const double x = i * 7.0 + (view == View::Side ? 4 : 0);
            p_.poly({{x - 6, hy - r + 6},
                     {x + (view == View::Side ? 5 : 0), hy - r - 8},
                     {x + 6, hy - r + 6}});
            p_.paint(c);
        }
    }
}

// There is no back view here: a value other than Side draws the front face, so head() must skip
// the call for View::Back.
void Humanoid::face(View view, double hy)
{
    if (view == View::Side) {
        // The eye colour is derived from the hair, so a look needs no separate one.
        p_.eye(-10, hy + 2, 3.3, darker(look_.hair, 0.1));
        p_.ellipse(-12, hy + 9, 3.5, 2);
        p_.fill(kBlush, 0.6);
        p_.line(-17, hy + 12, -14, hy + 12.5, kInk, 1.5);
    } else {
        p_.eyes(0, hy + 2, 15, 3.4, darker(look_.hair, 0.1));
        p_.ellipse(-11, hy + 9, 3.5, 2);
        p_.fill(kBlush, 0.6);
        p_.ellipse(11, hy + 9, 3.5, 2);
        p_.fill(kBlush, 0.6);
        cairo_move_to(p_.cr(), -3, hy + 11);
        cairo_curve_to(p_.cr(), -1, hy + 13.5, 1, hy + 13.5, 3, hy + 11);
        p_.stroke(kInk, 1.5);
    }
    // The beard is lighter than the hair to set it off. It must come before the moustache, which
    // lies over its upper edge.
    if (look_.beard) {
        if (view == View::Side)
            p_.blob({{-16, hy + 8}, {2, hy + 10}, {-4, hy + 24}, {-14, hy + 20}});
        else
            p_.blob({{-14, hy + 8}, {14, hy + 8}, {8, hy + 24}, {0, hy + 28}, {-8, hy + 24}});
        p_.paint(lighter(look_.hair, 0.2));
    }
    if (look_.moustache) {
        if (view == View::Side)
            p_.ellipse(-14, hy + 9, 5, 2.5);
        else
            p_.blob({{-9, hy + 9}, {0, hy + 7}, {9, hy + 9}, {0, hy + 11}});
        p_.paint(look_.hair);
    }
}

// Hats are placed from the head's centre hy and radius, so they follow bob. The side view faces
// left, so knots and tips that trail behind go to the right there.
void Humanoid::hat(View view, double hy)
{
    const double r = kHeadR;
    const Rgb c = look_.hatColour;
    const bool side = view == View::Side;
    switch (look_.hat) {
        case Hat::None:
            break;
        case Hat::Headband:
            p_.roundRect(-r - 1, hy - 11, 2 * r + 2, 6, 2);
            p_.paint(c);
            // The knot is tied at the back: at the rim of the head from the side, in the middle
            // from behind, hidden from the front.
            if (view != View::Front) {
                const double x = side ? r : 0;
                p_.poly({{x, hy - 9}, {x + 10, hy - 4}, {x + 5, hy + 2}});
                p_.paint(c);
            }
            break;
        case Hat::Helm:
        case Hat::HornHelm:
            if (look_.hat == Hat::HornHelm) {
                // The horns are painted before the dome, which covers their roots. From the side
                // one horn is enough, so the left one is skipped.
                for (int s : {-1, 1}) {
                    if (side && s < 0)
                        continue;
                    const double x = side ? 4 : s * 14;
                    p_.blob({{x, hy - 12},
                             {x + s * 10, hy - 22},
                             {x + s * 13, hy - 34},
                             {x + s * 4, hy - 18}});
                    p_.paint(kCream);
                }
            }
            cairo_new_sub_path(p_.cr());
            cairo_arc(p_.cr(), 0, hy - 2, r + 2, M_PI, 2 * M_PI);
            // Closing the half circle makes a straight lower edge at hy - 2; the rim, from hy - 5
            // to hy, covers it.
            cairo_close_path(p_.cr());
            p_.paint(c);
            p_.roundRect(-r - 3, hy - 5, 2 * r + 6, 5, 2);
            p_.paint(darker(c, 0.2));
            break;
        case Hat::KnightHelm:
            p_.circle(0, hy, r + 2);
            p_.paint(c);
            // The helm hides the whole head and head() paints no face for it, so this slit alone
            // shows where the knight looks.
            if (view != View::Back) {
                const double x0 = side ? -r - 1 : -12;
                const double x1 = side ? -2 : 12;
                p_.roundRect(x0, hy - 1, x1 - x0, 5, 2);
                p_.fill(kInk);
            }
            p_.blob({{-3, hy - r}, {5, hy - r - 14}, {16, hy - r - 10}, {6, hy - r + 2}});
            p_.paint(kRoofRed);
            break;
        case Hat::Wizard: {
            // The tip bends to 6 from the front and -6 from behind, the same side of the wearer in
            // both views. The brim is painted after the cone to cover its base.
            const double tipX = side ? 20 : (view == View::Front ? 6 : -6);
            p_.blob({{-14, hy - 13}, {tipX * 0.4, hy - 34}, {tipX, hy - 40}, {14, hy - 13}});
            p_.paint(c);
            p_.ellipse(0, hy - 13, 26, 6);
            p_.paint(c);
            p_.roundRect(-13, hy - 18, 26, 4, 2);
            p_.fill(look_.trim);
            break;
        }
        case Hat::Hood:
        case Hat::Veil: {
            cairo_new_sub_path(p_.cr());
            // The sweep leaves the circle open at the bottom, and the lines carry the cloth down
            // to hy + 18, over the neck.
            cairo_arc(p_.cr(), 0, hy, r + 3, M_PI * 0.85, M_PI * 2.15);
            cairo_line_to(p_.cr(), r + 5, hy + 18);
            cairo_line_to(p_.cr(), -r - 5, hy + 18);
            cairo_close_path(p_.cr());
            if (view == View::Back) {
                p_.paint(c);
            } else {
                p_.paint(c);
                if (side)
                    p_.ellipse(-7, hy + 5, 12, 13);
                else
                    p_.ellipse(0, hy + 5, 14, 13);
                // The skin-coloured opening hides whatever face was there before, which is why
                // head() draws the features after the hat.
                p_.fill(look_.skin);
                if (look_.hat == Hat::Veil) {
                    cairo_new_sub_path(p_.cr());
                    cairo_arc(p_.cr(), side ? -7 : 0, hy + 5, side ? 12 : 14, M_PI * 1.05,
                              M_PI * 1.95);
                    // The veil differs from the hood by this white band along the top of the
                    // opening, on the same centre.
                    p_.stroke(kWhite, 3);
                }
            }
            break;
        }
        case Hat::Crown:
        case Hat::Tiara: {
            const bool tiara = look_.hat == Hat::Tiara;
            const double w = tiara ? 10 : 13;
            const double h = tiara ? 7 : 11;
            // The base line of the band. A tiara sits 3 lower on the forehead than a crown and is
            // smaller; the middle point of both rises 3 above the outer ones.
            const double by = hy - r + (tiara ? 5 : 2);
            const double cx = side ? -2 : 0;
            p_.poly({{cx - w, by},
                     {cx - w, by - h},
                     {cx - w / 2, by - h / 2},
                     {cx, by - h - 3},
                     {cx + w / 2, by - h / 2},
                     {cx + w, by - h},
                     {cx + w, by}});
            p_.paint(kGold);
            p_.circle(cx, by - h / 2 + 1, 2.2);
            p_.fill(tiara ? hex(0xE77FA8) : kRoofRed);
            break;
        }
        case Hat::Bandana:
        case Hat::Kerchief:
            cairo_new_sub_path(p_.cr());
            cairo_arc(p_.cr(), 0, hy - 1, r + 2, M_PI * 1.0, M_PI * 2.0);
            cairo_close_path(p_.cr());
            p_.paint(c);
            // As with the headband, the knot is at the back and stays hidden from the front.
            if (view != View::Front) {
                const double x = side ? r : 0;
                p_.poly({{x - 2, hy - 4}, {x + 9, hy + 2}, {x + 2, hy + 6}});
                p_.paint(c);
            }
            if (look_.hat == Hat::Kerchief) {
                for (int i = -1; i <= 1; ++i) {
                    p_.circle(i * 8, hy - 12, 1.8);
                    p_.fill(kCream);
                }
            }
            break;
        case Hat::Cap:
            p_.ellipse(side ? 3 : 0, hy - r + 4, r + 4, 9);
            p_.paint(c);
            p_.circle(side ? 3 : 0, hy - r - 4, 3);
            p_.paint(look_.trim);
            break;
        case Hat::Laurel:
            for (int i = -3; i <= 3; ++i) {
                // 1.5 pi is the top of the head, and seven leaves spread from 1.11 pi to 1.89 pi,
                // leaving the lower part of the head free.
                const double a = M_PI * (1.5 + i * 0.13);
                p_.ellipse(std::cos(a) * (r - 1), hy + std::sin(a) * (r - 1), 4, 2.5);
                p_.paint(kGrass);
            }
            break;
    }
}

// Paints from back to front: loose hair, skull, hair on the skull, face, hat. With bob 0 the
// centre is at -54; the other parts take their height from it, so the head moves as one.
void Humanoid::head(View view, double bob)
{
    const double hy = kHeadY + bob;
    if (look_.hairStyle == HairStyle::Long && view != View::Front) {
        p_.blob({{view == View::Side ? 4 : -17, hy},
                 {view == View::Side ? 20 : 17, hy},
                 {view == View::Side ? 20 : 16, hy + 26},
                 {view == View::Side ? 6 : -16, hy + 26}});
        p_.paint(look_.hair);
    }
    if (look_.hairStyle == HairStyle::Long && view == View::Front) {
        // From the front, long hair shows as two locks from 15 to 27 on either side. The skull,
        // radius 19, covers their inner edges.
        for (int s : {-1, 1}) {
            p_.roundRect(s * 21 - 6, hy - 6, 12, 30, 6);
            p_.paint(look_.hair);
        }
    }
    if (look_.hairStyle == HairStyle::Ponytail && view != View::Front) {
        p_.blob({{view == View::Side ? 14 : -5, hy - 10},
                 {view == View::Side ? 28 : 5, hy - 6},
                 {view == View::Side ? 24 : 4, hy + 14},
                 {view == View::Side ? 16 : -4, hy + 10}});
        p_.paint(look_.hair);
    }
    if (look_.hairStyle == HairStyle::Bun) {
        // Painted before the skull and hair, which cover its lower part. Its top at hy - 25 stands
        // 4.5 above the hair's circle.
        p_.circle(view == View::Side ? 14 : 0, hy - 17, 8);
        p_.paint(look_.hair);
    }
    p_.circle(0, hy, kHeadR);
    p_.paint(look_.skin);
    if (view == View::Side) {
        p_.circle(4, hy + 3, 4.5);
        p_.paint(look_.skin);
    }
    // These hats enclose the head. Spiky hair reaches 28.5 above the centre and a knight's helm
    // just 21, so the spikes would poke through. Hair painted before the skull is not affected by
    // this.
    const bool covered =
        look_.hat == Hat::KnightHelm || look_.hat == Hat::Hood || look_.hat == Hat::Veil;
    if (!covered)
        hair(view, hy);
    if (view != View::Back && look_.hat != Hat::KnightHelm)
        face(view, hy);
    hat(view, hy);
    // The hat call has just laid the skin-coloured opening over the face, so the features go on
    // once more. Without this the opening would be blank.
    if (view != View::Back && (look_.hat == Hat::Hood || look_.hat == Hat::Veil))
        face(view, hy);
}

// The figure faces left. Attack and Cast share one picture here: a stride with the upper body
// leaning forward. The far arm and the legs come first, then the torso and head, and the near arm
// with its weapon goes on top.
void Humanoid::drawSide(Pose pose)
{
    const bool attack = pose == Pose::Attack || pose == Pose::Cast;
    const bool step = pose == Pose::Step || attack;
    // Positive is downwards, so the body sinks into a stride here, whereas drawFront and drawBack
    // raise it by 1.5 on a step.
    const double bob = step ? 1.5 : 0;
    const double lean = attack ? -3 : 0;
    if (look_.cape) {
        p_.blob({{0 + lean, -38 + bob}, {12 + lean, -38 + bob}, {24, -8}, {10, -4}, {2, -8}});
        p_.paint(look_.capeColour);
    }
    // Far arm swings opposite to the near one.
    const double farHand = pose == Pose::Step ? -4 : 6;
    // Painted before the torso, which hides the shoulder end of the far arm.
    arm(4 + lean, -32 + bob, farHand + lean, -22 + bob);
    hand(farHand + lean, -22 + bob);
    // The legs take neither lean nor bob: the feet stay planted while the body moves over them.
    legs(step ? -9 : -3, step ? 8 : 4, 0, 0, true);
    p_.save();
    // The shift carries torso, pack, shield and head. Cape and arms lie outside it and add lean
    // themselves; adding it inside as well would move a part twice.
    p_.translate(lean, 0);
    torso(bob);
    if (look_.weapon == Weapon::Pack) {
        p_.roundRect(8, -40 + bob, 14, 22, 5);
        p_.paint(look_.weaponColour);
        p_.roundRect(8, -34 + bob, 14, 3, 1);
        p_.fill(darker(look_.weaponColour, 0.3));
    }
    if (look_.shield)
        shield(9, -26 + bob, true);
    head(View::Side, bob + (attack ? 1 : 0));
    p_.restore();
    // Resting values for the near hand, which the checks below replace; the order matters, since
    // the last match wins. A sword attack has lean -3 and bob 1.5, so it ends with the hand at
    // (-27, -28.5) and angle -1.5.
    double hx = -8 + lean;
    double hy = -23 + bob;
    double angle = -0.45;
    if (pose == Pose::Step)
        hx = -12 + lean;
    if (attack) {
        hx = -24 + lean;
        hy = -30 + bob;
        angle = look_.weapon == Weapon::Staff || look_.weapon == Weapon::Crystal ? -1.0 : -1.5;
    }
    // These are held upright even in an attack, so this has to come after the attack angle is set.
    if (look_.weapon == Weapon::Bow || look_.weapon == Weapon::Crystal ||
        look_.weapon == Weapon::Flowers || look_.weapon == Weapon::Tray)
        angle = 0;
    // Comes after the attack case so that a lute stays against the body while it is played.
    if (look_.weapon == Weapon::Lute) {
        angle = -0.9;
        hx = -6 + lean;
        hy = -24 + bob;
    }
    if (look_.weapon == Weapon::Spear && !attack)
        angle = -0.15;
    // Arm, weapon, then hand, so that the fingers close over the grip.
    arm(-4 + lean, -32 + bob, hx, hy);
    weapon(hx, hy, angle, attack);
    hand(hx, hy);
    if (attack && look_.weapon == Weapon::Lute) {
        // Two notes float ahead of the player, at (-30, -50) and (-46, -40).
        for (int i = 0; i < 2; ++i) {
            const double nx = -30 - i * 16;
            const double ny = -50 + i * 10;
            p_.ellipse(nx, ny, 4, 3);
            p_.paint(kGold);
            p_.line(nx + 3.5, ny, nx + 3.5, ny - 12, kInk, 2);
        }
    }
    if (attack && (look_.weapon == Weapon::Sword || look_.weapon == Weapon::GreatSword ||
                   look_.weapon == Weapon::Axe || look_.weapon == Weapon::Gladius ||
                   look_.weapon == Weapon::Rapier || look_.weapon == Weapon::Spear)) {
        cairo_new_sub_path(p_.cr());
        // A pale trail around the hand, from straight ahead almost to overhead, for weapons that
        // are swung or thrust. Staff, crystal and bow show their strike in weapon().
        cairo_arc(p_.cr(), hx + 4, hy + 4, 40, M_PI * 1.05, M_PI * 1.45);
        p_.stroke(kWhite, 3, 0.8);
    }
}

// Step and Cast have pictures of their own; another pose, Attack included, stands still. The cape
// and pack go first because the body hides them from this side.
void Humanoid::drawFront(Pose pose)
{
    const bool step = pose == Pose::Step;
    const bool cast = pose == Pose::Cast;
    const double bob = step ? -1.5 : 0;
    if (look_.cape) {
        p_.poly({{-13, -37 + bob}, {-20, -6}, {20, -6}, {13, -37 + bob}});
        p_.paint(look_.capeColour);
    }
    if (look_.weapon == Weapon::Pack) {
        p_.roundRect(-15, -44 + bob, 30, 12, 5);
        p_.paint(look_.weaponColour);
    }
    legs(-5, 5, step ? 4 : 0, 0, false);
    torso(bob);
    const double swing = step ? 3 : 0;
    // On a step the hands move 3 in opposite directions: with bob -1.5 the left one is at -25.5
    // and the right one at -19.5. Casting lifts both to -52 and spreads them to 22 from the
    // middle.
    const double ly = cast ? -52 : -21 + bob - swing;
    const double ry = cast ? -52 : -21 + bob + swing;
    const double lx = cast ? -22 : -17;
    const double rx = cast ? 22 : 17;
    arm(-10, -33 + bob, lx, ly);
    arm(10, -33 + bob, rx, ry);
    // The head precedes the weapon and hands, so raised hands stay in front of it.
    head(View::Front, bob);
    if (look_.weapon != Weapon::Pack)
        weapon(lx, ly, look_.weapon == Weapon::Bow ? 0 : -0.2, false);
    hand(lx, ly);
    hand(rx, ry);
    if (look_.shield)
        shield(rx + 1, ry - 2, false);
}

// Mirrors drawFront: the weapon moves to the right of the picture and the shield to the left, so
// both stay in the same hands of the figure. The lifted leg and the arm swing change sides for the
// same reason.
void Humanoid::drawBack(Pose pose)
{
    const bool step = pose == Pose::Step;
    const bool cast = pose == Pose::Cast;
    const double bob = step ? -1.5 : 0;
    legs(-5, 5, 0, step ? 4 : 0, false);
    const double swing = step ? 3 : 0;
    const double ly = cast ? -56 : -21 + bob + swing;
    const double ry = cast ? -56 : -21 + bob - swing;
    const double lx = cast ? -22 : -17;
    const double rx = cast ? 22 : 17;
    // At rest the weapon is held in front of the figure, so it is painted before the torso, which
    // covers part of it.
    if (!cast && look_.weapon != Weapon::Pack)
        weapon(rx, ry, 0.2, false);
    torso(bob);
    // Seen from behind, the cape lies over the torso, so it follows it here, while drawFront
    // paints it first.
    if (look_.cape)
        capeBack(bob);
    if (look_.weapon == Weapon::Pack) {
        p_.roundRect(-11, -42 + bob, 22, 26, 6);
        p_.paint(look_.weaponColour);
        p_.roundRect(-11, -34 + bob, 22, 3, 1);
        p_.fill(darker(look_.weaponColour, 0.3));
    }
    // The arms come after cape and pack, so they stay visible beside them.
    arm(-10, -33 + bob, lx, ly);
    arm(10, -33 + bob, rx, ry);
    hand(lx, ly);
    hand(rx, ry);
    // Left out while casting, when both hands are raised beside the head.
    if (look_.shield && !cast)
        shield(lx - 1, ly - 2, true);
    head(View::Back, bob);
    // A casting figure lifts the weapon to (22, -56), beside the head, so it is painted last, with
    // its striking look. The check above skips it in that pose, so it is not drawn twice.
    if (cast && look_.weapon != Weapon::Pack)
        weapon(rx, ry, 0.1, true);
}
