// The proof every text of a picture passes before the picture is written.
#include "common/TextProof.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace textproof {

namespace {

// Half a pixel of slack: Pango rounds its pixel extents outwards.
constexpr double kSlack = 0.5;
// Glyphs may put ink a pixel before the pen or past the advance (side bearings, hinting).
constexpr double kBearing = 1.0;

// Cairo tells user data apart by the address of the key, so the content of this variable does not
// matter, but watch(), check() and Unchecked must all use this same one.
cairo_user_data_key_t kProofKey;

// No-break spaces do not count: Pango never wraps at them, so what they join is one word here.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// Words that join two figures into one ("30 → 60", "9 + 9").
bool isJoiner(std::string_view word)
{
    constexpr std::array<std::string_view, 9> kJoiners = {"\u2192", "\u00d7", "+", "=", "-",
                                                          "\u2013", "\u2212", "/", "~"};
    return std::find(kJoiners.begin(), kJoiners.end(), word) != kJoiners.end();
}

// Abbreviations that belong to the figure before them ("7 s", "1000 G") or after them
// ("No. 3", "Lv 2").
bool isUnitAfter(std::string_view word)
{
    // Strips closing punctuation first, so that "s)," still counts as the unit "s". A word of
    // nothing but punctuation ends up empty and matches no unit.
    while (!word.empty() &&
           std::string_view(".,;:!?)").find(word.back()) != std::string_view::npos) {
        word.remove_suffix(1);
    }
    return word == "s" || word == "G" || word == "%";
}
bool isUnitBefore(std::string_view word)
{
    return word == "No." || word == "Lv" || word == "Lv." || word == "#";
}

// One digit anywhere is enough, so "x2" and "(30" count as figures too.
bool isNumeric(std::string_view word)
{
    return std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A line that starts between these two words splits one figure.
bool splitsFigure(std::string_view before, std::string_view after)
{
    // Catches breaks such as "30 | →", "7 | s" and "1 | 000".
    if (isNumeric(before) && (isNumeric(after) || isJoiner(after) || isUnitAfter(after))) {
        return true;
    }
    // The other half: "→ | 60" and "No. | 3" are faults, while a joiner before an ordinary word
    // may end a line.
    return (isJoiner(before) || isUnitBefore(before)) && isNumeric(after);
}

// Line breaks are shown as \n so that each fault stays on one line of the report.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out + "\"";
}

Box unitsBox(const PangoRectangle& r)
{
    return {pango_units_to_double(r.x), pango_units_to_double(r.y), pango_units_to_double(r.width),
            pango_units_to_double(r.height)};
}

// The device-space bounds of a user-space box.
Box toDevice(cairo_t* cr, const Box& box)
{
    double minX = INFINITY;
    double minY = INFINITY;
    double maxX = -INFINITY;
    double maxY = -INFINITY;
    // All four corners are needed because under a rotation any of them can be the outermost. Even
    // corners take the left edge and odd ones the right; the first two take the top.
    for (int corner = 0; corner < 4; ++corner) {
        double px = box.x + (corner % 2 == 0 ? 0.0 : box.w);
        double py = box.y + (corner < 2 ? 0.0 : box.h);
        cairo_user_to_device(cr, &px, &py);
        minX = std::min(minX, px);
        minY = std::min(minY, py);
        maxX = std::max(maxX, px);
        maxY = std::max(maxY, py);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool contains(const Box& outer, const Box& inner, double slack)
{
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}

// How far inner reaches past each side of outer, as " 3 px left, 1 px down".
std::string outreach(const Box& outer, const Box& inner)
{
    const double past[4] = {outer.x - inner.x, outer.y - inner.y,
                            inner.x + inner.w - (outer.x + outer.w),
                            inner.y + inner.h - (outer.y + outer.h)};
    const char* const sides[4] = {"left", "up", "right", "down"};
    std::string out;
    for (int side = 0; side < 4; ++side) {
        // Uses the same tolerance as the box check in checkPlaced(), so the sides named are the
        // ones that made the check fail.
        if (past[side] > kBearing) {
            char part[48];
            std::snprintf(part, sizeof part, "%s %.1f px %s", out.empty() ? "" : ",", past[side],
                          sides[side]);
            out += part;
        }
    }
    return out;
}

bool overlaps(const Box& a, const Box& b)
{
    double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    // For boxes that lie apart one of the two is negative. Both must exceed the slack, so boxes
    // that merely touch, or share a strip of half a pixel, do not count as meeting.
    return w > kSlack && h > kSlack;
}

Box offset(Box box, double dx, double dy, double grow)
{
    return {box.x + dx - grow, box.y + dy - grow, box.w + 2.0 * grow, box.h + 2.0 * grow};
}

// The lines that wrap inside a word or a figure.
void addBreakFaults(PangoLayout* layout, std::vector<std::string>& faults)
{
    const std::string text = pango_layout_get_text(layout);
    int attrCount = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &attrCount);
    for (GSList* item = pango_layout_get_lines_readonly(layout); item != nullptr;
         item = item->next) {
        const auto* line = static_cast<const PangoLayoutLine*>(item->data);
        // Such a line begins the text or follows a line break written in it, so it is not the
        // result of wrapping.
        if (line->is_paragraph_start) {
            continue;
        }
        const size_t start = static_cast<size_t>(line->start_index);
        // Pango gives the line start in bytes but keeps its attributes per character. In "30 → 60"
        // the arrow takes three bytes, so "60" starts at byte 7 but is character 5.
        const long offset = g_utf8_pointer_to_offset(text.c_str(), text.c_str() + start);
        // The spaces at a wrap stay with the line above, so they are stepped over first to reach
        // the word before the break. In a break inside a word there are none, and the two parts
        // come out as its halves.
        size_t beforeEnd = start;
        while (beforeEnd > 0 && isSpace(text[beforeEnd - 1])) {
            --beforeEnd;
        }
        size_t beforeStart = beforeEnd;
        while (beforeStart > 0 && !isSpace(text[beforeStart - 1])) {
            --beforeStart;
        }
        size_t afterEnd = start;
        while (afterEnd < text.size() && !isSpace(text[afterEnd])) {
            ++afterEnd;
        }
        const std::string_view before(text.data() + beforeStart, beforeEnd - beforeStart);
        const std::string_view after(text.data() + start, afterEnd - start);
        const std::string where =
            " at \"" + std::string(before) + " | " + std::string(after) + "\"";
        // A wrap where Pango sees no chance to break means the word was split. The bound is tested
        // first because the offset indexes the array. Only a proper break goes on to the figure
        // check.
        if (offset >= attrCount || !attrs[offset].is_line_break) {
            faults.push_back(quoted(text) + " wraps inside a word" + where);
        } else if (splitsFigure(before, after)) {
            faults.push_back(quoted(text) + " wraps inside a figure" + where);
        }
    }
}

// The layout's lines with their top left at (x, y) must fill no more than the box.
void addSizeFault(PangoLayout* layout, double x, double y, const Box& box,
                  std::vector<std::string>& faults)
{
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    // The logical rectangle can start away from the layout's origin, as in a centred text, so its
    // own offset is added to the position.
    const Box lines{x + logical.x, y + logical.y, static_cast<double>(logical.width),
                    static_cast<double>(logical.height)};
    if (!contains(box, lines, kSlack)) {
        char size[96];
        std::snprintf(size, sizeof size, " needs %d x %d but its box is %.0f x %.0f", logical.width,
                      logical.height, box.w, box.h);
        faults.push_back(quoted(pango_layout_get_text(layout)) + size);
    }
}

}  // namespace

Box buttonOnPicture(double pictureHeight, double x, double y, double w, double h)
{
    // Turns a centre measured from the lower left into a box measured from the upper left. On a
    // picture 400 high, a 180 x 70 button at (292, 130) gives x = 292 - 90 = 202 and y = 400 - 130
    // - 35 = 235.
    return {x - w / 2.0, pictureHeight - y - h / 2.0, w, h};
}

// Needs no context, so it can judge a layout before it is placed; it covers wrapping and size but
// not ink, edges, covers or other texts.
std::vector<std::string> layoutFaults(PangoLayout* layout, double width, double height)
{
    std::vector<std::string> faults;
    addBreakFaults(layout, faults);
    addSizeFault(layout, 0.0, 0.0, {0.0, 0.0, width, height}, faults);
    return faults;
}

Proof::Proof(std::vector<Cover> covers) : covers_(std::move(covers)) {}

void Proof::watch(cairo_t* cr)
{
    // The context stores a bare pointer without a destroy function, so this Proof must stay alive
    // and in place for as long as texts are drawn on cr.
    cairo_set_user_data(cr, &kProofKey, this, nullptr);
}

void Proof::check(cairo_t* cr, PangoLayout* layout, double x, double y, const Box& box, double rim)
{
    // A context that nobody watches, or whose proof is set aside by Unchecked, yields null and the
    // text goes unchecked.
    if (auto* proof = static_cast<Proof*>(cairo_get_user_data(cr, &kProofKey))) {
        proof->checkPlaced(cr, layout, x, y, box, rim);
    }
}

void Proof::checkPlaced(cairo_t* cr, PangoLayout* layout, double x, double y, const Box& box,
                        double rim)
{
    const std::string text = pango_layout_get_text(layout);
    if (text.empty()) {
        return;
    }
    addBreakFaults(layout, faults_);
    addSizeFault(layout, x, y, box, faults_);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    // The ink is widened by the rim on each side while still in user space, so the rim scales with
    // the text. From here on boxes are compared in device space, which is pixels of the picture.
    const Box inkBox = toDevice(cr, offset(unitsBox(ink), x, y, rim));
    const Box boxOnPicture = toDevice(cr, box);
    if (!contains(boxOnPicture, inkBox, kBearing)) {
        faults_.push_back(quoted(text) + " reaches out of its box by" +
                          outreach(boxOnPicture, inkBox));
    }
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) {
        const Box picture{0.0, 0.0, static_cast<double>(cairo_image_surface_get_width(target)),
                          static_cast<double>(cairo_image_surface_get_height(target))};
        if (!contains(picture, inkBox, kSlack)) {
            faults_.push_back(quoted(text) + " is cut off by the picture's edge");
        }
    }
    // Line by line, so that the gaps beside short lines of a centred text stay free for buttons.
    std::vector<Box> lines;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoRectangle lineInk;
        pango_layout_iter_get_line_extents(iter, &lineInk, nullptr);
        // A line without ink, such as a blank one, must be left out, since widening it by the rim
        // would turn it into a box that could meet something.
        if (lineInk.width > 0) {
            lines.push_back(toDevice(cr, offset(unitsBox(lineInk), x, y, rim)));
        }
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    for (const Cover& cover : covers_) {
        const bool meets = std::any_of(lines.begin(), lines.end(), [&cover](const Box& line) {
            return overlaps(line, cover.box);
        });
        if (!meets) {
            continue;
        }
        // Under an ordinary cover any contact is a fault. Under an opaque one the text may be
        // hidden, but then the ink of all its lines has to lie within the cover, not just the line
        // that meets it.
        if (!cover.opaque) {
            faults_.push_back(quoted(text) + " meets " + cover.what);
        } else if (!contains(cover.box, inkBox, kSlack)) {
            faults_.push_back(quoted(text) + " peeks out from under " + cover.what);
        }
    }
    // Each pair of texts is compared once, when the later one is drawn, and the fault names that
    // one first.
    for (const Placed& earlier : placed_) {
        const bool meets = std::any_of(lines.begin(), lines.end(), [&earlier](const Box& line) {
            return std::any_of(earlier.lines.begin(), earlier.lines.end(),
                               [&line](const Box& other) { return overlaps(line, other); });
        });
        if (meets) {
            faults_.push_back(quoted(text) + " meets " + quoted(earlier.text));
        }
    }
    // Comes last because it moves the line boxes away. A text with faults is recorded too, so
    // later ones are still compared with it.
    placed_.push_back({text, std::move(lines)});
}

// The initialisers save the current proof before the body clears it. Nested uses work as long as
// they end in reverse order: the inner one saves and restores null, and the outer one brings the
// proof back.
Unchecked::Unchecked(cairo_t* cr) : cr_(cr), proof_(cairo_get_user_data(cr, &kProofKey))
{
    cairo_set_user_data(cr_, &kProofKey, nullptr, nullptr);
}

Unchecked::~Unchecked()
{
    cairo_set_user_data(cr_, &kProofKey, proof_, nullptr);
}

}  // namespace textproof
