// The innkeeper's family (80 x 80 pictures) drawn from the same chibi figure as the guests.
#include "FamilyArt.h"

#include <cmath>

#include "Humanoid.h"

using namespace palette;

namespace {
// The girth widens the torso, apron and belt in Humanoid::torso but leaves head and limbs alone.
Look ownerLook()
{
    Look l;
    l.hair = hex(0x6B4426);
    l.hairStyle = HairStyle::Short;
    l.moustache = true;
    l.outfit = hex(0xD9A066);
    l.trim = kWoodDark;
    l.apron = true;
    l.girth = 1.3;
    l.weapon = Weapon::Ladle;
    return l;
}

// The dress also shortens the visible legs, see Humanoid::legs.
Look wifeLook()
{
    Look l;
    l.hair = hex(0xA0522D);
    l.hairStyle = HairStyle::Bun;
    l.outfit = hex(0x6E9BC9);
    l.trim = kCream;
    l.dress = true;
    l.apron = true;
    l.hat = Hat::Kerchief;
    l.hatColour = kRoofRed;
    return l;
}

// Awakening changes colours and adds the sword and cape; hair style and the smaller scale stay, so
// he remains recognisable.
Look sonLook(bool awakened)
{
    Look l;
    l.hair = awakened ? hex(0xF4D35E) : hex(0x8A5A2E);
    l.hairStyle = HairStyle::Spiky;
    l.outfit = awakened ? hex(0x1F5FA8) : kGrass;
    l.trim = awakened ? kGold : kWoodDark;
    l.scale = 0.9;
    if (awakened) {
        l.weapon = Weapon::Sword;
        l.weaponColour = hex(0xFFE9A0);
        l.cape = true;
        l.capeColour = kRoofRed;
    }
    return l;
}
}  // namespace

// The pose numbers mean something different for each member, and a number without a case of its
// own falls back to a back view.
void FamilyArt::draw(cairo_t* cr, Member who, int pose)
{
    Painter p(cr);
    p.setOutline(2.2);
    p.save();
    // Puts the figure's origin, the ground between its feet, near the lower edge. The top of the
    // head at -73 then lands at about 77 - 0.78 * 73 = 20.
    p.translate(40, 77);
    p.scale(0.78, 0.78);
    p.ellipse(0, -1, 18, 4);
    p.fill(kInk, 0.18);
    if (who == Member::Owner) {
        const Look l = ownerLook();
        Humanoid(p, l).draw(pose == 1   ? View::Side
                            : pose == 3 ? View::Front
                                        : View::Back,
                            Pose::Stand);
    } else if (who == Member::Wife) {
        const Look l = wifeLook();
        // Drawn before the figure, so her head covers the middle of the circle; the sparkles come
        // after it and stay in front.
        if (pose == 3) {
            // A summoning circle glows at her raised hands.
            p.ellipse(0, -64, 30, 10);
            p.stroke(kGold, 3);
            p.ellipse(0, -64, 22, 7);
            p.stroke(lighter(kGold, 0.5), 2);
        }
        Humanoid(p, l).draw(pose == 1 ? View::Front : View::Back,
                            pose == 3 ? Pose::Cast : Pose::Stand);
        if (pose == 3) {
            p.sparkle(-28, -78, 7, kGold);
            p.sparkle(30, -84, 6, kWhite);
        }
    } else {
        const bool awakened = pose >= 4;
        if (awakened) {
            // The glow fades to alpha 0 at radius 46, the radius of the filled circle, so no edge
            // shows. The context holds its own reference to the pattern until the source changes.
            cairo_pattern_t* glow = cairo_pattern_create_radial(0, -42, 6, 0, -42, 46);
            cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0.9);
            cairo_pattern_add_color_stop_rgba(glow, 1, kGold.r, kGold.g, kGold.b, 0);
            cairo_set_source(cr, glow);
            p.ellipse(0, -42, 46, 46);
            cairo_fill(cr);
            cairo_pattern_destroy(glow);
        }
        const Look l = sonLook(awakened);
        const View view = pose == 1 ? View::Front : View::Back;
        // Standing and stepping pictures alternate to make the walk: 2 and 3, then 4 and 5 once
        // awakened.
        const Pose step = (pose == 3 || pose == 5) ? Pose::Step : Pose::Stand;
        Humanoid(p, l).draw(view, step);
        if (awakened) {
            p.sparkle(-30, -70, 6, kWhite);
            p.sparkle(30, -40, 5, kGold);
        }
    }
    p.restore();
}
