// Path, fill-with-ink-outline and text helpers over one Cairo context, used by every artist.
#include "Painter.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <vector>

// Shape helpers add to the context's current path, and paint, fill or stroke then colours that
// path and consumes it. A shape left uncoloured stays in the path and is coloured together with
// the next one. Coordinates follow the current transform, while stroke widths are in device
// pixels. Text goes another way: a Pango layout is built, measured, passed to the proof check,
// drawn and released.
void Painter::circle(double cx, double cy, double r)
{
    // Without a new sub-path, cairo_arc would draw a line from the previous current point to the
    // start of the arc.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr_);
}

// Draws a unit circle under a scaled matrix. Cairo stores path points already transformed, so
// restoring the matrix leaves the ellipse in place. Both radii must be non-zero, as a zero scale
// puts the context into an error state.
void Painter::ellipse(double cx, double cy, double rx, double ry)
{
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr_);
    cairo_restore(cr_);
}

void Painter::roundRect(double x, double y, double w, double h, double r)
{
    // Keeps opposite corners from overlapping: a 20 x 10 box with r 8 gets r 5, so its short ends
    // become half circles.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr_);
    // Only the corners are drawn, starting at the top right; cairo_arc joins each to the last with
    // a straight line, which makes the sides.
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr_);
}

void Painter::poly(std::initializer_list<std::pair<double, double>> points, bool close)
{
    bool first = true;
    for (auto [x, y] : points) {
        if (first) {
            cairo_move_to(cr_, x, y);
            first = false;
        } else {
            cairo_line_to(cr_, x, y);
        }
    }
    // An open path still fills as if closed, but its stroke lacks the last edge.
    if (close)
        cairo_close_path(cr_);
}

void Painter::blob(std::initializer_list<std::pair<double, double>> points)
{
    std::vector<std::pair<double, double>> p(points);
    const size_t n = p.size();
    // Too few points add nothing, so a following paint acts on whatever path was there before.
    if (n < 3)
        return;
    cairo_move_to(cr_, p[0].first, p[0].second);
    for (size_t i = 0; i < n; ++i) {
        // Neighbours wrap round the ring; adding n first keeps the unsigned index from going below
        // zero, so with four points i = 0 gives 3.
        auto p0 = p[(i + n - 1) % n];
        auto p1 = p[i];
        auto p2 = p[(i + 1) % n];
        auto p3 = p[(i + 2) % n];
        // The tangent at p1 is half of p2 - p0 and a Bezier handle is a third of the tangent,
        // hence the 6. With p0 at x 0 and p2 at x 60, the handle lies 10 right of p1.
        cairo_curve_to(cr_, p1.first + (p2.first - p0.first) / 6,
                       p1.second + (p2.second - p0.second) / 6,
                       p2.first - (p3.first - p1.first) / 6,
                       p2.second - (p3.second - p1.second) / 6, p2.first, p2.second);
    }
    cairo_close_path(cr_);
}

void Painter::paint(Rgb fill, double alpha)
{
    cairo_set_source_rgba(cr_, fill.r, fill.g, fill.b, alpha);
    // The path must survive the fill, because stroke needs it for the outline.
    cairo_fill_preserve(cr_);
    stroke(palette::kInk, outline_, alpha);
}

void Painter::fill(Rgb fill, double alpha)
{
    cairo_set_source_rgba(cr_, fill.r, fill.g, fill.b, alpha);
    cairo_fill(cr_);
}

void Painter::stroke(Rgb colour, double px, double alpha)
{
    cairo_save(cr_);
    // The path is already in device space and does not move; only the pen loses the scale, so px
    // stays the same width at every zoom.
    cairo_identity_matrix(cr_);
    cairo_set_line_width(cr_, px);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr_, colour.r, colour.g, colour.b, alpha);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void Painter::line(double x0, double y0, double x1, double y1, Rgb colour, double px)
{
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    stroke(colour, px);
}

// Layers go from back to front. At size 10 the ink is 8 by 10 in radius, the iris 5 by 5.5 and set
// 2.5 lower, and the highlight sits up and to the left, over both.
void Painter::eye(double x, double y, double size, Rgb iris)
{
    ellipse(x, y, size * 0.8, size);
    fill(palette::kInk);
    ellipse(x, y + size * 0.25, size * 0.5, size * 0.55);
    fill(iris);
    circle(x - size * 0.25, y - size * 0.4, size * 0.32);
    fill(palette::kWhite);
}

