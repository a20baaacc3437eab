// Drawing helpers over Cairo and Pango in picture pixels, origin at the top left.
#include "Painter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/TextProof.h"

// Turns shape and text requests into Cairo calls on the single drawing context a painter holds.
// The shape helpers mostly build a path, fill it while keeping it, then either stroke it or drop
// it, so that no path leaks into the next shape. Buttons, panels, ribbons and coins are stacked
// from those helpers, painted back to front. Colour and line width stay changed on the context
// after a call, which is why the shapes set their own. Text is the one helper that measures first,
// shrinking its font before it paints.
Rgba Rgba::shade(double t) const
{
    // A positive t moves each channel that fraction of the way to 1: 0.5 with t 0.2 becomes 0.6.
    // Alpha is kept.
    if (t >= 0.0) {
        return {r + (1.0 - r) * t, g + (1.0 - g) * t, b + (1.0 - b) * t, a};
    }
    // Here t is negative, so 1 + t is the share that remains: -0.3 keeps 70 % of each channel and
    // -1 gives black. Nothing clamps t, so callers stay within -1 to 1.
    return {r * (1.0 + t), g * (1.0 + t), b * (1.0 + t), a};
}

void Painter::setColor(const Rgba& c) const
{
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
}

void Painter::roundRectPath(double x, double y, double w, double h, double r) const
{
    // A radius over half the shorter side would make the corner arcs overlap. A 100 by 20 box
    // asking for 12 gets 10 and becomes a pill.
    r = std::min({r, w / 2.0, h / 2.0});
    cairo_new_sub_path(cr_);
    // Cairo joins the start of each arc to the end of the one before with a straight line, so the
    // four corners, taken clockwise from the top right, also draw the sides.
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2.0, 0.0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0.0, M_PI / 2.0);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2.0, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr_);
}

void Painter::fillRect(double x, double y, double w, double h, const Rgba& fill) const
{
    cairo_rectangle(cr_, x, y, w, h);
    setColor(fill);
    cairo_fill(cr_);
}

void Painter::box(double x, double y, double w, double h, double r, const Rgba& fill,
                  const Rgba& stroke, double lineWidth) const
{
    // Keep the stroke inside the given rectangle so pictures never clip their own rim.
    double inset = lineWidth / 2.0;
    // With a 3 px rim, a box 100 wide gets a path 97 wide that starts 1.5 px in, so the outer edge
    // of the stroke lands exactly on the rectangle.
    roundRectPath(x + inset, y + inset, w - lineWidth, h - lineWidth, r);
    setColor(fill);
    cairo_fill_preserve(cr_);
    if (lineWidth > 0.0) {
        setColor(stroke);
        cairo_set_line_width(cr_, lineWidth);
        cairo_stroke(cr_);
    } else {
        // The fill kept the path for a stroke that is not coming; left in place, it would be
        // painted again with the next rectangle.
        cairo_new_path(cr_);
    }
}

void Painter::circle(double cx, double cy, double r, const Rgba& fill, const Rgba& stroke,
                     double lineWidth) const
{
    ellipse(cx, cy, r, r, fill, stroke, lineWidth);
}

void Painter::ellipse(double cx, double cy, double rx, double ry, const Rgba& fill,
                      const Rgba& stroke, double lineWidth) const
{
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    // Both radii must be non-zero, because a zero scale cannot be inverted and puts the Cairo
    // context into an error state.
    cairo_scale(cr_, rx, ry);
    cairo_new_path(cr_);
    cairo_arc(cr_, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
    // The scale is undone before stroking, or the rim would be stretched by the radii. The path
    // survives, since Cairo does not keep it in the saved state.
    cairo_restore(cr_);
    setColor(fill);
    cairo_fill_preserve(cr_);
    if (lineWidth > 0.0) {
        setColor(stroke);
        cairo_set_line_width(cr_, lineWidth);
        cairo_stroke(cr_);
    } else {
        cairo_new_path(cr_);
    }
}

void Painter::polygon(const std::vector<std::pair<double, double>>& points, const Rgba& fill,
                      const Rgba& stroke, double lineWidth) const
{
    if (points.empty()) {
        return;
    }
    cairo_new_path(cr_);
    cairo_move_to(cr_, points[0].first, points[0].second);
    for (size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(cr_, points[i].first, points[i].second);
    }
    cairo_close_path(cr_);
    setColor(fill);
    cairo_fill_preserve(cr_);
    if (lineWidth > 0.0) {
        setColor(stroke);
        cairo_set_line_width(cr_, lineWidth);
        // Round joins keep sharp corners, such as the tips of a star, from growing long spikes.
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr_);
    } else {
        cairo_new_path(cr_);
    }
}

