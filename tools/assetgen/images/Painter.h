// Drawing helpers over Cairo and Pango in picture pixels, origin at the top left.
#pragma once

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

struct Rgba {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    static Rgba hex(unsigned rgb, double alpha = 1.0)
    {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                alpha};
    }
    Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Mixes towards white (t > 0) or black (t < 0); flat shading uses one step each way.
    Rgba shade(double t) const;
};

// The shared palette of the whole game, so pictures, characters and windows match.
namespace palette {
inline const Rgba kInk = Rgba::hex(0x2B1D14);
inline const Rgba kParchment = Rgba::hex(0xF3E3C3);
inline const Rgba kParchmentShade = Rgba::hex(0xD9C29A);
inline const Rgba kWoodLight = Rgba::hex(0xC98B4F);
inline const Rgba kWoodDark = Rgba::hex(0x7A4A26);
inline const Rgba kRoof = Rgba::hex(0xB0413E);
inline const Rgba kGold = Rgba::hex(0xE8B83A);
inline const Rgba kGoldDark = Rgba::hex(0xA67C1B);
inline const Rgba kCream = Rgba::hex(0xFFF6E0);
inline const Rgba kGrass = Rgba::hex(0x6FA84A);
inline const Rgba kStone = Rgba::hex(0x8F8A82);
inline const Rgba kNight = Rgba::hex(0x23304F);
inline const Rgba kDaySky = Rgba::hex(0x8EC9EE);  // the top of the day sky over the inn
inline const Rgba kFire = Rgba::hex(0xE2522B);
inline const Rgba kWater = Rgba::hex(0x2F7FD0);
inline const Rgba kWind = Rgba::hex(0x4DB870);
inline const Rgba kNeutral = Rgba::hex(0x9A8F88);
inline const Rgba kButton = Rgba::hex(0xE9C46A);
inline const Rgba kButtonBorder = Rgba::hex(0x7A4A26);
inline const Rgba kClear = Rgba{0.0, 0.0, 0.0, 0.0};
}  // namespace palette

enum class Align { Left, Center, Right };

struct TextStyle {
    double size = 22.0;  // pixels
    bool bold = false;
    Rgba color = palette::kInk;
    Align align = Align::Center;
    bool serif = false;
    double outline = 0.0;  // width of a contrasting rim, 0 for none
    Rgba outlineColor = palette::kInk;
    double minSize = 18.0;  // text shrinks to fit its box, never below this
};

class Painter {
public:
    Painter(cairo_t* cr, int width, int height) : cr_(cr), width_(width), height_(height) {}

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void setColor(const Rgba& c) const;
    void roundRectPath(double x, double y, double w, double h, double r) const;
    void fillRect(double x, double y, double w, double h, const Rgba& fill) const;
    void box(double x, double y, double w, double h, double r, const Rgba& fill,
             const Rgba& stroke = palette::kInk, double lineWidth = 3.0) const;
    void circle(double cx, double cy, double r, const Rgba& fill,
                const Rgba& stroke = palette::kInk, double lineWidth = 2.5) const;
    void ellipse(double cx, double cy, double rx, double ry, const Rgba& fill,
                 const Rgba& stroke = palette::kInk, double lineWidth = 2.5) const;
    void polygon(const std::vector<std::pair<double, double>>& points, const Rgba& fill,
                 const Rgba& stroke = palette::kInk, double lineWidth = 2.5) const;
    void line(double x1, double y1, double x2, double y2, const Rgba& color,
              double lineWidth = 2.5) const;
    void verticalGradient(double x, double y, double w, double h, const Rgba& top,
                          const Rgba& bottom) const;

    // Lays the text out wrapped to the box width, centred vertically in the box; shrinks the
    // font (down to the style's smallest) until whole words and figures fit the box. The
    // picture's proof checks the result. Returns the height the text took.
    double text(const std::string& markup, double x, double y, double w, double h,
                const TextStyle& style) const;

    // The standard button: gold face, wood border, rounded 12 px, bold ink label.
    void button(double x, double y, double w, double h, const std::string& label,
                double size = 26.0, const Rgba& face = palette::kButton) const;
    // The standard window: parchment inside a wooden rim.
    void panel(double x, double y, double w, double h) const;
    // A title ribbon across the top of a window.
    void ribbon(double x, double y, double w, double h, const std::string& title,
                double size = 26.0) const;
    void star(double cx, double cy, double r, const Rgba& fill, double lineWidth = 2.0) const;
    void coin(double cx, double cy, double r) const;
    void closeMark(double cx, double cy, double r) const;
    void sparkle(double cx, double cy, double r, const Rgba& color) const;

private:
    cairo_t* cr_;
    int width_;
    int height_;
};
