// The proof the picture generators run over every text before they write a picture: wraps inside
// words and figures, texts too big for their boxes, texts meeting each other, texts under the
// game's buttons and labels.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/GameButtons.h"
#include "common/TextProof.h"

namespace {

using textproof::Box;
using textproof::Cover;
using textproof::Proof;

constexpr const char* kFont = "DejaVu Sans 20px";

// A picture to draw on, watched by a proof with the given covers unless told otherwise, with
// layouts in the generators' font.
class Canvas {
public:
    explicit Canvas(int width = 400, int height = 300, std::vector<Cover> covers = {},
                    bool watched = true)
        : proof_(std::move(covers)),
          surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
          cr_(cairo_create(surface_))
    {
        if (watched) {
            proof_.watch(cr_);
        }
    }
    ~Canvas()
    {
        for (PangoLayout* layout : layouts_) {
            g_object_unref(layout);
        }
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    const std::vector<std::string>& faults() const { return proof_.faults(); }

    // Checks the layout shown at (x, y) against the box; the faults it left.
    std::vector<std::string> place(PangoLayout* layout, double x, double y, const Box& box)
    {
        const size_t before = proof_.faults().size();
        Proof::check(cr_, layout, x, y, box);
        return {proof_.faults().begin() + static_cast<long>(before), proof_.faults().end()};
    }

    // The layout's size in pixels.
    static Box sizeOf(PangoLayout* layout, double x = 0.0, double y = 0.0)
    {
        int width = 0;
        int height = 0;
        pango_layout_get_pixel_size(layout, &width, &height);
        return {x, y, static_cast<double>(width), static_cast<double>(height)};
    }

    // Wrapped to width when width > 0 (as the generators wrap, unless told otherwise), one line
    // per paragraph otherwise.
    PangoLayout* layout(const std::string& text, double width = 0.0,
                        PangoAlignment align = PANGO_ALIGN_LEFT,
                        PangoWrapMode wrap = PANGO_WRAP_WORD)
    {
        PangoLayout* layout = pango_cairo_create_layout(cr_);
        PangoFontDescription* font = pango_font_description_from_string(kFont);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_wrap(layout, wrap);
        pango_layout_set_alignment(layout, align);
        if (width > 0.0) {
            pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
        }
        pango_layout_set_text(layout, text.c_str(), -1);
        layouts_.push_back(layout);
        return layout;
    }

    // A width that holds this line and not one more letter.
    double widthHolding(const std::string& line)
    {
        int width = 0;
        pango_layout_get_pixel_size(layout(line), &width, nullptr);
        return width + 2.0;
    }

    int lineCount(PangoLayout* layout) const { return pango_layout_get_line_count(layout); }

private:
    Proof proof_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    std::vector<PangoLayout*> layouts_;
};

std::string joined(const std::vector<std::string>& faults)
{
    std::string out;
    for (const std::string& fault : faults) {
        out += fault + "\n";
    }
    return out;
}

struct WrapCase {
    const char* name;
    const char* text;
    const char* firstLine;  // the box is just wide enough for this
    const char* fault;      // a part of the one fault expected, or empty for none
};

void PrintTo(const WrapCase& c, std::ostream* out)
{
    *out << c.name;
}

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, WrapsOnlyBetweenWholeWordsAndFigures)
{
    const WrapCase& c = GetParam();
    Canvas canvas;
    PangoLayout* layout = canvas.layout(c.text, canvas.widthHolding(c.firstLine));
    ASSERT_GT(canvas.lineCount(layout), 1) << "the case must wrap to mean anything";
    const std::vector<std::string> faults = textproof::layoutFaults(layout, 400, 300);
    if (std::string(c.fault).empty()) {
        EXPECT_TRUE(faults.empty()) << joined(faults);
    } else {
        ASSERT_EQ(faults.size(), 1u) << joined(faults);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(TextProof, WrapTest, ::testing::Values(
    WrapCase{"UnitLeftAlone",        "Holds a monster: 6 s",   "Holds a monster: 6",
             "wraps inside a figure at \"6 | s\""},
    WrapCase{"GoldSignLeftAlone",    "Unlock for 1000 G",      "Unlock for 1000",
             "wraps inside a figure"},
    WrapCase{"ArrowStartsALine",     "Door strength: 30 \u2192 60", "Door strength: 30",
             "wraps inside a figure at \"30 | \u2192\""},
    WrapCase{"ArrowEndsALine",       "Ball power: 400 \u2192 1000", "Ball power: 400 \u2192",
             "wraps inside a figure"},
    WrapCase{"SumSplit",             "Attack 9 + 9 a level",   "Attack 9 +",
             "wraps inside a figure"},
    WrapCase{"NumberSignSplit",      "Monster No. 12",         "Monster No.",
             "wraps inside a figure"},
    WrapCase{"FigureKeptWhole",      "Door strength: 30\u00a0\u2192\u00a060", "Door strength:", ""},
    WrapCase{"FigureThenAWord",      "Strikes every 1.1\u00a0s in the night",
             "Strikes every 1.1\u00a0s", ""},
    WrapCase{"WordBeforeAFigure",    "Unlock for 1000\u00a0G", "Unlock for", ""},
    WrapCase{"PlainWords",           "Travels dressed as a brave", "Travels dressed", ""}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(TextProof, AWordWiderThanItsBoxIsRefusedWhetherItOverflowsOrBreaks)
{
    struct Case {
        PangoWrapMode wrap;
        const char* fault;
    };
    for (const Case& c : {Case{PANGO_WRAP_WORD, "needs"},
                          Case{PANGO_WRAP_WORD_CHAR, "wraps inside a word at \"Unbre"}}) {
        Canvas canvas;
        const double width = canvas.widthHolding("Unbre");
        PangoLayout* layout = canvas.layout("Unbreakable", width, PANGO_ALIGN_LEFT, c.wrap);
        const std::string faults = joined(textproof::layoutFaults(layout, width, 300));
        EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
    }
}

TEST(TextProof, APlannedLineBreakIsNoWrap)
{
    Canvas canvas;
    PangoLayout* layout =
        canvas.layout("Holds a monster:\n7\u00a0s", canvas.widthHolding("Holds a monster:"));
    EXPECT_TRUE(textproof::layoutFaults(layout, 400, 300).empty());
}

TEST(TextProof, LinesMustFitTheBox)
{
    Canvas canvas;
    PangoLayout* layout = canvas.layout("One\nTwo\nThree");
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    EXPECT_TRUE(textproof::layoutFaults(layout, width, height).empty());
    const std::vector<std::string> tooShort = textproof::layoutFaults(layout, width, height / 2.0);
    ASSERT_EQ(tooShort.size(), 1u);
    EXPECT_NE(tooShort[0].find("needs"), std::string::npos) << tooShort[0];
    EXPECT_EQ(textproof::layoutFaults(layout, width / 2.0, height).size(), 1u);
}

TEST(TextProof, PlacedTextStaysInItsBoxAndOnThePicture)
{
    Canvas canvas(400, 300);
    PangoLayout* layout = canvas.layout("Tap to close");
    const Box box = Canvas::sizeOf(layout, 20, 20);
    EXPECT_TRUE(canvas.place(layout, 20, 20, box).empty()) << joined(canvas.faults());

    const std::vector<std::string> shifted = canvas.place(layout, 40, 20, box);
    EXPECT_NE(joined(shifted).find("reaches out of its box by 20.0 px right"), std::string::npos)
        << joined(shifted);

    // On a picture of its own: the text would meet its copies above.
    Canvas edge(400, 300);
    PangoLayout* edgeLayout = edge.layout("Tap to close");
    const std::vector<std::string> offEdge =
        edge.place(edgeLayout, -40, 20, Canvas::sizeOf(edgeLayout, -40, 20));
    ASSERT_EQ(offEdge.size(), 1u) << joined(offEdge);
    EXPECT_NE(offEdge[0].find("cut off by the picture's edge"), std::string::npos) << offEdge[0];
}

TEST(TextProof, TextUnderAButtonIsRefusedLineByLine)
{
    // Centred in a 300 px box at (50, 50): the short second line leaves room on both sides.
    const char* text = "A long first line of text\nshort";
    double height = 0.0;
    {
        Canvas measure;
        height = Canvas::sizeOf(measure.layout(text, 300, PANGO_ALIGN_CENTER)).h;
    }
    const Box box{50, 50, 300, height};
    const double secondLine = 50 + height * 0.75;

    Canvas beside(400, 300, {{"the yes button", {300, secondLine - 5, 50, 10}}});
    EXPECT_TRUE(beside.place(beside.layout(text, 300, PANGO_ALIGN_CENTER), 50, 50, box).empty())
        << joined(beside.faults());

    Canvas over(400, 300, {{"the yes button", {300, 55, 50, 10}}});
    const std::vector<std::string> faults =
        over.place(over.layout(text, 300, PANGO_ALIGN_CENTER), 50, 50, box);
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_NE(faults[0].find("meets the yes button"), std::string::npos) << faults[0];
}

TEST(TextProof, TwoTextsOfOnePictureMustNotMeet)
{
    struct Case {
        const char* name;
        double secondX;  // where the second text starts, as a share of the first one's width
        bool fault;
    };
    for (const Case& c :
         {Case{"the bill's sign on its figure", 0.4, true}, Case{"side by side", 1.2, false}}) {
        SCOPED_TRACE(c.name);
        Canvas canvas(400, 300);
        PangoLayout* first = canvas.layout("4");
        const Box firstBox = Canvas::sizeOf(first, 100, 100);
        EXPECT_TRUE(canvas.place(first, 100, 100, firstBox).empty());
        PangoLayout* second = canvas.layout("=");
        const double x = 100 + firstBox.w * c.secondX;
        const std::vector<std::string> faults =
            canvas.place(second, x, 100, Canvas::sizeOf(second, x, 100));
        EXPECT_EQ(faults.size(), c.fault ? 1u : 0u) << joined(faults);
        if (c.fault && !faults.empty()) {
            EXPECT_NE(faults[0].find("\"=\" meets \"4\""), std::string::npos) << faults[0];
        }
    }
}

TEST(TextProof, AnOpaqueMarkHidesAWholeTextButNotAPart)
{
    // A name at (20, 20) under the game's empty mark: hidden when the mark covers all of it,
    // peeking out beside the mark's own label when the mark covers only a part.
    Box name;
    {
        Canvas measure;
        name = Canvas::sizeOf(measure.layout("Pepper"), 20, 20);
    }
    struct Case {
        const char* name;
        Box mark;
        const char* fault;  // empty for none
    };
    const Case cases[] = {
        {"wholly under it", {10, 10, name.w + 20, name.h + 20}, ""},
        {"half under it", {10, 10, name.w / 2, name.h + 20}, "peeks out from under the mark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(400, 300, {{"the mark", c.mark, true}});
        const std::vector<std::string> faults = canvas.place(canvas.layout("Pepper"), 20, 20, name);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << joined(faults);
        } else {
            ASSERT_EQ(faults.size(), 1u) << joined(faults);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        }
    }
}

TEST(TextProof, AMarkIsNotAText)
{
    Canvas canvas(400, 300);
    PangoLayout* word = canvas.layout("G");
    canvas.place(word, 10, 10, Canvas::sizeOf(word, 10, 10));
    {
        const textproof::Unchecked mark(canvas.cr());
        canvas.place(canvas.layout("G"), 12, 10, {0, 0, 1, 1});
    }
    EXPECT_TRUE(canvas.faults().empty()) << joined(canvas.faults());
    PangoLayout* again = canvas.layout("G");
    EXPECT_EQ(canvas.place(again, 12, 10, Canvas::sizeOf(again, 12, 10)).size(), 1u)
        << "the proof watches again once the mark is drawn";
}

TEST(TextProof, CoversAreInPicturePixelsWhateverTheDrawingScale)
{
    // Drawn at (10, 10) in half-size units, the text lands at (20, 20) twice as big.
    struct Case {
        const char* name;
        double coverAt;  // how far along the doubled text's width the cover starts
        size_t faults;
    };
    for (const Case& c : {Case{"under the doubled text", 0.75, 1}, Case{"past it", 1.1, 0}}) {
        SCOPED_TRACE(c.name);
        Box size;
        {
            Canvas measure;
            size = Canvas::sizeOf(measure.layout("Lv 5"));
        }
        // Half way down the doubled lettering.
        Canvas canvas(400, 300,
                      {{"a button", {20.0 + 2.0 * size.w * c.coverAt, 20.0 + size.h, 4, 4}}});
        cairo_scale(canvas.cr(), 2.0, 2.0);
        PangoLayout* layout = canvas.layout("Lv 5");
        EXPECT_EQ(canvas.place(layout, 10, 10, Canvas::sizeOf(layout, 10, 10)).size(), c.faults)
            << joined(canvas.faults());
    }
}

TEST(TextProof, AnUnwatchedContextIsNotChecked)
{
    Canvas canvas(40, 40, {}, false);
    canvas.place(canvas.layout("Far too long for this"), -100, -100, {0, 0, 1, 1});
    EXPECT_TRUE(canvas.faults().empty());
}

// Measured on the game's screens: where its buttons stand on the pictures under them.
TEST(GameButtons, CoverWhatTheGameCovers)
{
    struct Expected {
        const char* what;
        std::vector<Cover> covers;
        Box first;
    };
    const Expected cases[] = {
        // The unit list's frame stands at (120, 268), its unlock button at (412, 398).
        {"unlock button", gamebuttons::onSpecialUnitDescription({400, 584}), {202, 419, 180, 70}},
        // The dialog's 500 x 330 picture is centred at (320, 600), yes at (220, 460).
        {"yes button", gamebuttons::onUpgradeOffer({500, 330}), {65, 273, 170, 64}},
        // The title fills the screen; continue is centred at (540, 510).
        {"continue button", gamebuttons::onTitle({640, 1136}), {450, 594, 180, 64}},
        // The merchant's offer is centred on its window, its close button at (160, 56) from there.
        {"shop close button", gamebuttons::onMerchantOffer({380, 180}), {326, 10, 48, 48}},
        // The 460 x 280 board hangs from its top centre: satisfaction digits at (114, -40).
        {"satisfaction digits", gamebuttons::onGuestBoard({460, 280}, 2), {344, 27.5, 56, 25}},
        // The menu's value digits at (40, 38) from its lower left.
        {"breakfast value digits", gamebuttons::onBreakfastMenu({400, 380}), {40, 329.5, 56, 25}},
        // Item 1's empty mark centred at (64, 350) on the 400 x 480 frame.
        {"empty mark", gamebuttons::onItemWindow({400, 480}), {22, 70, 84, 120}},
        // The first lock sheet of page 1 centred at (240, 395).
        {"lock sheet", gamebuttons::onChapterPage({400, 480}, 1), {95, 67, 290, 36}},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.covers.empty());
        const Box& box = c.covers.front().box;
        EXPECT_DOUBLE_EQ(box.x, c.first.x);
        EXPECT_DOUBLE_EQ(box.y, c.first.y);
        EXPECT_DOUBLE_EQ(box.w, c.first.w);
        EXPECT_DOUBLE_EQ(box.h, c.first.h);
    }
}

TEST(GameButtons, ACaptionEndsBeforeTheBoardsLevel)
{
    // On every row the class caption stops short of the level digits right of it.
    const std::vector<Cover> covers = gamebuttons::onGuestBoard({460, 480}, 4);
    for (size_t k = 1; k + 1 < covers.size(); k += 2) {
        const Box& caption = covers[k].box;
        const Box& level = covers[k + 1].box;
        EXPECT_LT(caption.x + caption.w, level.x - 30) << "room for \"Lv\" between them";
    }
}

TEST(GameButtons, TheOpeningPageStaysClearOfTheContinueButton)
{
    // Even risen to its highest, the page's top edge stays below the button.
    const Box button = gamebuttons::onOpeningPage({520, 200}).front().box;
    EXPECT_LT(button.y + button.h, 0.0);
}

TEST(GameButtons, TheContinueButtonShowsWholeOnTheScreen)
{
    const Box button = gamebuttons::onTitle({640, 1136}).front().box;
    EXPECT_GE(button.x, 0.0);
    EXPECT_LE(button.x + button.w, 640.0 - 8.0) << "its rim needs room before the screen's edge";
}

}  // namespace
