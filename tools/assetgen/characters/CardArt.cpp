// Readable cards: unit captions, unit list descriptions, monster book pages, covers and locks.
#include "CardArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "CharacterData.h"
#include "MonsterArt.h"
#include "UnitArt.h"
#include "common/GameButtons.h"

using namespace palette;

namespace {
constexpr const char* kTitleFont = "DejaVu Sans Bold 30px";
constexpr const char* kBodyFont = "DejaVu Sans 20px";
constexpr const char* kBoldFont = "DejaVu Sans Bold 20px";
constexpr const char* kSmallBold = "DejaVu Sans Bold 18px";

// Indexed by MonsterNumbers::attribute, so the order is fixed: 0 fire, 1 water, 2 wind.
const char* kAttributeNames[4] = {"Fire", "Water", "Wind", "Neutral"};
// Indexed by UnitNumbers::magic, so the order must follow the codes listed there: 5 reads "Ice
// magic". Units that are not ranged bypass this table in unitCard.
const char* kMagicNames[6] = {"Fire magic", "Water magic", "Wind magic",
                              "Magic",      "Curse",       "Ice magic"};

// Two nested rounded boxes: the parchment starts at 10 and the wood at 3, which leaves a wooden
// rim 7 wide.
void cardFrame(Painter& p, double w, double h)
{
    p.setOutline(3);
    p.roundRect(3, 3, w - 6, h - 6, 18);
    p.paint(kWoodDark);
    p.roundRect(10, 10, w - 20, h - 20, 12);
    p.paint(kParchment);
}

void banner(Painter& p, const std::string& title, double y, double w)
{
    p.roundRect(24, y, w - 48, 50, 12);
    p.paint(hex(0xE9C46A));
    p.text(title, {24, y + 7, w - 48, 43}, kTitleFont, kInk, Painter::Align::Centre);
}

// A label and its value, the value on up to two lines; returns the height the line took.
double statLine(Painter& p, double y, const std::string& label, const std::string& value)
{
    p.text(label, {40, y, 110, 26}, kBoldFont, kWoodDark);
    // The box has room for two lines, but a short value still counts as 26, the height of the
    // label's box, so the next line cannot run into the label.
    return std::max(26.0, p.text(value, {150, y, 220, 52}, kBodyFont, kInk) + 2);
}

// Both numbers go through as double, so the format must use floating conversions such as "%.0f"
// even for whole values. A format with one conversion ignores b. Text beyond 95 characters is cut
// off.
std::string fmt(const char* f, double a, double b = 0)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

// Paints the drawing as a flat ink silhouette.
template <class Fn>
void silhouette(cairo_t* cr, Rgb colour, double alpha, Fn&& draw)
{
    // The group collects the drawing off to the side and saves the cairo state, so a transform set
    // inside draw() ends with the pop. Using the result as a mask keeps its coverage and drops its
    // colours.
    cairo_push_group(cr);
    draw();
    cairo_pattern_t* shape = cairo_pop_group(cr);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
    cairo_mask(cr, shape);
    // cairo_pop_group hands the pattern to the caller, who has to release it.
    cairo_pattern_destroy(shape);
}
}  // namespace

// The kind is used directly as the index, so it must be 0-25 and the text table must stand in kind
// order.
void CardArt::job(cairo_t* cr, int kind)
{
    Painter p(cr);
    // Ends before the board's "Lv", which stands right of the caption.
    p.outlinedText(kUnitTexts[kind].name, {2, 7, kJobW - 4, kJobH - 7}, "DejaVu Sans Bold 19px",
                   kInk, kCream, 2.5);
}

