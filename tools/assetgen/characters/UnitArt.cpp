// The adventurer sprite sheets: one 140 x 100 row per unit kind, nine frames, facing left.
#include "UnitArt.h"

#include <cmath>

using namespace palette;

namespace {
constexpr Rgb kSteel = hex(0xC9D3DC);
constexpr Rgb kBlond = hex(0xE9C85A);
constexpr Rgb kBlack = hex(0x3A302C);
constexpr Rgb kGrey = hex(0xB8B2AA);
constexpr Rgb kPink = hex(0xE98FB5);
constexpr Rgb kPurple = hex(0x7B56A8);
constexpr Rgb kRed = hex(0xC63B32);
constexpr Rgb kBrownHair = hex(0x8A5A2E);
constexpr Rgb kGinger = hex(0xD9793A);

// One colour drives the whole outfit: the robe takes it as given, legs and hat take darker shades
// and the staff a lighter one, while hair and trim are the same for each mage. Callers that want
// an exception change single fields on the returned Look.
Look mage(Rgb element)
{
    Look l;
    l.hair = kBrownHair;
    l.outfit = element;
    l.trim = kGold;
    l.legs = darker(element, 0.4);
    l.hat = Hat::Wizard;
    l.hatColour = darker(element, 0.15);
    l.weapon = Weapon::Staff;
    l.weaponColour = lighter(element, 0.3);
    l.dress = true;
    return l;
}

// Here the colour shows at full strength only on the trim and the bow, and a little darker on the
// outfit. Cap, legs and hair are fixed, so the archers of kinds 13 to 15 differ only in those
// three places.
Look archer(Rgb element)
{
    Look l;
    l.hair = kGinger;
    l.hairStyle = HairStyle::Ponytail;
    l.outfit = darker(element, 0.1);
    l.legs = kWoodDark;
    l.hat = Hat::Cap;
    l.hatColour = kGrass;
    l.trim = element;
    l.weapon = Weapon::Bow;
    l.weaponColour = element;
    return l;
}
}  // namespace