void Painter::eyes(double cx, double cy, double gap, double size, Rgb iris)
{
    eye(cx - gap / 2, cy, size, iris);
    eye(cx + gap / 2, cy, size, iris);
}

// Mirroring by side makes the left eye a < and the right eye a >, both pointing outwards.
void Painter::hurtEyes(double cx, double cy, double gap, double size)
{
    for (int side : {-1, 1}) {
        const double x = cx + side * gap / 2;
        cairo_move_to(cr_, x - side * size, cy - size);
        cairo_line_to(cr_, x + side * size * 0.6, cy);
        cairo_line_to(cr_, x - side * size, cy + size);
        stroke(palette::kInk, std::max(2.0, outline_ * 0.9));
    }
}

void Painter::sparkle(double x, double y, double r, Rgb colour)
{
    // Both control points of each curve coincide near the centre, 1.5 away on each axis for r 10,
    // which pulls the sides inwards.
    cairo_move_to(cr_, x, y - r);
    cairo_curve_to(cr_, x + r * 0.15, y - r * 0.15, x + r * 0.15, y - r * 0.15, x + r, y);
    cairo_curve_to(cr_, x + r * 0.15, y + r * 0.15, x + r * 0.15, y + r * 0.15, x, y + r);
    cairo_curve_to(cr_, x - r * 0.15, y + r * 0.15, x - r * 0.15, y + r * 0.15, x - r, y);
    cairo_curve_to(cr_, x - r * 0.15, y - r * 0.15, x - r * 0.15, y - r * 0.15, x, y - r);
    cairo_close_path(cr_);
    fill(colour);
}

namespace {
// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* makeLayout(cairo_t* cr, const std::string& s, double width, const char* font,
                        Painter::Align align)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    // Breaks fall between words only, so one word wider than the box sticks out.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_alignment(layout, align == Painter::Align::Left     ? PANGO_ALIGN_LEFT
                                       : align == Painter::Align::Centre ? PANGO_ALIGN_CENTER
                                                                         : PANGO_ALIGN_RIGHT);
    pango_layout_set_text(layout, s.c_str(), -1);
    return layout;
}
}  // namespace

double Painter::text(const std::string& s, const textproof::Box& box, const char* font, Rgb colour,
                     Align align)
{
    PangoLayout* layout = makeLayout(cr_, s, box.w, font, align);
    int w = 0;
    int h = 0;
    // Measures the wrapped text, so h covers all its lines.
    pango_layout_get_pixel_size(layout, &w, &h);
    textproof::Proof::check(cr_, layout, box.x, box.y, box);
    cairo_save(cr_);
    cairo_move_to(cr_, box.x, box.y);
    cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b);
    pango_cairo_show_layout(cr_, layout);
    cairo_restore(cr_);
    g_object_unref(layout);
    return h;
}

double Painter::outlinedText(const std::string& s, const textproof::Box& box, const char* font,
                             Rgb colour, Rgb edge, double edgePx, Align align)
{
    // The outline belongs inside the box as much as the letters do.
    const double x = box.x + edgePx;
    const double y = box.y + edgePx;
    // Room for the edge is taken from both sides: a 100 wide box with edge 3 wraps at 94.
    PangoLayout* layout = makeLayout(cr_, s, box.w - 2 * edgePx, font, align);
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    textproof::Proof::check(cr_, layout, x, y, box, edgePx);
    cairo_save(cr_);
    cairo_move_to(cr_, x, y);
    pango_cairo_layout_path(cr_, layout);
    // The stroke is centred on the letter edges, so double width leaves edgePx outside; the
    // letters drawn next cover the inner half.
    stroke(edge, edgePx * 2);
    // Stroking consumed the path and its current point, so the position must be set again.
    cairo_move_to(cr_, x, y);
    cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b);
    pango_cairo_show_layout(cr_, layout);
    cairo_restore(cr_);
    g_object_unref(layout);
    return h + 2 * edgePx;
}