// Lays the page out from top to bottom: banner, role, stage with figures, number lines, then the
// description in whatever height is left. The position is 1-based and picks the entry by index, so
// the list must stand in position order.
void CardArt::unitCard(cairo_t* cr, int position)
{
    Painter p(cr);
    const ListEntry& e = kUnitList[position - 1];
    const int kind = e.kinds[0];
    // The kinds must fill the array from the front: {a, b, -1} gives 2, and a third kind gives 3
    // without a look at the second.
    const int count = e.kinds[2] >= 0 ? 3 : e.kinds[1] >= 0 ? 2 : 1;
    cardFrame(p, kUnitCardW, kUnitCardH);
    // A title marks a card with its own texts; without one, name, role and description come from
    // the first kind. This is decided apart from count, so an entry with several kinds needs a
    // title too.
    const bool group = e.title[0] != '\0';
    const std::string title = group ? e.title : kUnitTexts[kind].name;
    const std::string role = group ? e.role : kUnitTexts[kind].role;
    const std::string description = group ? e.description : kUnitTexts[kind].description;
    banner(p, title, 20, kUnitCardW);
    p.text(role, {24, 78, kUnitCardW - 48, 26}, kSmallBold, kWoodDark, Painter::Align::Centre);

    // A special unit's page is one picture whether the unit is locked or not: the game lays the
    // unlock button over its lower right while it is locked. Its figures stand smaller so the
    // whole text fits above the button, and the page names no price, which the button shows.
    const bool special = position >= kFirstSpecialPosition;
    const double stageBottom = special ? 236 : 304;
    const double figureScale = special ? 1.3 : 1.9;
    p.roundRect(30, 108, 340, stageBottom - 108, 12);
    p.paint(kParchmentShade);
    p.roundRect(30, stageBottom - 54, 340, 54, 12);
    p.fill(darker(kParchmentShade, 0.08));
    // The feet stand 14 above the stage's lower edge, well inside the darker floor strip of 54.
    const double feet = stageBottom - 14;
    if (count == 1) {
        UnitArt::drawFigure(cr, kind, View::Front, Pose::Stand, 115, feet, figureScale);
        UnitArt::drawFigure(cr, kind, View::Side, Pose::Step, 285, feet, figureScale);
    } else {
        // Spaced 110 apart: three figures stand at 90, 200 and 310, inside the stage that runs
        // from 30 to 370.
        for (int i = 0; i < count; ++i)
            UnitArt::drawFigure(cr, e.kinds[i], View::Front, Pose::Stand, 90 + i * 110, feet, 1.6);
    }

    // A group quotes the numbers of its first kind, so its members should share them, as kinds 9,
    // 10 and 11 share 6, 6 and 102.
    const UnitNumbers& n = kUnitNumbers[kind];
    double y = stageBottom + 10;
    // Kind 5 with base 0 and step 12 still gets "0 + 12 a level". Kinds 7 and 8 have a step of 1
    // but weaken, so they get no attack line, and the lines below move up.
    if (n.interval > 0 && (n.base > 0 || n.step > 0) && n.magic != 4) {
        y += statLine(p, y, "Attack", fmt("%.0f + %.0f a level", n.base, n.step));
    }
    // Frames become seconds at 60 a second: 68 gives "every 1.1 s" and 204 gives "every 3.4 s".
    // Kind 16 has an interval of 300 but gives a blessing, so it reads "never".
    y += statLine(p, y, "Strikes",
                  n.interval == 0 || kind == 16 ? std::string("never")
                                                : fmt("every %.1f\u00a0s", n.interval / 60.0));
    // Later checks override earlier ones, so their order matters. A group whose first kind is not
    // 9 gets the arrow wording; a new sort of group needs its own case here.
    std::string hits = n.ranged ? kMagicNames[n.magic] : (n.magic == 4 ? "Curse" : "Melee");
    if (group)
        hits = kind == 9 ? "Magic of its school" : "Arrows of its element";
    if (kind == 16)
        hits = "Blessing for the party";
    if (n.interval == 0)
        hits = "Does not fight";
    y += statLine(p, y, "Fights", hits) + 8;

    constexpr double kCloseTop = kUnitCardH - 44;
    if (special) {
        // The button's place comes from the shared layout, so the description, which ends 6 above
        // it, and the seal follow when it moves.
        const textproof::Box button =
            gamebuttons::onSpecialUnitDescription({kUnitCardW, kUnitCardH}).front().box;
        p.text(description, {36, y, 328, button.y - 6 - y}, kBodyFont, kInk);
        // Beside the button, and alone once it is gone: what marks the four special guests.
        const double seal = button.y + button.h / 2;
        p.setOutline(2);
        p.circle(64, seal, 22);
        p.paint(kGold);
        p.sparkle(64, seal, 14, kCream);
        // The width ends the label 6 short of the button: 94 + (button.x - 100) = button.x - 6.
        p.text("Special guest", {94, seal - 22, button.x - 100, 44}, kSmallBold, kGoldDark);
    } else {
        p.text(description, {36, y, 328, kCloseTop - 6 - y}, kBodyFont, kInk);
    }
    p.text("Tap to close", {24, kCloseTop, kUnitCardW - 48, 30}, kSmallBold, kStone,
           Painter::Align::Centre);
}