// Starts from a default Look and sets only what differs, so a field that a case leaves out keeps
// the default from the Look type. Cases that begin by assigning a whole Look must do so before any
// single field, because the assignment replaces everything set earlier.
Look UnitArt::look(int kind)
{
    Look l;
    switch (kind) {
        case 0:  // brave
            l.hair = kBrownHair;
            l.hairStyle = HairStyle::Spiky;
            l.outfit = kWater;
            l.hat = Hat::Headband;
            l.hatColour = kRoofRed;
            l.weapon = Weapon::Sword;
            l.weaponColour = kSteel;
            l.shield = true;
            l.shieldColour = kWater;
            l.cape = true;
            l.capeColour = kRoofRed;
            break;
        case 1:  // swordsman
            l.hair = kBlack;
            l.hairStyle = HairStyle::Ponytail;
            l.outfit = hex(0x3E8E8A);
            l.trim = kCream;
            l.legs = kNight;
            l.weapon = Weapon::Rapier;
            l.weaponColour = kSteel;
            l.cape = true;
            l.capeColour = hex(0x2E5E5C);
            break;
        case 2:  // warrior
            l.hair = kGinger;
            l.hairStyle = HairStyle::Short;
            l.beard = true;
            l.outfit = hex(0x9C6A3A);
            l.hat = Hat::HornHelm;
            l.hatColour = kStone;
            l.weapon = Weapon::Axe;
            l.weaponColour = kSteel;
            l.girth = 1.2;
            break;
        case 3:  // knight
            l.outfit = hex(0x5C6F8C);
            l.armour = true;
            l.hat = Hat::KnightHelm;
            l.hatColour = kSteel;
            l.weapon = Weapon::GreatSword;
            l.weaponColour = kSteel;
            l.legs = kStone;
            l.girth = 1.1;
            l.cape = true;
            l.capeColour = kNight;
            break;
        case 4:  // lancer
            l.hair = kBlond;
            l.outfit = hex(0x4F7F3A);
            l.trim = kWoodDark;
            l.hat = Hat::Helm;
            l.hatColour = kSteel;
            l.weapon = Weapon::Spear;
            l.weaponColour = kSteel;
            l.armour = true;
            break;
        case 5:  // inn guard
            l.hair = kBrownHair;
            l.outfit = kWoodLight;
            l.trim = kWoodDark;
            l.hat = Hat::Helm;
            l.hatColour = kGold;
            l.weapon = Weapon::Spear;
            l.weaponColour = kSteel;
            l.shield = true;
            l.shieldColour = kWoodLight;
            break;
        case 6:  // bard
            l.hair = kBlond;
            l.hairStyle = HairStyle::Short;
            l.outfit = hex(0xC2477E);
            l.trim = kGold;
            l.hat = Hat::Cap;
            l.hatColour = kPurple;
            // No weaponColour is set here, nor for the flowers and the tray below, so these keep
            // the default colour of Look.
            l.weapon = Weapon::Lute;
            l.cape = true;
            l.capeColour = kGold;
            break;
        case 7:  // witch
            // The mage look comes first and the lines below override it. What stays is the gold
            // trim, the dress, the wizard hat, the staff and the legs shaded from kCurse.
            l = mage(kCurse);
            l.hair = kBlack;
            l.hairStyle = HairStyle::Long;
            l.hatColour = kBlack;
            l.outfit = darker(kCurse, 0.25);
            l.weaponColour = hex(0xB77CE0);
            break;
        case 8:  // seer
            l.hair = kGrey;
            l.hairStyle = HairStyle::Long;
            l.outfit = kPurple;
            l.trim = kGold;
            l.dress = true;
            l.hat = Hat::Hood;
            l.hatColour = hex(0x5A3C80);
            l.weapon = Weapon::Crystal;
            l.weaponColour = hex(0xC9A3F0);
            break;
        case 9:
            l = mage(kFire);
            break;
        case 10:
            l = mage(kWater);
            break;
        case 11:
            l = mage(kWind);
            break;
        case 12:  // inn mage
            // Outfit and legs stay derived from kWoodLight; hat and staff get colours of their own
            // instead of the shades mage() would give them.
            l = mage(kWoodLight);
            l.hair = kBlond;
            l.hatColour = kWoodDark;
            l.weaponColour = kGold;
            break;
        case 13:
            l = archer(kFire);
            break;
        case 14:
            l = archer(kWater);
            break;
        case 15:
            l = archer(kWind);
            break;
        case 16:  // priest
            l.hair = kBlond;
            l.hairStyle = HairStyle::Long;
            l.outfit = kCream;
            l.trim = kGold;
            l.dress = true;
            l.hat = Hat::Veil;
            l.hatColour = kWater;
            l.weapon = Weapon::Staff;
            l.weaponColour = kGold;
            break;
        case 17:  // flower girl
            l.hair = kGinger;
            l.hairStyle = HairStyle::Bun;
            l.outfit = kPink;
            l.trim = kCream;
            l.dress = true;
            l.apron = true;
            l.weapon = Weapon::Flowers;
            break;
        case 18:  // traveller
            l.hair = kBrownHair;
            l.outfit = hex(0x8C7A56);
            l.trim = kWoodDark;
            l.hat = Hat::Hood;
            l.hatColour = hex(0x6E5A3C);
            l.weapon = Weapon::Pack;
            l.weaponColour = kWoodLight;
            l.cape = true;
            l.capeColour = hex(0x6E5A3C);
            break;
        case 19:  // merchant
            l.hair = kBlack;
            l.moustache = true;
            l.outfit = hex(0x3F7E4E);
            l.trim = kGold;
            l.hat = Hat::Bandana;
            l.hatColour = kGold;
            l.weapon = Weapon::Pack;
            l.weaponColour = kRoofRed;
            l.girth = 1.25;
            break;
        // drawFrame() returns before it draws a figure for this kind, but drawFigure() makes no
        // such exception and would draw this one-coloured look.
        case 20:  // empty member, never shown
            l.skin = kParchmentShade;
            l.hair = kParchmentShade;
            l.outfit = kParchmentShade;
            l.trim = kParchmentShade;
            l.legs = kParchmentShade;
            break;
        case 21:  // princess
            l.hair = kBlond;
            l.hairStyle = HairStyle::Long;
            l.outfit = kPink;
            l.trim = kGold;
            l.dress = true;
            l.hat = Hat::Tiara;
            l.weapon = Weapon::Rapier;
            l.weaponColour = kSteel;
            l.cape = true;
            l.capeColour = kWhite;
            break;
        case 22:  // big brave
            // Calls this function again for kind 0, which goes one level deep because case 0 sets
            // its fields directly. The hair, the shield and cape flags and the red hatColour are
            // inherited, so a change to kind 0 also changes this kind unless the field is set
            // again below.
            l = look(0);
            l.outfit = hex(0x1F5FA8);
            l.armour = true;
            l.hat = Hat::Crown;
            l.weapon = Weapon::GreatSword;
            l.weaponColour = hex(0xFFE9A0);
            l.shieldColour = kGold;
            l.capeColour = kGold;
            l.scale = 1.08;
            break;
        case 23:  // gladiator
            l.skin = hex(0xD9A27A);
            l.hair = kBlack;
            l.outfit = kRoofRed;
            l.trim = kGold;
            l.hat = Hat::Laurel;
            l.weapon = Weapon::Gladius;
            l.weaponColour = kSteel;
            l.shield = true;
            l.shieldColour = kRed;
            l.girth = 1.25;
            l.armour = true;
            break;
        case 24:  // sage
            // Keeps the trim, dress, hat shape, staff and legs of mage(kIce) and replaces the
            // other colours.
            l = mage(kIce);
            l.hair = kWhite;
            l.hairStyle = HairStyle::Bald;
            l.beard = true;
            l.outfit = hex(0x3F8FB0);
            l.hatColour = hex(0x2F6F8F);
            l.weaponColour = kIce;
            break;
        case 25:  // butler
            l.hair = kGrey;
            l.moustache = true;
            l.outfit = kBlack;
            l.trim = kWhite;
            l.legs = kBlack;
            l.weapon = Weapon::Tray;
            break;
        // An unknown kind is no error: it yields the plain default Look.
        default:
            break;
    }
    return l;
}

