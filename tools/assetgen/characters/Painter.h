// Path, fill-with-ink-outline and text helpers over one Cairo context, used by every artist.
#pragma once

#include <cairo.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "Palette.h"
#include "common/TextProof.h"

class Painter {
public:
    explicit Painter(cairo_t* cr) : cr_(cr) {}

    cairo_t* cr() const { return cr_; }

    // Outline width in device pixels, whatever the current scale.
    void setOutline(double px) { outline_ = px; }
    double outline() const { return outline_; }

    void save() { cairo_save(cr_); }
    void restore() { cairo_restore(cr_); }
    void translate(double x, double y) { cairo_translate(cr_, x, y); }
    void scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }
    void rotate(double radians) { cairo_rotate(cr_, radians); }

    void circle(double cx, double cy, double r);
    void ellipse(double cx, double cy, double rx, double ry);
    void roundRect(double x, double y, double w, double h, double r);
    void poly(std::initializer_list<std::pair<double, double>> points, bool close = true);
    // A closed smooth blob through the points (Catmull-Rom turned into Bezier curves).
    void blob(std::initializer_list<std::pair<double, double>> points);

    // Fills the current path and outlines it in ink; consumes the path.
    void paint(Rgb fill, double alpha = 1.0);
    // Fills without an outline; consumes the path.
    void fill(Rgb fill, double alpha = 1.0);
    // Strokes the current path in a colour at a device-pixel width; consumes the path.
    void stroke(Rgb colour, double px, double alpha = 1.0);
    void line(double x0, double y0, double x1, double y1, Rgb colour, double px);

    // Two shining eyes looking at the viewer, centred at (cx, cy), gap apart.
    void eyes(double cx, double cy, double gap, double size, Rgb iris);
    void eye(double x, double y, double size, Rgb iris);
    void hurtEyes(double cx, double cy, double gap, double size);
    // A sparkle star of four points.
    void sparkle(double x, double y, double r, Rgb colour);

    enum class Align { Left, Centre, Right };
    // Draws text from the top of the box, wrapped to its width; returns the height used. The text
    // must keep inside the box (the picture's proof checks it). font is a Pango description such
    // as "DejaVu Sans Bold 20px".
    double text(const std::string& s, const textproof::Box& box, const char* font, Rgb colour,
                Align align = Align::Left);
    // Text with a soft outline of another colour, for labels over busy pictures.
    double outlinedText(const std::string& s, const textproof::Box& box, const char* font,
                        Rgb colour, Rgb edge, double edgePx, Align align = Align::Left);

private:
    cairo_t* cr_;
    double outline_ = 2.5;
};