void CardArt::monsterCard(cairo_t* cr, int kind)
{
    Painter p(cr);
    const MonsterNumbers& n = kMonsterNumbers[kind];
    cardFrame(p, kMonsterCardW, kMonsterCardH);
    banner(p, kMonsterTexts[kind].name, 20, kMonsterCardW);
    p.roundRect(30, 82, 196, 196, 14);
    p.paint(lighter(palette::attribute(n.attribute), 0.7));
    // The drawing is doubled from (28, 80), so the panel from 30 to 226 shows its own units 1 to
    // 99. The restore keeps the scale off the texts that follow.
    cairo_save(cr);
    cairo_translate(cr, 28, 80);
    cairo_scale(cr, 2, 2);
    MonsterArt::drawMonster(cr, kind, 0);
    cairo_restore(cr);

    MonsterArt::badge(p, n.attribute, 258, 106, 18);
    p.text(kAttributeNames[n.attribute], {282, 94, 100, 28}, "DejaVu Sans Bold 22px",
           darker(palette::attribute(n.attribute), 0.2));
    p.text("HP", {242, 140, 130, 22}, kSmallBold, kWoodDark);
    p.text(fmt("%.0f", n.hp), {242, 162, 130, 26}, kBoldFont, kInk);
    p.text("Speed", {242, 192, 130, 22}, kSmallBold, kWoodDark);
    // Both limits are strict. The roster's speeds of 0.9, 1.25 and 1.6 read "Steady", "Fast" and
    // "Very fast".
    p.text(n.speed > 1.5   ? "Very fast"
           : n.speed > 1.0 ? "Fast"
                           : "Steady",
           {242, 214, 130, 26}, kBoldFont, kInk);
    p.text("Traps", {242, 244, 130, 22}, kSmallBold, kWoodDark);
    p.text(n.trapImmune ? "Immune" : "Caught", {242, 266, 130, 26}, kBoldFont, kInk);
    // Kinds count from 0 but the book from 1, so kind 35 is No. 36; monsterCover prints the same
    // number.
    p.text(fmt("No.\u00a0%.0f", kind + 1), {36, 288, 120, 24}, kSmallBold, kStone);
    constexpr double kCloseTop = kMonsterCardH - 44;
    p.text(kMonsterTexts[kind].description, {36, 318, 328, kCloseTop - 6 - 318}, kBodyFont, kInk);
    p.text("Tap to close", {24, kCloseTop, kMonsterCardW - 48, 30}, kSmallBold, kStone,
           Painter::Align::Centre);
}

void CardArt::monsterCover(cairo_t* cr, int kind)
{
    Painter p(cr);
    p.roundRect(2, 2, kCoverW - 4, kCoverH - 4, 10);
    p.paint(kParchmentShade);
    // At an alpha of 0.75 some of the parchment shows through the ink.
    silhouette(cr, kInk, 0.75, [&] {
        cairo_save(cr);
        cairo_translate(cr, 2, 10);
        cairo_scale(cr, 0.8, 0.8);
        MonsterArt::drawMonster(cr, kind, 0, false);
        cairo_restore(cr);
    });
    p.outlinedText("?", {2, 30, kCoverW - 4, 44}, "DejaVu Sans Bold 32px", kCream, kInk, 2,
                   Painter::Align::Centre);
    p.text(fmt("No.%.0f", kind + 1), {2, kCoverH - 30, kCoverW - 4, 26}, kSmallBold, kWoodDark,
           Painter::Align::Centre);
}

void CardArt::unitLock(cairo_t* cr, int index)
{
    Painter p(cr);
    // Lock 1-4 to unit kind, not in numeric order: lock 2 shows kind 23 and lock 4 shows kind 22.
    // Keep it in step with the special entries of the unit list.
    constexpr int kKinds[4] = {21, 23, 24, 22};
    p.roundRect(2, 2, kCoverW - 4, kCoverH - 4, 10);
    p.paint(kWoodDark);
    silhouette(cr, darker(kWoodDark, 0.45), 1.0, [&] {
        UnitArt::drawFigure(cr, kKinds[index - 1], View::Front, Pose::Stand, 42, 96, 0.95);
    });
    p.roundRect(26, 50, 32, 26, 5);
    p.paint(kGold);
    // Starting a new sub-path keeps cairo from joining the arc to an earlier point. With y
    // pointing down, the sweep from pi to 2 pi is the upper half, and its ends meet the lock's
    // body at y 50.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 42, 50, 10, M_PI, 2 * M_PI);
    p.stroke(kInk, 7);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 42, 50, 10, M_PI, 2 * M_PI);
    // Gold 4 wide over ink 7 wide leaves a rim of 1.5 on both sides.
    p.stroke(kGoldDark, 4);
    p.circle(42, 61, 3.5);
    p.fill(kInk);
    p.text("Locked", {2, kCoverH - 30, kCoverW - 4, 26}, kSmallBold, kCream,
           Painter::Align::Centre);
}