// Works on the caller's own context, so the save and restore around the drawing keep the shift and
// scale from reaching whatever the caller draws next.
void UnitArt::drawFigure(cairo_t* cr, int kind, View view, Pose pose, double x, double y,
                         double scale)
{
    Painter p(cr);
    p.save();
    // Shifting before scaling keeps x and y in the caller's units. With (100, 200) and scale 2,
    // the figure's origin lands on (100, 200) and its point (10, -45) on (120, 110); in the other
    // order the position would be doubled too.
    p.translate(x, y);
    p.scale(scale, scale);
    const Look l = look(kind);
    Humanoid(p, l).draw(view, pose);
    p.restore();
}

// Paints in cell coordinates and does not clip, so sheet() has to set both the origin and the clip
// of the cell before each call.
void UnitArt::drawFrame(cairo_t* cr, int kind, int frame)
{
    Painter p(cr);
    const Look l = look(kind);
    Humanoid h(p, l);
    p.save();
    // Puts the figure's origin at its feet, with y going up as negative numbers. In the 140 x 100
    // cell this leaves 90 units on the left, the side the figures face, 50 on the right and 5
    // below the feet.
    p.translate(90, 95);
    if (kind == 20) {
        // The empty member is never shown; a faint outline keeps the row honest.
        p.ellipse(0, -3, 16, 4);
        p.fill(kInk, 0.15);
        // This path skips the restore at the end, so it has to undo the save itself. Otherwise the
        // cairo_restore in sheet() would undo the wrong save and the next cell would inherit this
        // cell's clip and shift.
        p.restore();
        return;
    }
    // The shadow goes down before the figure so that the feet cover it.
    p.ellipse(0, -1, 18, 4);
    p.fill(kInk, 0.18);
    switch (frame) {
        case 0:
            h.draw(View::Side, Pose::Step);
            break;
        case 1:
            h.draw(View::Side, Pose::Stand);
            break;
        case 2:
            h.draw(View::Side, Pose::Attack);
            break;
        case 3:
            h.draw(View::Front, Pose::Stand);
            break;
        case 4:
            h.draw(View::Front, Pose::Step);
            break;
        case 5:
            h.draw(View::Back, Pose::Stand);
            break;
        case 6:
            h.draw(View::Back, Pose::Step);
            break;
        case 7:
            h.draw(View::Front, Pose::Cast);
            break;
        case 8: {
            // Powered up: a golden halo around the side stand and sparkles.
            cairo_pattern_t* glow = cairo_pattern_create_radial(0, -45, 8, 0, -45, 48);
            cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.55, 0.85);
            cairo_pattern_add_color_stop_rgba(glow, 0.6, kGold.r, kGold.g, kGold.b, 0.45);
            cairo_pattern_add_color_stop_rgba(glow, 1, kGold.r, kGold.g, kGold.b, 0);
            cairo_set_source(cr, glow);
            // The ellipse only adds a path; the fill must come from cairo itself to use the
            // gradient set as source.
            p.ellipse(0, -45, 48, 46);
            cairo_fill(cr);
            // The context holds its own reference to the pattern, so this drops only the one made
            // here.
            cairo_pattern_destroy(glow);
            // Drawn after the glow and before the sparkles, which puts the figure in front of the
            // one and behind the others.
            h.draw(View::Side, Pose::Stand);
            p.sparkle(-30, -70, 8, kGold);
            p.sparkle(28, -82, 6, kWhite);
            p.sparkle(32, -30, 7, kGold);
            p.sparkle(-34, -22, 5, kWhite);
            break;
        }
        // Any other frame number leaves just the shadow in the cell.
        default:
            break;
    }
    p.restore();
}

// Row r shows kind firstKind + r: sheet(21, 5) gives a 1260 x 500 picture from the princess in row
// 0 to the butler in row 4. The caller owns the returned surface and must destroy it.
cairo_surface_t* UnitArt::sheet(int firstKind, int rows)
{
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCellW * kFrames, kCellH * rows);
    cairo_t* cr = cairo_create(s);
    for (int r = 0; r < rows; ++r) {
        for (int f = 0; f < kFrames; ++f) {
            cairo_save(cr);
            // The clip is set in sheet coordinates, before the origin moves to the cell. It stops
            // a long weapon or a glow from spilling into the neighbouring frame. A cairo clip can
            // only shrink, so each cell needs the save and restore to get a fresh one.
            cairo_rectangle(cr, f * kCellW, r * kCellH, kCellW, kCellH);
            cairo_clip(cr);
            cairo_translate(cr, f * kCellW, r * kCellH);
            drawFrame(cr, firstKind + r, f);
            cairo_restore(cr);
        }
    }
    // Only the context goes; the surface has its own reference and lives on for the caller.
    cairo_destroy(cr);
    return s;
}
