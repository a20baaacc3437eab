// The shared colour palette of the game's pictures and the small colour arithmetic the artists use.
#pragma once

#include <cstdint>

// Colours are held as red, green and blue fractions from 0 to 1, the form Cairo takes. Constants
// are built from 0xRRGGBB numbers at compile time, and tints are blended from them channel by
// channel.
struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

constexpr Rgb hex(uint32_t v)
{
    // Each byte is divided by 255, so 0xE8 becomes 232 / 255, about 0.91; bits above the lowest 24
    // are ignored.
    return Rgb{((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// Moves from a at t 0 to b at t 1. t is not clamped, so values outside that range can leave 0 to
// 1.
constexpr Rgb mix(Rgb a, Rgb b, double t)
{
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr Rgb lighter(Rgb c, double t)
{
    return mix(c, Rgb{1, 1, 1}, t);
}
// A t of 0.25 keeps three quarters of each channel.
constexpr Rgb darker(Rgb c, double t)
{
    return mix(c, Rgb{0, 0, 0}, t);
}

namespace palette {
constexpr Rgb kInk = hex(0x2B1D14);
constexpr Rgb kParchment = hex(0xF3E3C3);
constexpr Rgb kParchmentShade = hex(0xD9C29A);
constexpr Rgb kWoodLight = hex(0xC98B4F);
constexpr Rgb kWoodDark = hex(0x7A4A26);
constexpr Rgb kRoofRed = hex(0xB0413E);
constexpr Rgb kGold = hex(0xE8B83A);
constexpr Rgb kGoldDark = hex(0xA67C1B);
constexpr Rgb kCream = hex(0xFFF6E0);
constexpr Rgb kGrass = hex(0x6FA84A);
constexpr Rgb kStone = hex(0x8F8A82);
constexpr Rgb kNight = hex(0x23304F);
constexpr Rgb kFire = hex(0xE2522B);
constexpr Rgb kWater = hex(0x2F7FD0);
constexpr Rgb kWind = hex(0x4DB870);
constexpr Rgb kNeutral = hex(0x9A8F88);
constexpr Rgb kWhite = hex(0xFFFFFF);
constexpr Rgb kSkin = hex(0xF6CFA8);
constexpr Rgb kBlush = hex(0xF08C7A);
constexpr Rgb kIce = hex(0x9FE3F2);
constexpr Rgb kCurse = hex(0x8A4FB8);
constexpr Rgb kChaos = hex(0x4B2A6B);

// Attribute 0 fire, 1 water, 2 wind, 3 neutral.
constexpr Rgb attribute(int a)
{
    switch (a) {
        case 0:
            return kFire;
        case 1:
            return kWater;
        case 2:
            return kWind;
        // Takes 3 and also every number outside 0 to 2, negatives included.
        default:
            return kNeutral;
    }
}
}  // namespace palette