void Painter::line(double x1, double y1, double x2, double y2, const Rgba& color,
                   double lineWidth) const
{
    cairo_new_path(cr_);
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    setColor(color);
    cairo_set_line_width(cr_, lineWidth);
    // Round caps reach half the line width past both end points, so a 4 px line is 4 px longer
    // than its coordinates say.
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

void Painter::verticalGradient(double x, double y, double w, double h, const Rgba& top,
                               const Rgba& bottom) const
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0.0, y, 0.0, y + h);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_set_source(cr_, pattern);
    cairo_fill(cr_);
    // The context holds its own reference to the pattern, so only the one from its creation is
    // given up here.
    cairo_pattern_destroy(pattern);
}

double Painter::text(const std::string& markup, double x, double y, double w, double h,
                     const TextStyle& style) const
{
    PangoLayout* layout = pango_cairo_create_layout(cr_);
    // Texts are markup; a malformed one is shown as plain text rather than dropped.
    if (pango_parse_markup(markup.c_str(), -1, 0, nullptr, nullptr, nullptr, nullptr)) {
        pango_layout_set_markup(layout, markup.c_str(), -1);
    } else {
        std::fprintf(stderr, "[assetgen] bad text markup, drawn plain: %s\n", markup.c_str());
        pango_layout_set_text(layout, markup.c_str(), -1);
    }
    pango_layout_set_width(layout, static_cast<int>(w * PANGO_SCALE));
    // Lines break only between words, so one long word can stick out of the width; a smaller font
    // is the only thing that brings it back in.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    switch (style.align) {
        case Align::Left:
            pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
            break;
        case Align::Center:
            pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
            break;
        case Align::Right:
            pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
            break;
    }
    // Smaller and smaller until the text fits whole words and whole figures into its box; what
    // still does not fit at the smallest size is left for the picture's proof to refuse.
    double size = style.size;
    // At most one try per pixel of size: 22 with a minimum of 18 tries 22, 21, 20, 19 and 18. A
    // style that starts at or below its minimum is laid out once, at its own size.
    for (;;) {
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, style.serif ? "DejaVu Serif" : "DejaVu Sans");
        pango_font_description_set_weight(font,
                                          style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        // The layout keeps a copy of the description, so this one is freed in each round.
        pango_font_description_free(font);
        if (size <= style.minSize || textproof::layoutFaults(layout, w, h).empty()) {
            break;
        }
        // The clamp makes the last step land on the minimum: 18.5 goes to 18, not 17.5.
        size = std::max(style.minSize, size - 1.0);
    }
    int textWidth = 0;
    int textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
    // Text 26 px high in a box of 40 starts 7 px down. Text higher than the box starts at its top
    // edge and runs over the bottom only.
    double top = y + std::max(0.0, (h - textHeight) / 2.0);
    textproof::Proof::check(cr_, layout, x, top, {x, y, w, h}, style.outline);
    cairo_move_to(cr_, x, top);
    pango_cairo_update_layout(cr_, layout);
    if (style.outline > 0.0) {
        pango_cairo_layout_path(cr_, layout);
        setColor(style.outlineColor);
        // The stroke is centred on the glyph edge and the fill later covers its inner half, so
        // double the width leaves the wanted rim outside.
        cairo_set_line_width(cr_, style.outline * 2.0);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr_);
        // Stroking cleared the path and with it the current point, so the position is set again
        // for the fill.
        cairo_move_to(cr_, x, top);
    }
    setColor(style.color);
    pango_cairo_show_layout(cr_, layout);
    g_object_unref(layout);
    return textHeight;
}

void Painter::button(double x, double y, double w, double h, const std::string& label, double size,
                     const Rgba& face) const
{
    // A darker lip under the face reads as a raised, pressable button.
    box(x, y + 3.0, w, h - 3.0, 12.0, palette::kButtonBorder, palette::kInk, 0.0);
    box(x, y, w, h - 4.0, 12.0, face, palette::kButtonBorder, 3.0);
    cairo_save(cr_);
    roundRectPath(x + 6.0, y + 5.0, w - 12.0, (h - 4.0) * 0.38, 8.0);
    setColor(face.shade(0.35).withAlpha(0.8));
    cairo_fill(cr_);
    cairo_restore(cr_);
    TextStyle style;
    style.size = size;
    style.bold = true;
    // The label is centred on the face, not on the whole button: both centres lie 2 px above the
    // middle of h. It is read as markup.
    text(label, x + 6.0, y + 2.0, w - 12.0, h - 8.0, style);
}

