// The chibi figure every adventurer and the innkeeper's family are drawn from: one look, any view.
#pragma once

#include "Painter.h"

enum class Hat {
    None,
    Headband,
    HornHelm,
    Helm,
    KnightHelm,
    Wizard,
    Hood,
    Crown,
    Tiara,
    Bandana,
    Cap,
    Laurel,
    Veil,
    Kerchief
};
enum class Weapon {
    None,
    Sword,
    GreatSword,
    Axe,
    Spear,
    Staff,
    Bow,
    Lute,
    Crystal,
    Flowers,
    Pack,
    Tray,
    Rapier,
    Gladius,
    Ladle
};
enum class HairStyle { Short, Spiky, Long, Bun, Bald, Ponytail };

struct Look {
    Rgb skin = palette::kSkin;
    Rgb hair = palette::kWoodDark;
    HairStyle hairStyle = HairStyle::Short;
    Rgb outfit = palette::kRoofRed;
    Rgb trim = palette::kGold;
    Rgb legs = palette::kWoodDark;
    Hat hat = Hat::None;
    Rgb hatColour = palette::kStone;
    Weapon weapon = Weapon::None;
    Rgb weaponColour = palette::kStone;  // blade, staff orb or bag colour
    bool shield = false;
    Rgb shieldColour = palette::kWater;
    bool cape = false;
    Rgb capeColour = palette::kRoofRed;
    bool beard = false;
    bool moustache = false;
    bool dress = false;
    bool apron = false;
    bool armour = false;  // metal plates over the tunic
    double scale = 1.0;
    double girth = 1.0;  // body width factor
};

enum class View { Side, Front, Back };
enum class Pose { Stand, Step, Attack, Cast };

class Humanoid {
public:
    Humanoid(Painter& p, const Look& look) : p_(p), look_(look) {}

    // Draws the figure with its feet centred on the current origin, up being negative y.
    // Side views face left.
    void draw(View view, Pose pose);

private:
    void drawSide(Pose pose);
    void drawFront(Pose pose);
    void drawBack(Pose pose);
    void legs(double xa, double xb, double liftA, double liftB, bool side);
    void torso(double bob);
    void head(View view, double bob);
    void hair(View view, double hy);
    void hat(View view, double hy);
    void face(View view, double hy);
    void arm(double sx, double sy, double hx, double hy);
    void hand(double x, double y);
    // Weapon held in a hand at (x, y); angle in radians, 0 pointing up, negative leaning left.
    void weapon(double x, double y, double angle, bool striking);
    void shield(double x, double y, bool back);
    void capeBack(double bob);

    Painter& p_;
    const Look& look_;
};
