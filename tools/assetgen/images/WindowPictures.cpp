// Windows, buttons, counters, digits, price lists, upgrade dialogs and the book windows.
#include <array>
#include <cstdio>
#include <string>

#include "Motifs.h"
#include "Pictures.h"
#include "common/GameButtons.h"

using namespace palette;

namespace {

// Registers the pictures of the game's windows, buttons, counters and books in a Catalog, giving
// for each a file name, a size, a description and a drawing function, and for some windows a list
// of covers where the game's buttons will lie. The add functions run group by group from
// addWindowPictures; small helpers format numbers and text styles, and frame helpers draw what
// several windows share. Coordinates are pixels from the top left, with y growing downwards. Most
// drawing functions hold copies of their loop values, but a few refer to the TextBook, which must
// therefore still exist when they run.
std::string numbered(const char* pattern, int n)
{
    char name[64];
    // The pattern must hold exactly one int conversion; w_get_%02d.png with 3 gives w_get_03.png.
    // A name longer than 63 characters would be cut, not written past the buffer.
    std::snprintf(name, sizeof(name), pattern, n);
    return name;
}

// Puts a comma before a digit when the digits still to write, itself included, are a multiple of
// three: 18000 gets one at i = 2, since 5 - 2 = 3. The test for i > 0 keeps 100 from starting with
// a comma. Meant for values of zero and above, because a minus sign would be counted as a digit.
std::string withThousands(int value)
{
    std::string digits = std::to_string(value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

// The defaults give regular, centred text in the ink colour, so a call names what differs. Fields
// not set here, such as outline and minSize, keep TextStyle's own values until the caller changes
// them on the result.
TextStyle style(double size, bool bold = false, Align align = Align::Center, Rgba color = kInk)
{
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.align = align;
    s.color = color;
    return s;
}

// Attribute of each monster kind 0-35: 0 fire, 1 water, 2 wind.
constexpr std::array<int, 36> kMonsterAttribute = {1, 2, 0, 2, 1, 0, 1, 2, 0, 2, 0, 1,
                                                   1, 2, 0, 2, 1, 0, 1, 2, 0, 2, 0, 1,
                                                   1, 2, 0, 2, 1, 0, 1, 2, 0, 2, 0, 1};

// Takes the numbers stored in kMonsterAttribute; a number outside 0-2 gets the neutral colour
// instead of failing.
Rgba attributeColor(int attribute)
{
    switch (attribute) {
        case 0:
            return kFire;
        case 1:
            return kWater;
        case 2:
            return kWind;
        default:
            return kNeutral;
    }
}

// Item icons in item order 0-11.
const char* const kItemIcons[12] = {"perfume", "horn",    "charm", "honey", "gunpowder", "spring",
                                    "drum",    "crystal", "coin",  "bell",  "whetstone", "feather"};
// Gold prices in the same order as kItemIcons and the TextBook's items: index i belongs to
// texts.item(i) and to the file w_buy_(i+1).png. The figure is drawn into that picture, so a new
// price shows up after the pictures are made again.
constexpr std::array<int, 12> kItemPrice = {200, 200, 300, 300, 400, 400,
                                            500, 500, 600, 600, 800, 800};

// Unit kinds shown by each of the sixteen places of the unit list (several for a group card).
const std::array<std::array<int, 3>, 16> kUnitListKinds = {{{0, -1, -1},
                                                            {1, -1, -1},
                                                            {2, -1, -1},
                                                            {3, -1, -1},
                                                            {4, -1, -1},
                                                            {6, -1, -1},
                                                            {7, -1, -1},
                                                            {8, -1, -1},
                                                            {9, 10, 11},
                                                            {13, 14, 15},
                                                            {16, -1, -1},
                                                            {19, -1, -1},
                                                            {21, -1, -1},
                                                            {23, -1, -1},
                                                            {24, -1, -1},
                                                            {22, -1, -1}}};

// Draws one unit figure around (cx, cy), clipped to the 84 x 120 card whose top left corner is
// (clipX, clipY), so a large figure cannot spill into the neighbouring cards. Cells are 140 px
// wide, which puts frame 3 at x 420.
void unitPortrait(const Painter& p, const std::string& sheetDir, int kind, double cx, double cy,
                  double scale, double clipX, double clipY)
{
    // Front stand is frame 3 of the unit's row; kinds from 21 on live in the second sheet.
    bool second = kind >= 21;
    std::string sheet = sheetDir + (second ? "/unit_2.png" : "/unit.png");
    // The second sheet counts its rows from zero again: kind 4 is at y 400 of unit.png, kind 23 at
    // (23 - 21) * 100 = 200 of unit_2.png.
    double row = second ? (kind - 21) * 100.0 : kind * 100.0;
    motif::sheetCell(p, sheet, 420, row, 140, 100, 90, 50, cx, cy, scale, clipX, clipY, 84, 120);
}

// The numbers on the tabs depend on the open page: page 1 offers 2 and 3, page 2 offers 1 and 3,
// page 3 offers 1 and 2. A tap on a tab therefore has to be read together with the page being
// shown.
void tabs(const Painter& p, int page)
{
    // Three header buttons at x 250, 305, 360: the two other pages in order, then close.
    int others[2];
    // The page must be 1, 2 or 3. With another value no k would be skipped and a third number
    // would be written past the end of others.
    int n = 0;
    for (int k = 1; k <= 3; ++k) {
        if (k != page) {
            others[n++] = k;
        }
    }
    for (int i = 0; i < 2; ++i) {
        // A left edge of 228 and a width of 44 centre the first tab on x 250; the step of 55
        // centres the second on 305.
        p.box(228 + i * 55, 14, 44, 44, 10, kButton, kButtonBorder, 2.5);
        p.text(std::to_string(others[i]), 228 + i * 55, 14, 44, 44, style(22, true));
    }
    p.closeMark(360, 36, 19);
}

// The caller chooses the ribbon's width so that it ends before the header buttons. With tabs it is
// 200, ending at 218, left of the first tab at 228; with a lone close mark it is 300, ending at
// 318, left of the mark's rim at 342.
void windowFrame(const Painter& p, int width, int height, const std::string& title,
                 double titleWidth)
{
    p.panel(0, 0, width, height);
    p.ribbon(18, 12, titleWidth, 44, title, 24);
}

// The counters' frames: a wooden plate with a parchment slot behind the digits.
void counterFrame(const Painter& p, int width, int height, const std::string& label,
                  double slotWidth)
{
    p.box(0, 0, width, height, 12, kWoodDark, kInk, 3.0);
    // A slot width of 84 leaves the same 6 px margin on both sides of a 96 px plate; 140 on the
    // 190 px gold plate ends at 146, which leaves room for the coin that starts at 151.
    p.box(6, 22, slotWidth, 32, 8, kParchment, kInk, 2.0);
    TextStyle s = style(18, true, Align::Left, kCream);
    p.text(label, 10, 1, width - 16, 22, s);
}

// Draws the background shared by the upgrade dialogs. Its 500 x 330 is repeated in the catalog
// calls and in offerCovers, and these must agree or the buttons and the tray no longer match.
void upgradeFrame(const Painter& p, const std::string& title)
{
    p.panel(0, 0, 500, 330);
    p.ribbon(60, 14, 380, 46, title, 26);
    // The tray the yes and no buttons sit on.
    p.box(24, 262, 452, 56, 12, kParchmentShade, kWoodDark, 2.0);
}

// One upgrade offer: the piece drawn at its current and next look, text lines on the right.
struct Offer {
    std::string title;
    std::string line1;
    std::string line2;
    // An empty price while bought is false stands for the highest level; both upgradeBody and
    // offerCovers decide by this pair.
    std::string price;
    // Set for the notice shown after the purchase. It is tested before the price, so the price may
    // stay filled in.
    bool bought = false;
};

// "30 → 60", kept on one line: no break may fall between a figure, its unit and the arrow.
std::string step(const std::string& from, const std::string& to)
{
    return from + "\u00a0\u2192\u00a0" + to;
}

// The offers that ask yes or no have the game's two buttons laid over their tray.
std::vector<textproof::Cover> offerCovers(const Offer& offer)
{
    // A notice or a highest-level dialog gets no covers, because its closing hint is written at y
    // 264-314, on the tray where the buttons would otherwise lie.
    return offer.bought || offer.price.empty() ? std::vector<textproof::Cover>{}
                                               : gamebuttons::onUpgradeOffer({500, 330});
}

// Draws the frame, then calls drawPiece with 0 for the present look on the left and 1 for the next
// look on the right, and finishes with the text column. The ending is chosen in the order bought,
// price, highest level. drawPiece is used during this call and not kept, so the callers' inner
// lambdas may hold the Painter by reference.
void upgradeBody(const Painter& p, const Offer& offer, const std::function<void(int)>& drawPiece)
{
    upgradeFrame(p, offer.title);
    drawPiece(0);
    // At the highest level there is no next look to point at, so the arrow is left out.
    bool highest = offer.price.empty() && !offer.bought;
    if (!highest) {
        // The arrow fits the gap between the two pieces: the callers' left frame ends at x 148 and
        // the right one starts at 174.
        p.polygon({{150, 150}, {170, 165}, {150, 180}}, kGold, kInk, 2.0);
    }
    drawPiece(1);
    // The text column begins at x 304, just past the right frame's edge at 298, and its 182 px end
    // at 486, inside the 500 px panel.
    p.text(offer.line1, 304, 72, 182, 64, style(22, true));
    p.text(offer.line2, 304, 136, 182, 64, style(19));
    if (offer.bought) {
        p.text("Upgraded!", 304, 200, 182, 50, style(26, true, Align::Center, kRoof));
        p.text("Tap anywhere to close", 30, 264, 440, 50, style(20, false));
    } else if (!offer.price.empty()) {
        p.coin(330, 226, 15);
        p.text(offer.price, 350, 204, 136, 44, style(26, true, Align::Left));
    } else {
        p.text("Highest level!", 304, 200, 182, 50, style(24, true, Align::Center, kRoof));
        p.text("Tap anywhere to close", 30, 264, 440, 50, style(20, false));
    }
}

// Adds the covers, buttons and badges that stand alone, outside a window picture. Several tables
// below drive loops, so a new button of a known sort needs one more table entry and no new drawing
// code.
void addBasics(Catalog& c)
{
    // The drawing function is empty on purpose: this picture and the next are needed for the area
    // they take up, not for a look.
    c.add("b_empty.png", 54, 54, "invisible hit area; scaled for every invisible button",
          [](Painter&) {});
    c.add("b_entire.png", 64, 114, "invisible full-screen catcher (scaled 20)", [](Painter&) {});
    // 32 x 57 scaled by 20 covers 640 x 1140, the same area as the 64 x 114 picture below scaled
    // by 10. A flat colour loses nothing by being enlarged.
    c.add("black_bg.png", 32, 57, "fade curtain (scaled 20)",
          [](Painter& p) { p.fillRect(0, 0, 32, 57, Rgba::hex(0x000000)); });
    c.add("black_room.png", 64, 114, "dark cover of the living quarters and room views (scaled 10)",
          [](Painter& p) { p.fillRect(0, 0, 64, 114, Rgba::hex(0x0A0706)); });
    c.add("b_entire3.png", 660, 1160, "waiting overlay while a gold purchase is with the store",
          [](Painter& p) {
              // The alpha of 0.6 keeps the screen behind dimly visible. The message box is centred
              // on the overlay: 150 + 360 / 2 = 330 and 520 + 120 / 2 = 580, half of 660 and of
              // 1160.
              p.fillRect(0, 0, 660, 1160, Rgba{0.05, 0.04, 0.04, 0.6});
              p.box(150, 520, 360, 120, 18, kParchment, kInk, 3.0);
              p.text("Connecting to the store...\nPlease wait", 160, 530, 340, 100,
                     style(24, true));
          });
    // One row of the button table. The texts are string literals, which last for the whole run, so
    // plain pointers are enough.
    struct ButtonPic {
        const char* name;
        int width;
        int height;
        const char* label;
        const char* shows;
    };
    using gamebuttons::kContinueButton;
    using gamebuttons::kStartButton;
    using gamebuttons::kYesNoButton;
    // Buttons that have a constant in gamebuttons take their size from it, so picture and constant
    // cannot drift apart; the other sizes are written out in the table.
    const ButtonPic buttons[] = {
        {"w_yes.png", kYesNoButton.w, kYesNoButton.h, "Yes", "yes button of the upgrade dialogs"},
        {"w_no.png", kYesNoButton.w, kYesNoButton.h, "No", "no button of the upgrade dialogs"},
        {"w_open.png", 240, 64, "Open the Inn", "ends the preparation, starts the reception"},
        {"w_close.png", 240, 64, "Close the Inn", "ends the evening, starts the battle"},
        {"w_refuse.png", 200, 60, "Send Away", "turns the waiting party away"},
        // Centred at x 540 on the title: narrow enough to keep its rim inside the screen.
        {"w_continue.png", kContinueButton.w, kContinueButton.h, "Continue",
         "title: resume the saved game"},
        {"start.png", kStartButton.w, kStartButton.h, "Start", "title: start a new game"},
        {"w_stageselect.png", 300, 72, "Choose Chapter", "battle-end menu: open the stage select"},
        {"w_review.png", 300, 72, "Write a Review", "battle-end menu: review page"},
        {"w_twitter.png", 300, 72, "Share", "battle-end menu: share the game"},
        {"w_next.png", 300, 72, "Next Day", "battle-end menu: go on to the morning"},
        {"w_go.png", 200, 64, "Go!", "stage select: play the chosen chapter"},
        {"w_give.png", 200, 64, "Serve", "breakfast menu: serve the chosen dishes"},
        {"w_buy.png", 200, 64, "Buy", "merchant: buy the offered item"},
    };
    for (const ButtonPic& b : buttons) {
        // The label, width and height are copied out of the table so that the drawing function
        // does not depend on it: the table is gone once this function returns.
        std::string label = b.label;
        int w = b.width;
        int h = b.height;
        c.add(b.name, w, h, b.shows, [label, w, h](Painter& p) {
            // The letter size follows the button: 40 from a height of 80, otherwise 28 from a
            // width of 250, otherwise 26. The 300 x 72 Share button gets 28, the 200 x 64 Buy
            // button 26.
            p.button(0, 0, w, h, label, h >= 80 ? 40 : (w >= 250 ? 28 : 26));
        });
    }
    const char* modes[] = {"Normal", "Hard", "Chaos"};
    const unsigned modeFaces[] = {0xE9C46A, 0xF29B5A, 0xC27BE0};
    // The file names count the modes from 1 and the two tables from 0, hence m - 1: mode_3.png
    // takes "Chaos" and the last face colour.
    for (int m = 1; m <= 3; ++m) {
        std::string label = modes[m - 1];
        Rgba face = Rgba::hex(modeFaces[m - 1]);
        const gamebuttons::Size size = gamebuttons::kLevelButton;
        c.add(numbered("mode_%d.png", m), size.w, size.h, "title: choose " + label + " difficulty",
              [label, face, size](Painter& p) { p.button(0, 0, size.w, size.h, label, 26, face); });
        c.add(numbered("mode_%db.png", m), 196, 80, "title: ring round the chosen difficulty",
              [](Painter& p) {
                  // The unfilled box lets the button underneath show through. The same outline is
                  // drawn twice, 6 px in cream and then 3 px in gold, which leaves a cream edge on
                  // both sides of the gold; in the other order the cream would hide it.
                  p.box(2, 2, 192, 76, 18, kClear, kCream, 6.0);
                  p.box(2, 2, 192, 76, 18, kClear, kGold, 3.0);
                  p.sparkle(18, 12, 9, kCream);
                  p.sparkle(178, 66, 9, kCream);
              });
    }
    const int unlockPrices[4] = {1000, 3000, 6000, 9999};
    const gamebuttons::Size unlock = gamebuttons::kUnlockButton;
    // The price is also part of the file name, without a separator: 3000 makes w_3000g.png, while
    // the text on the button reads 3,000 G.
    for (int price : unlockPrices) {
        c.add(numbered("w_%dg.png", price), unlock.w, unlock.h,
              "unit list: unlock a special unit for " + std::to_string(price) + " gold",
              [price, unlock](Painter& p) {
                  // The button gets an empty label because the coin and two lines of text are laid
                  // out by hand on its face. The no-break space keeps the G on the line of its
                  // figure.
                  p.button(0, 0, unlock.w, unlock.h, "");
                  p.coin(30, 33, 16);
                  p.text("Unlock", 50, 4, 124, 26, style(18, true));
                  p.text(withThousands(price) + "\u00a0G", 50, 26, 124, 36, style(24, true));
              });
    }
    c.add("b_pause.png", 80, 64, "pause the battle", [](Painter& p) {
        p.button(0, 0, 80, 64, "");
        // The two bars lie 4 px to either side of x 40, the middle of the 80 px button.
        p.box(26, 14, 10, 30, 3, kInk, kInk, 0.0);
        p.box(44, 14, 10, 30, 3, kInk, kInk, 0.0);
    });
    c.add("b_restart.png", 80, 64, "resume the paused battle", [](Painter& p) {
        // The size of 26 has no visible effect on an empty label; it is passed to reach the colour
        // argument behind it.
        p.button(0, 0, 80, 64, "", 26, kWind.shade(0.3));
        p.polygon({{30, 14}, {56, 29}, {30, 44}}, kInk, kInk, 0.0);
    });
    const gamebuttons::Size shopClose = gamebuttons::kShopCloseButton;
    c.add("b_shop_close.png", shopClose.w, shopClose.h, "merchant: close button",
          [shopClose](Painter& p) {
              // The radius is half the width less 3, which leaves 3 px between the mark's circle
              // and the picture's left and right edges.
              p.closeMark(shopClose.w / 2.0, shopClose.h / 2.0, shopClose.w / 2.0 - 3);
          });
    c.add("w_list.png", 150, 56, "guest board button in the hall", [](Painter& p) {
        p.box(0, 0, 150, 56, 10, kWoodDark, kInk, 3.0);
        p.box(6, 6, 138, 44, 6, kParchment, kInk, 2.0);
        p.text("Guests", 10, 6, 130, 44, style(22, true));
    });
    for (int i = 0; i < 2; ++i) {
        // The two badges differ in the amount alone; it is captured as a number and turned into
        // text while drawing.
        int amount = i == 0 ? 100 : 500;
        c.add(i == 0 ? "get100.png" : "get500.png", 120, 60,
              "badge: the button beside it pays " + std::to_string(amount) + " gold once",
              [amount](Painter& p) {
                  p.polygon({{6, 30}, {20, 4}, {114, 4}, {114, 56}, {20, 56}}, kRoof, kInk, 2.5);
                  p.coin(34, 30, 14);
                  TextStyle s = style(22, true, Align::Left, kCream);
                  p.text("+" + std::to_string(amount), 52, 4, 60, 52, s);
              });
    }
}

// Adds the frames and the glyphs of the counters separately. The frames hold no values, since the
// digits from numbers.png are placed in their slots during the game.
void addCounters(Catalog& c)
{
    c.add("w_day.png", 96, 64, "day counter frame (3 digits)",
          [](Painter& p) { counterFrame(p, 96, 64, "DAY", 84); });
    c.add("w_gold.png", 190, 64, "gold counter frame (5 digits)", [](Painter& p) {
        counterFrame(p, 190, 64, "GOLD", 140);
        p.coin(166, 38, 15);
    });
    c.add("wave.png", 96, 64, "wave counter frame: current wave / waves tonight", [](Painter& p) {
        counterFrame(p, 96, 64, "WAVE", 84);
        // Midway between the two digits (cells at x 10 and 54) and as tall as they are.
        p.line(42, 45, 50, 24, kInk, 3.0);
    });
    c.add("numbers.png", 308, 25, "digits 0-9 and the decimal point, 28 x 25 cells",
          [](Painter& p) {
              // Eleven cells of 28 px make the width of 308. A digit d is found at x 28 * d and
              // the decimal point at 280, so neither the order nor the cell width may change
              // without the code that cuts the cells.
              for (int k = 0; k <= 10; ++k) {
                  TextStyle s = style(24, true, Align::Center, kInk);
                  s.outline = 1.5;
                  s.outlineColor = kCream;
                  s.minSize = 10;
                  // The text box starts above the picture and is taller than the 25 px cell; its
                  // middle, -2 + 14 = 12, falls close to the middle of the cell.
                  p.text(k < 10 ? std::to_string(k) : ".", k * 28.0, -2, 28, 28, s);
              }
          });
    c.add("hyphen.png", 24, 8, "dash standing in for a missing satisfaction digit",
          [](Painter& p) { p.box(2, 1, 20, 6, 3, kInk, kInk, 0.0); });
    c.add("cursor.png", 28, 38, "arrow marking the chosen price step or chapter", [](Painter& p) {
        p.polygon({{3, 4}, {26, 19}, {3, 34}, {9, 19}}, kRoof, kInk, 2.5);
    });
}

// Adds the price plate and one complete price list for each room grade, because the six prices
// depend on the grade and are drawn into the picture.
void addPriceWindow(Catalog& c)
{
    c.add("w_yadodai.png", 176, 56, "room price plate (tap to change the price)", [](Painter& p) {
        p.box(0, 0, 176, 56, 12, kWoodDark, kInk, 3.0);
        p.box(56, 8, 114, 40, 8, kParchment, kInk, 2.0);
        p.text("Price", 2, 4, 54, 48, style(18, true, Align::Center, kCream));
        p.text("G", 144, 8, 24, 40, style(20, true));
    });
    // Satisfaction change for steps k = 0 to 5, running from the cheapest price, which pleases
    // most, to the dearest. The drawing function captures the whole array by copy, so it does not
    // rely on this local.
    const int adjust[6] = {3, 2, 1, 0, -1, -2};
    for (int grade = 0; grade <= 29; ++grade) {
        c.add(
            numbered("w_yadodai_%d.png", grade), 180, 356,
            "price list of a grade " + std::to_string(grade) + " room: six steps and prices",
            [grade, adjust](Painter& p) {
                // The game places the list by its lower left, so the heading grows upwards.
                p.box(0, 0, 180, 356, 12, kWoodDark, kInk, 3.0);
                p.text("Room grade " + std::to_string(grade), 4, 3, 172, 26,
                       style(18, true, Align::Center, kCream));
                TextStyle column = style(14, true, Align::Center, kCream);
                column.minSize = 12.0;
                p.text("Price, satisfaction +", 4, 28, 172, 24, column);
                for (int k = 0; k < 6; ++k) {
                    // Row k is centred on y 78 + 50 * k and its 44 px box starts 22 above that.
                    // The last row is centred on 328 and ends at 350, 6 px above the bottom edge.
                    double y = 78 + 50 * k - 22;
                    p.box(6, y, 168, 44, 8, k % 2 ? kParchment : kParchment.shade(0.3), kInk, 2.0);
                    // The price grows with both the step and the grade: grade 0 runs from 5 to 10
                    // G, grade 29 from 5 * 30 = 150 to 10 * 30 = 300 G. The lists must show what
                    // the game charges, so this formula has to match the game's.
                    int price = (5 + k) * (grade + 1);
                    p.text(std::to_string(price) + " G", 40, y, 84, 44,
                           style(22, true, Align::Right));
                    // std::to_string writes a minus sign but no plus, so the plus is added by
                    // hand; zero stays without a sign.
                    std::string feel =
                        adjust[k] > 0 ? "+" + std::to_string(adjust[k]) : std::to_string(adjust[k]);
                    // A gain, a loss and no change each get a colour of their own, so the middle
                    // step at 0 does not look like either side.
                    Rgba tone = adjust[k] > 0 ? kWind.shade(-0.3)
                                              : (adjust[k] < 0 ? kRoof : kNeutral.shade(-0.3));
                    p.text(feel, 128, y, 44, 44, style(18, true, Align::Center, tone));
                }
            });
    }
}

void addGuestBoard(Catalog& c)
{
    // One background for each party size from 1 to 4. The slots for satisfaction, level and chance
    // are left without values, so the same picture fits whichever guests the party has.
    for (int n = 1; n <= 4; ++n) {
        // The header and the bottom margin take 80 px together and a guest takes 100: a party of 2
        // gives 280. The same height goes to the panel and to the cover list.
        int height = 80 + 100 * n;
        c.add(
            numbered("w_status_%d.png", n), 460, height,
            "guest board background for a party of " + std::to_string(n),
            [n, height](Painter& p) {
                p.panel(0, 0, 460, height);
                p.text("Satisfaction", 130, 24, 200, 32, style(20, true, Align::Right));
                p.box(338, 24, 66, 32, 6, kParchmentShade, kInk, 1.5);
                for (int k = 0; k < n; ++k) {
                    // A row is 96 px high in steps of 100, which leaves gaps of 4 px. For a party
                    // of 4 the last row starts at 362 and ends at 458, 22 px above the bottom edge
                    // of 480.
                    double top = 62 + 100 * k;
                    p.box(10, top, 440, 96, 10, kParchmentShade.shade(0.3), kWoodDark, 2.0);
                    p.text("Lv", 311, top + 20, 30, 28, style(18, true));
                    p.box(220, top + 64, 112, 12, 5, kInk.shade(0.6), kInk, 1.5);  // gauge slot
                    p.text("\u2665", 196, top + 56, 24, 26, style(18, true, Align::Center, kRoof));
                }
            },
            gamebuttons::onGuestBoard({460, height}, n));
    }
    c.add("gauge_4.png", 130, 10, "guest board: return-chance gauge (scaled)", [](Painter& p) {
        p.box(0, 0, 130, 10, 5, kRoof.shade(0.2), kClear, 0.0);
        p.fillRect(4, 2, 122, 2, kRoof.shade(0.55));
    });
}

// Adds the menu window and the small pictures laid over its dishes: name plates, locked plates,
// the mark and frame of a dish, and the value gauge.
void addBreakfast(Catalog& c)
{
    const char* dishes[4] = {"Bread", "Soup", "Eggs", "Roast"};
    // The catalog size and the cover list share this constant; the panel call repeats 400 x 380 in
    // figures and has to be changed along with it.
    constexpr gamebuttons::Size kMenu{400, 380};
    c.add(
        "w_menu.png", kMenu.w, kMenu.h, "breakfast menu with the four dishes",
        [dishes](Painter& p) {
            p.panel(0, 0, 400, 380);
            p.ribbon(18, 12, 300, 44, "Breakfast", 26);
            p.closeMark(362, 40, 20);
            p.text("Tap dishes to choose them,\nthen serve everyone.", 20, 68, 360, 60, style(19));
            for (int k = 0; k < 4; ++k) {
                // The dishes are centred on x 64, 154, 244 and 334, the same four columns that the
                // item, unit and monster grids use.
                double cx = 64 + 90 * k;
                p.circle(cx, 290, 30, Rgba::hex(0xFFFFFF), kInk, 2.0);
                // The branches follow the order of the dish names: 1 is Soup, 2 Eggs and 3 Roast,
                // while 0, Bread, falls to the last branch and is the one dish drawn from an icon.
                if (k == 1) {
                    p.circle(cx, 290, 20, Rgba::hex(0xE9A23B), kWoodDark, 2.0);
                } else if (k == 2) {
                    p.ellipse(cx, 290, 22, 14, Rgba::hex(0xF8E08E), kGoldDark, 2.0);
                } else if (k == 3) {
                    p.ellipse(cx, 292, 22, 15, kWoodDark.shade(0.1), kInk, 2.0);
                    p.line(cx + 10, 280, cx + 22, 268, kCream, 4.0);
                } else {
                    motif::icon(p, "bread", cx, 290, 48);
                }
            }
            // The bill line: the game's digits read "value G each x guests = bill G". The bill's
            // first digit never shows, so the "=" stands in its place.
            p.box(16, 328, 368, 40, 8, kParchmentShade.shade(0.2), kWoodDark, 1.5);
            p.text("G each \u00d7", 98, 330, 92, 26, style(17, true));
            p.text("=", 254, 340, 24, 26, style(20, true));
            p.text("G", 366, 340, 18, 26, style(18, true));
        },
        gamebuttons::onBreakfastMenu(kMenu));
    // At the highest value, 9, the bar keeps its full 60 px; a value of 3 gives 60 * 3 / 9 = 20
    // px.
    c.add("menu_gauge.png", 60, 16, "breakfast value gauge (scaled by value / 9)", [](Painter& p) {
        p.box(0, 0, 60, 16, 7, kGold, kInk, 2.0);
        p.fillRect(4, 4, 52, 3, kGold.shade(0.5));
    });
    c.add("w_menu_b_1.png", 84, 72, "breakfast: mark over a chosen dish", [](Painter& p) {
        // The fill has an alpha of 0.16, so the dish stays visible under the mark. The two lines
        // after the circle meet at (67, 19) and form a tick.
        p.box(2, 2, 80, 68, 10, kWind.withAlpha(0.16), kWind.shade(-0.2), 5.0);
        p.circle(68, 14, 12, kWind, kInk, 2.0);
        p.line(62, 14, 67, 19, kCream, 3.0);
        p.line(67, 19, 74, 9, kCream, 3.0);
    });
    c.add("w_menu_b_2.png", 84, 72, "breakfast: frame round a dish",
          [](Painter& p) { p.box(1, 1, 82, 70, 10, kClear, kWoodDark, 3.0); });
    // Here k runs from 1 to match the file names, so the name is taken from dishes[k - 1].
    for (int k = 1; k <= 4; ++k) {
        std::string label = dishes[k - 1];
        c.add(numbered("w_menu_n_%d.png", k), 84, 30,
              "breakfast: name of dish " + std::to_string(k), [label](Painter& p) {
                  p.box(0, 0, 84, 30, 8, kParchment.shade(0.3), kWoodDark, 1.5);
                  p.text(label, 2, 0, 80, 30, style(18));
              });
        c.add(numbered("w_menu_s_%d.png", k), 84, 30,
              "breakfast: dish " + std::to_string(k) + " needs a better living room",
              [k](Painter& p) {
                  p.box(0, 0, 84, 30, 8, kStone.shade(-0.2), kInk, 1.5);
                  // Dish k needs living room level k + 1: dish 1 shows Lv 2 and dish 4 shows Lv 5.
                  // The living room dialogs in addUpgradeDialogs state the same rule from the
                  // other side, so the two must change together.
                  p.text("Lv " + std::to_string(k + 1), 20, 0, 62, 30,
                         style(18, true, Align::Center, kCream));
                  p.box(6, 11, 14, 12, 2, kGold, kInk, 1.5);  // padlock
                  p.circle(13, 11, 5, kClear, kGold, 2.0);
              });
    }
}

// Adds four pictures per item (offer, empty cover, detail and found banner), then the item window,
// the gold exchange and the reward window. An item's text, icon and price share the index i, while
// its files are numbered i + 1. The TextBook must hold at least twelve items, as item() throws
// beyond its end.
void addMerchantAndItems(Catalog& c, const TextBook& texts)
{
    for (int i = 0; i < 12; ++i) {
        // This is a reference into the TextBook, but the lambdas in this loop that capture item by
        // value take a copy of the whole ItemText, so these pictures do not need the TextBook
        // later.
        const ItemText& item = texts.item(i);
        std::string icon = kItemIcons[i];
        int price = kItemPrice[i];
        c.add(
            numbered("w_buy_%d.png", i + 1), 380, 180, "merchant's offer: " + item.name,
            [item, icon, price](Painter& p) {
                p.panel(0, 0, 380, 180);
                p.text("The merchant offers:", 20, 14, 300, 28, style(19, false, Align::Left));
                // The icon's tile is 96 px square around (66, 96), the point the icon is drawn on;
                // moving one means moving the other.
                p.box(18, 48, 96, 96, 12, kParchmentShade, kWoodDark, 2.0);
                motif::icon(p, icon, 66, 96, 80);
                p.text(item.name, 124, 44, 196, 34, style(24, true, Align::Left));
                p.text(item.effect, 124, 78, 240, 62, style(18, false, Align::Left));
                p.coin(136, 156, 11);
                p.text(std::to_string(price) + "\u00a0G", 152, 142, 200, 28,
                       style(20, true, Align::Left));
            },
            gamebuttons::onMerchantOffer({380, 180}));
        // Opaque, so that the item's name under it never shows through beside its "None"; the
        // item's icon shows dimmed.
        c.add(numbered("w_item_s_%d.png", i + 1), gamebuttons::kItemEmptyMark.w,
              gamebuttons::kItemEmptyMark.h,
              "item window: cover over " + item.name + " while none is held", [icon](Painter& p) {
                  // Same size as a card in w_item.png, so the cover hides the card completely,
                  // icon and short name included.
                  p.box(0, 0, 84, 120, 10, Rgba::hex(0x5A514B), kInk, 2.0);
                  motif::icon(p, icon, 42, 46, 64);
                  // This sheet goes on after the icon and before the word: it dims the icon but
                  // leaves "None" bright.
                  p.box(2, 2, 80, 116, 9, Rgba::hex(0x4A423D, 0.6), kClear, 0.0);
                  p.text("None", 0, 84, 84, 30, style(18, true, Align::Center, kCream));
              });
        c.add(numbered("w_item_%d.png", i + 1), 360, 400, "item detail: " + item.name,
              [item, icon](Painter& p) {
                  p.panel(0, 0, 360, 400);
                  p.ribbon(30, 16, 300, 46, item.name, 24);
                  p.box(120, 76, 120, 120, 16, kParchmentShade, kWoodDark, 2.0);
                  motif::icon(p, icon, 180, 136, 100);
                  p.text(item.effect, 24, 204, 312, 80, style(20));
                  p.text("You have:", 40, 302, 150, 36, style(20, true, Align::Right));
                  // An empty slot for the number held, which changes during the game and so cannot
                  // be part of the picture.
                  p.box(204, 302, 44, 36, 6, kParchment.shade(0.4), kInk, 1.5);
                  p.text("Tap anywhere to close", 20, 350, 320, 30, style(18));
              });
        // These numbers are padded to two digits, unlike the other item files: the first item is
        // w_get_01.png here but w_item_1.png above.
        c.add(numbered("w_get_%02d.png", i + 1), 460, 160, "item-get banner: " + item.name,
              [item, icon](Painter& p) {
                  p.panel(0, 0, 460, 160);
                  p.box(20, 24, 112, 112, 14, kParchmentShade, kWoodDark, 2.0);
                  motif::icon(p, icon, 76, 80, 96);
                  p.sparkle(124, 30, 12, kGold);
                  p.text("You found an item!", 144, 20, 300, 40,
                         style(22, true, Align::Left, kRoof));
                  p.text(item.name, 144, 62, 300, 40, style(28, true, Align::Left));
                  p.text("It was left behind in the corridor.", 144, 102, 300, 40,
                         style(18, false, Align::Left));
              });
    }
    constexpr gamebuttons::Size kItemWindow{400, 480};
    // Unlike the pictures in the loop, this one reads the TextBook through a reference while it is
    // drawn.
    c.add(
        "w_item.png", kItemWindow.w, kItemWindow.h, "item window: the twelve items",
        [&texts](Painter& p) {
            windowFrame(p, 400, 480, "Items", 300);
            p.closeMark(362, 38, 20);
            for (int i = 0; i < 12; ++i) {
                // Item i stands in column i % 4 and row i / 4. Item 6 is centred on x 64 + 90 * 2
                // = 244 and y 130 + 135 * 1 = 265.
                double cx = 64 + 90 * (i % 4);
                double cy = 130 + 135 * (i / 4);
                // The 84 x 120 cards leave gaps of 6 px between columns and 15 px between rows.
                p.box(cx - 42, cy - 60, 84, 120, 10, kParchmentShade.shade(0.3), kWoodDark, 2.0);
                motif::icon(p, kItemIcons[i], cx, cy - 14, 64);
                p.text(texts.item(i).shortName, cx - 42, cy + 26, 84, 30, style(18, false));
            }
        },
        gamebuttons::onItemWindow(kItemWindow));
    c.add("w_exchange.png", 400, 480, "gold exchange: four packs of gold", [](Painter& p) {
        windowFrame(p, 400, 480, "Gold Shop", 300);
        p.closeMark(362, 38, 20);
        const int amounts[4] = {3000, 10000, 18000, 30000};
        for (int k = 0; k < 4; ++k) {
            // The rows are 84 px high in steps of 100; the last is centred on 415 and ends at 457,
            // inside the panel's 480.
            double cy = 115 + 100 * k;
            p.box(18, cy - 42, 364, 84, 12, kParchmentShade.shade(0.3), kWoodDark, 2.0);
            // Pack k shows k + 1 coins, each placed 10 px right of and 8 px above the one before,
            // so a larger pack has a visibly larger pile.
            for (int c2 = 0; c2 <= k; ++c2) {
                p.coin(44 + c2 * 10, cy + 10 - c2 * 8, 16);
            }
            p.text(withThousands(amounts[k]) + " G", 96, cy - 30, 170, 60,
                   style(26, true, Align::Left));
            p.button(282, cy - 32, 92, 64, "Buy", 24);
        }
    });
    // Low enough to stay clear of the stage-clear banner above it; the game sets the numbers
    // from the picture's bottom edge, so the rows keep their distance from it.
    c.add("w_clear.png", 320, 170, "reward window: experience and gold won", [](Painter& p) {
        p.panel(0, 0, 320, 170);
        p.ribbon(30, 10, 260, 44, "Rewards", 26);
        p.text("EXP", 20, 72, 90, 36, style(22, true, Align::Right));
        // This slot and the one for gold stay empty, as the amounts won are set by the game.
        p.box(112, 72, 118, 36, 6, kParchment.shade(0.4), kInk, 1.5);
        p.text("Gold", 10, 110, 64, 36, style(22, true, Align::Right));
        p.box(76, 110, 118, 36, 6, kParchment.shade(0.4), kInk, 1.5);
        p.coin(212, 128, 14);
    });
}

// Adds the three chapter pages, the cover for locked chapters, the unit list and the three monster
// pages. The chapter pages read their titles from the TextBook while drawing; the figures come
// from the sheets in sheetDir, which the lambdas keep as a copy of the string.
void addBooks(Catalog& c, const TextBook& texts, const std::string& sheetDir)
{
    for (int page = 1; page <= 3; ++page) {
        c.add(
            numbered("w_chapter_%d.png", page), 400, 480,
            "stage select page " + std::to_string(page) + ": chapters " +
                std::to_string(page * 10 - 9) + "-" + std::to_string(page * 10),
            [page, &texts](Painter& p) {
                windowFrame(p, 400, 480, "Chapters", 200);
                tabs(p, page);
                for (int r = 0; r < 10; ++r) {
                    // chapterTitle counts from 1, so the row index is shifted by one: page 3, row
                    // 9 gives 2 * 10 + 9 + 1 = 30, the last chapter.
                    int chapter = (page - 1) * 10 + r + 1;
                    // Ten rows of 36 px in steps of 40 start below the header; the last one is
                    // centred on 444 and ends at 462, inside the 480 px window.
                    double cy = 84 + 40 * r;
                    p.box(38, cy - 18, 346, 36, 8, r % 2 ? kParchment : kParchmentShade.shade(0.4),
                          kWoodDark, 1.5);
                    p.text(std::to_string(chapter), 38, cy - 18, 40, 36, style(20, true));
                    // Starts under the lock sheet, which leaves the number in view.
                    p.text(texts.chapterTitle(chapter), 100, cy - 18, 280, 36,
                           style(19, false, Align::Left));
                }
            },
            gamebuttons::onChapterPage({400, 480}, page));
    }
    // As wide as a row's title, inside the page's frame.
    c.add("w_chapter_sheet.png", gamebuttons::kChapterSheet.w, gamebuttons::kChapterSheet.h,
          "stage select: cover over a chapter not yet reached", [](Painter& p) {
              p.box(0, 0, 290, 36, 8, kStone.shade(-0.15), kInk, 2.0);
              p.box(16, 13, 16, 14, 2, kGold, kInk, 1.5);
              p.circle(24, 13, 6, kClear, kGold, 2.5);
              p.text("Locked", 40, 0, 220, 36, style(19, true, Align::Center, kCream));
          });
    c.add("w_unit.png", 400, 584, "unit list: sixteen kinds of adventurer", [sheetDir](Painter& p) {
        p.panel(0, 0, 400, 584);
        p.text("Adventurers", 22, 4, 300, 34, style(22, true, Align::Left));
        p.closeMark(360, 20, 16);
        for (int i = 0; i < 16; ++i) {
            double cx = 64 + 90 * (i % 4);
            // The grid starts higher than in the item window, at 99 instead of 130, to fit four
            // rows: the last is centred on 504 and ends at 564, 20 px above the bottom edge.
            double cy = 99 + 135 * (i / 4);
            // The last row, places 12-15, holds the special units and gets a golden, thicker
            // frame. They are four, like the unlock prices in addBasics.
            bool special = i >= 12;
            double left = cx - 42;
            double top = cy - 60;
            p.box(left, top, 84, 120, 10, special ? kGold.shade(0.5) : kParchmentShade.shade(0.3),
                  special ? kGoldDark : kWoodDark, special ? 3.0 : 2.0);
            const auto& kinds = kUnitListKinds[static_cast<size_t>(i)];
            // A negative second entry means a card with a single unit, drawn at a scale of 0.95.
            // Otherwise the three entries are all real kinds and share the card at 0.7.
            if (kinds[1] < 0) {
                unitPortrait(p, sheetDir, kinds[0], cx, cy - 12, 0.95, left, top);
            } else {
                // Drawn from last to first, so that the left figure, kinds[0], ends up in front of
                // the others. They stand 20 px apart, the middle one 6 px lower.
                for (int k = 2; k >= 0; --k) {
                    unitPortrait(p, sheetDir, kinds[static_cast<size_t>(k)], cx - 20 + 20 * k,
                                 cy - 14 + (k == 1 ? 6 : 0), 0.7, left, top);
                }
            }
            // The number is the place in the list, not the kind: the last card shows No. 16 but
            // draws kind 22.
            p.text("No. " + std::to_string(i + 1), left, cy + 30, 84, 28, style(18, true));
        }
    });
    for (int page = 1; page <= 3; ++page) {
        c.add(numbered("w_monster%d.png", page), 400, 480,
              "monster book page " + std::to_string(page) + ": kinds " +
                  std::to_string(page * 12 - 11) + "-" + std::to_string(page * 12),
              [page, sheetDir](Painter& p) {
                  windowFrame(p, 400, 480, "Monsters", 200);
                  tabs(p, page);
                  for (int j = 0; j < 12; ++j) {
                      // Kinds count from 0 and the printed numbers from 1. Page 2, j = 5 gives
                      // kind 17, printed as No. 18 and cut from enemy.png at x 400 * (17 / 12) =
                      // 400 and y 100 * (17 % 12) = 500.
                      int kind = (page - 1) * 12 + j;
                      double cx = 64 + 90 * (j % 4);
                      double cy = 130 + 135 * (j / 4);
                      Rgba attr = attributeColor(kMonsterAttribute[kind]);
                      // Fill and rim are two shades of the attribute's colour, so the card itself
                      // tells the monster's attribute.
                      p.box(cx - 42, cy - 60, 84, 120, 10, attr.shade(0.7), attr.shade(-0.3), 2.5);
                      // Frame 0 of the kind's row; twelve kinds to a 400 px column.
                      motif::sheetCell(p, sheetDir + "/enemy.png", 400.0 * (kind / 12),
                                       100.0 * (kind % 12), 100, 100, 50, 50, cx, cy - 14, 0.82,
                                       cx - 42, cy - 60, 84, 120);
                      p.text("No. " + std::to_string(kind + 1), cx - 42, cy + 30, 84, 28,
                             style(18, true));
                  }
              });
    }
}

// Adds the dialogs for five pieces of furniture, the living quarters and six tools, as a question
// and, under a name ending in b, as the notice after the purchase. An Offer is built first; the
// drawing function keeps a copy, and offerCovers gets the same Offer, so the covers agree with the
// text drawn.
void addUpgradeDialogs(Catalog& c)
{
    struct Piece {
        const char* file;
        const char* name;
    };
    // The position in this table is the slot number that the switch below draws by, with the floor
    // in the default case. Reordering the table needs the same change in the cases.
    const Piece pieces[5] = {
        {"bed", "Bed"}, {"sofa", "Sofa"}, {"bath", "Bath"}, {"table", "Table"}, {"floor", "Floor"}};
    // Price of the step from grade n to n + 1, stored at n - 1: going from grade 3 to 4 costs
    // interiorPrice[2] = 500.
    const int interiorPrice[4] = {100, 200, 500, 1000};
    for (int slot = 0; slot < 5; ++slot) {
        for (int n = 1; n <= 4; ++n) {
            for (int bought = 0; bought <= 1; ++bought) {
                std::string name = std::string("w_") + pieces[slot].file + "_" + std::to_string(n) +
                                   (bought ? "b.png" : ".png");
                Offer offer;
                offer.title = std::string(bought ? "New " : "Upgrade the ") + pieces[slot].name +
                              (bought ? "!" : "?");
                offer.line1 = "Grade " + step(std::to_string(n), std::to_string(n + 1));
                offer.line2 = "A finer piece raises the room grade.";
                // Filled in for the bought notice as well, where upgradeBody does not show it
                // because it tests bought first.
                offer.price = std::to_string(interiorPrice[n - 1]) + " G";
                offer.bought = bought == 1;
                int s = slot;
                c.add(
                    name, 500, 330,
                    std::string(bought ? "bought: " : "offer: ") + pieces[slot].name + " grade " +
                        std::to_string(n) + " to " + std::to_string(n + 1),
                    [offer, s, n](Painter& p) {
                        upgradeBody(p, offer, [&p, s, n](int look) {
                            // upgradeBody passes 0 or 1 as look, so with n from 1 to 4 the grade
                            // drawn lies between 1 and 5.
                            int g = n + look;
                            double x = look == 0 ? 30 : 180;
                            p.box(x - 6, 80, 124, 170, 10, kParchmentShade, kWoodDark, 2.0);
                            switch (s) {
                                case 0:
                                    motif::bed(p, x + 28, 86, 56, 112, g, false, 1);
                                    break;
                                case 1:
                                    motif::sofa(p, x + 2, 120, 108, 54, g);
                                    break;
                                case 2:
                                    motif::bath(p, x + 2, 120, 108, 54, g);
                                    break;
                                case 3:
                                    motif::table(p, x + 4, 96, 104, 104, g, false, 0);
                                    break;
                                default:
                                    motif::floorPiece(p, x + 10, 92, 92, 108, g);
                                    break;
                            }
                            for (int k = 0; k < g; ++k) {
                                // One star per grade, centred on x + 56, the middle of the frame:
                                // the row starts (g - 1) * 10 to the left and steps by 20. For g =
                                // 3 the stars stand at -20, 0 and +20 from the middle.
                                p.star(x + 56 - (g - 1) * 10 + k * 20, 226, 8, kGold);
                            }
                        });
                    },
                    offerCovers(offer));
            }
        }
    }
    // Indexed by n - 1 like interiorPrice: going from level 2 to 3 costs 600.
    const int livingPrice[4] = {300, 600, 1500, 3000};
    for (int n = 1; n <= 4; ++n) {
        for (int bought = 0; bought <= 1; ++bought) {
            Offer offer;
            offer.title = bought ? "Living Room Improved!" : "Improve the Living Room?";
            offer.line1 = "Level " + step(std::to_string(n), std::to_string(n + 1));
            // Has to agree with w_menu_s_n.png, which says that dish n needs level n + 1.
            offer.line2 = "Unlocks breakfast dish " + std::to_string(n) + ".";
            offer.price = std::to_string(livingPrice[n - 1]) + " G";
            offer.bought = bought == 1;
            c.add(
                std::string("w_room_") + std::to_string(n) + (bought ? "b.png" : ".png"), 500, 330,
                std::string(bought ? "bought: " : "offer: ") + "living quarters level " +
                    std::to_string(n) + " to " + std::to_string(n + 1),
                [offer, n](Painter& p) {
                    upgradeBody(p, offer, [&p, n](int look) {
                        int g = n + look;
                        double x = look == 0 ? 30 : 180;
                        p.box(x - 6, 80, 124, 170, 10, kParchmentShade, kWoodDark, 2.0);
                        motif::bed(p, x + 6, 90, 100, 100, g, false, 2);
                        for (int k = 0; k < g; ++k) {
                            p.star(x + 56 - (g - 1) * 10 + k * 20, 226, 8, kGold);
                        }
                    });
                },
                offerCovers(offer));
        }
    }
    struct Tool {
        const char* file;
        const char* name;
        const char* stat;
        // Written straight after a figure. The trap's unit brings its own no-break space, so its
        // figure and unit stay together on one line.
        const char* unit;
        // The figures for levels 1 to 5, stored at level - 1. They are drawn as text, so they have
        // to match the strength the game gives the tool.
        std::array<int, 5> values;
        // Chooses doorPrice instead of toolPrice.
        bool door;
    };
    // The position here is the kind that the drawing switch below goes by: 0 is the door, 1 the
    // cannon, and so on to the trap in the default case.
    const Tool tools[6] = {
        {"door", "Doors and Torii", "Door strength", "", {30, 60, 90, 120, 150}, true},
        {"cannon", "Cannon", "Ball power", "", {400, 1000, 1800, 2800, 4000}, false},
        {"monster", "Summon", "Summon power", "", {100, 200, 400, 800, 1600}, false},
        {"magic", "Magicians", "Magic power", "", {12, 24, 42, 66, 96}, false},
        {"soldier", "Warriors", "Attack power", "", {12, 24, 42, 66, 96}, false},
        {"trap", "Trap", "Holds a monster", "\u00a0s", {3, 4, 5, 6, 7}, false},
    };
    // The stat on its own line and its figures on the next, so the figures never wrap.
    auto figure = [](const Tool& tool, int level) {
        // The level must be 1-5, since the array is read without a range check: level 5 of the
        // trap gives values[4], 7 s.
        return std::to_string(tool.values[static_cast<size_t>(level - 1)]) + tool.unit;
    };
    // Indexed by the present level, unlike the furniture prices, so entry 0 is a filler. Going
    // from level 2 to 3 costs doorPrice[2] = 1000 for the door and toolPrice[2] = 600 for another
    // tool; level 5 has no next step and reads neither table.
    const int doorPrice[5] = {0, 500, 1000, 2500, 5000};
    const int toolPrice[5] = {0, 300, 600, 1500, 3000};
    for (int kind = 0; kind < 6; ++kind) {
        const Tool& tool = tools[kind];
        for (int level = 1; level <= 5; ++level) {
            for (int bought = 0; bought <= 1; ++bought) {
                if (bought && level == 5) {
                    continue;  // a tool at the highest level cannot be bought again
                }
                Offer offer;
                // At level 5 the dialog turns from a question into a statement: no price, no arrow
                // and no covers for yes and no.
                bool top = level == 5 && !bought;
                offer.title = top ? std::string(tool.name) + " at Level 5"
                                  : (bought ? std::string(tool.name) + " Upgraded!"
                                            : "Upgrade the " + std::string(tool.name) + "?");
                offer.line1 =
                    top ? "Level 5"
                        : "Level " + step(std::to_string(level), std::to_string(level + 1));
                // The top case is kept apart because level + 1 would read past the five values.
                // The cannon at level 2 gets "Ball power:" and, on the next line, 1000 → 1800.
                offer.line2 =
                    std::string(tool.stat) + ":\n" +
                    (top ? figure(tool, 5) : step(figure(tool, level), figure(tool, level + 1)));
                // The empty string is what makes upgradeBody and offerCovers treat this as the
                // highest level.
                offer.price =
                    top ? ""
                        : std::to_string(tool.door ? doorPrice[level] : toolPrice[level]) + " G";
                offer.bought = bought == 1;
                // The drawing function gets the kind and the finished Offer, not tool, which
                // refers to a table local to this function.
                int k = kind;
                c.add(
                    std::string("w_") + tool.file + "_" + std::to_string(level) +
                        (bought ? "b.png" : ".png"),
                    500, 330,
                    std::string(bought ? "bought: " : (top ? "at the top: " : "offer: ")) +
                        tool.name + " level " + std::to_string(level),
                    [offer, k, level, top](Painter& p) {
                        upgradeBody(p, offer, [&p, k, level, top](int look) {
                            // At the top the right-hand piece shows level 5; level + look would
                            // give 6 there.
                            int l = top ? 5 : level + look;
                            double x = look == 0 ? 30 : 180;
                            // upgradeBody asks for both looks in every case, so the left piece is
                            // dropped here when there is just one level to show.
                            if (top && look == 0) {
                                return;
                            }
                            p.box(x - 6, 80, 124, 170, 10, kParchmentShade, kWoodDark, 2.0);
                            double cx = x + 56;
                            // The level reaches the cannon and the trap alone. The other four
                            // pieces look the same on both sides, and the "Lv" line below them
                            // shows the difference.
                            switch (k) {
                                case 0:
                                    motif::torii(p, x + 6, 100, 100, 80, kRoof);
                                    break;
                                case 1:
                                    motif::cannon(p, cx, 150, 100, l);
                                    break;
                                case 2:
                                    motif::icon(p, "star", cx, 140, 90);
                                    break;
                                case 3:
                                    motif::adventurer(p, cx, 144, 100, kWater, 1);
                                    break;
                                case 4:
                                    motif::adventurer(p, cx, 144, 100, kRoof, 0);
                                    break;
                                default:
                                    motif::trap(p, cx, 140, 100, 70, l, false);
                                    break;
                            }
                            p.text("Lv " + std::to_string(l), x - 6, 204, 124, 40,
                                   style(24, true, Align::Center, kRoof));
                        });
                    },
                    offerCovers(offer));
            }
        }
    }
}

// Adds the notices that carry no buttons of their own, which is why no cover lists are passed
// here.
void addMessages(Catalog& c, const std::string& sheetDir)
{
    c.add("w_shortage.png", 440, 110, "not enough gold", [](Painter& p) {
        p.panel(0, 0, 440, 110);
        p.coin(56, 55, 24);
        // The stroke runs through (56, 55), the centre of the coin, and crosses it out; it has to
        // come after the coin to lie on top.
        p.line(34, 77, 78, 33, kRoof, 5.0);
        p.text("Not enough gold!", 90, 14, 330, 82, style(28, true, Align::Center, kRoof));
    });
    c.add("w_quit.png", 360, 110, "speech bubble of a party that finds no room", [](Painter& p) {
        p.polygon({{156, 80}, {204, 80}, {180, 108}}, kCream, kInk, 3.0);
        p.box(0, 0, 360, 96, 24, kCream, kInk, 3.0);
        // The order matters: first the outlined tail, then the bubble over its upper end, then
        // this patch without an outline, which wipes away the bubble's bottom line between them so
        // that both read as one shape.
        p.polygon({{158, 90}, {202, 90}, {180, 106}}, kCream, kCream, 0.0);
        p.text("No room good enough...\nWe'll try elsewhere!", 14, 6, 332, 84, style(22, true));
    });
    c.add("w_friend.png", 480, 140, "a lone adventurer joined another party", [](Painter& p) {
        p.panel(0, 0, 480, 140);
        // The two figures use the same colours and last arguments as the Magicians and Warriors
        // dialogs, so they are recognised as the same kinds.
        motif::adventurer(p, 60, 74, 80, kWater, 1);
        motif::adventurer(p, 420, 74, 80, kRoof, 0);
        p.text("A lone adventurer\njoined another party!", 100, 14, 280, 112, style(24, true));
    });
    // The monster's cell follows the rule of the monster book: kind 15 lies at x 400 * (15 / 12) =
    // 400 and y 100 * (15 % 12) = 300 of enemy.png. If the sheet's layout changes, both places
    // need the change.
    c.add("w_gameover.png", 500, 360, "the morning after a lost night", [sheetDir](Painter& p) {
        p.panel(0, 0, 500, 360);
        p.ribbon(60, 16, 380, 50, "The Door Fell...", 28);
        // An orc (kind 15) from the character sheet, grinning in the broken doorway's light.
        motif::sheetCell(p, sheetDir + "/enemy.png", 400, 300, 100, 100, 50, 50, 130, 160, 1.4, 20,
                         70, 460, 160);
        motif::doubleDoor(p, 300, 120, 150, 100, kWoodDark, motif::DoorState::Broken);
        // The two literals join into one string, so the space at the end of the first is what
        // separates the sentences.
        p.text(
            "The monsters broke through the main door last night. "
            "The guests wake up sore and worried.",
            30, 232, 440, 80, style(20));
        p.text("Tap to go on", 30, 310, 440, 34, style(20, true, Align::Center, kRoof));
    });
}

}  // namespace

// Needs a TextBook whose load returned true: the item texts are read during this call, and a
// missing item would throw. The chapter pages and the item window keep a reference to texts and
// read it when drawn, so the caller must keep it alive until then; sheetDir is copied and may go
// out of scope. The calls do not depend on each other, and their order sets the order of the
// catalog entries.
void addWindowPictures(Catalog& catalog, const TextBook& texts, const std::string& sheetDir)
{
    addBasics(catalog);
    addCounters(catalog);
    addPriceWindow(catalog);
    addGuestBoard(catalog);
    addBreakfast(catalog);
    addMerchantAndItems(catalog, texts);
    addBooks(catalog, texts, sheetDir);
    addUpgradeDialogs(catalog);
    addMessages(catalog, sheetDir);
}