void Painter::panel(double x, double y, double w, double h) const
{
    // Three nested boxes: wood for the outer 7 px, a shaded band of 3 px, then parchment from 10
    // px inwards.
    box(x, y, w, h, 18.0, palette::kWoodDark, palette::kInk, 3.0);
    box(x + 7.0, y + 7.0, w - 14.0, h - 14.0, 12.0, palette::kParchmentShade, palette::kInk, 0.0);
    box(x + 10.0, y + 10.0, w - 20.0, h - 20.0, 10.0, palette::kParchment, palette::kInk, 0.0);
    // Corner studs make the frame read as wood and metal rather than a flat box.
    for (auto [cx, cy] :
         {std::pair{x + 14.0, y + 14.0}, std::pair{x + w - 14.0, y + 14.0},
          std::pair{x + 14.0, y + h - 14.0}, std::pair{x + w - 14.0, y + h - 14.0}}) {
        circle(cx, cy, 4.0, palette::kGold, palette::kGoldDark, 1.5);
    }
}

void Painter::ribbon(double x, double y, double w, double h, const std::string& title,
                     double size) const
{
    // The tails go first so that the bar covers their inner ends. They reach 10 px past both sides
    // and 6 px below, so the caller has to leave that room around the rectangle.
    polygon({{x - 10.0, y + 6.0},
             {x + 12.0, y + 6.0},
             {x + 12.0, y + h + 6.0},
             {x - 10.0, y + h + 6.0},
             {x + 2.0, y + h / 2.0 + 6.0}},
            palette::kRoof.shade(-0.3));
    polygon({{x + w + 10.0, y + 6.0},
             {x + w - 12.0, y + 6.0},
             {x + w - 12.0, y + h + 6.0},
             {x + w + 10.0, y + h + 6.0},
             {x + w - 2.0, y + h / 2.0 + 6.0}},
            palette::kRoof.shade(-0.3));
    box(x, y, w, h, 8.0, palette::kRoof, palette::kInk, 3.0);
    TextStyle style;
    style.size = size;
    style.bold = true;
    style.color = palette::kCream;
    style.outline = 2.0;
    text(title, x + 8.0, y, w - 16.0, h, style);
}

void Painter::star(double cx, double cy, double r, const Rgba& fill, double lineWidth) const
{
    std::vector<std::pair<double, double>> points;
    // Ten corners, 36 degrees apart from the top, alternate between the full radius and 0.45 of
    // it, which gives five points.
    for (int i = 0; i < 10; ++i) {
        double radius = (i % 2 == 0) ? r : r * 0.45;
        double angle = -M_PI / 2.0 + i * M_PI / 5.0;
        points.emplace_back(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    polygon(points, fill, palette::kInk, lineWidth);
}

void Painter::coin(double cx, double cy, double r) const
{
    circle(cx, cy, r, palette::kGold, palette::kInk, 2.0);
    circle(cx, cy, r * 0.68, palette::kGold.shade(0.2), palette::kGoldDark, 1.5);
    TextStyle style;
    style.size = r * 1.1;
    style.minSize = 6.0;
    style.bold = true;
    style.color = palette::kGoldDark;
    // Named so that it lives until the function returns; an unnamed temporary would be gone before
    // the letter is drawn.
    const textproof::Unchecked mark(cr_);
    text("G", cx - r, cy - r, 2.0 * r, 2.0 * r, style);
}

void Painter::closeMark(double cx, double cy, double r) const
{
    circle(cx, cy, r, palette::kRoof, palette::kInk, 2.5);
    double d = r * 0.45;
    line(cx - d, cy - d, cx + d, cy + d, palette::kCream, 4.0);
    line(cx - d, cy + d, cx + d, cy - d, palette::kCream, 4.0);
}

void Painter::sparkle(double cx, double cy, double r, const Rgba& color) const
{
    // Four tips at r alternate with four waist points at a quarter of it: r 16 puts the waist 4 px
    // from the centre on both axes.
    polygon({{cx, cy - r},
             {cx + r * 0.25, cy - r * 0.25},
             {cx + r, cy},
             {cx + r * 0.25, cy + r * 0.25},
             {cx, cy + r},
             {cx - r * 0.25, cy + r * 0.25},
             {cx - r, cy},
             {cx - r * 0.25, cy - r * 0.25}},
            color, color, 0.0);
}
