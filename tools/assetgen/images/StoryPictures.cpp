// Title, opening, chapter pages, tutorial, banners, ending and the share picture.
#include <cstdio>
#include <string>

#include "Motifs.h"
#include "Pictures.h"
#include "common/GameButtons.h"

using namespace palette;

namespace {

// Registers the story pictures in the catalog, each with a file name, a size, a description and a
// lambda that paints it. Texts are fetched from the text book while registering, and the lambdas
// hold copies of what they need, so painting does not go back to the book. Inside a lambda, panels
// and scenery go down first and text on top, in the picture's own pixels. Book texts are escaped
// before they reach the painter, because it reads its strings as markup.
std::string numbered(const char* pattern, int n)
{
    char name[64];
    // The pattern must hold exactly one integer conversion for n. A result longer than 63
    // characters would be cut short, not overflow the buffer.
    std::snprintf(name, sizeof(name), pattern, n);
    return name;
}

// Fields not named here keep their defaults: sans serif, no outline, smallest size 18. A style of
// 18 therefore cannot shrink, and one of 24 has six steps to go.
TextStyle style(double size, bool bold = false, Align align = Align::Center, Rgba color = kInk)
{
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.align = align;
    s.color = color;
    return s;
}

// Pango markup must not see raw ampersands or angle brackets from the texts.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                // Other bytes pass unchanged. UTF-8 letters of several bytes stay whole, since
                // none of their bytes equals one of the three ASCII characters above.
                out += ch;
        }
    }
    return out;
}

// The numbers are the ones familyBust takes. The match is exact, and any other name, an empty one
// included, gives -1, which callers must handle before drawing a bust.
int speakerIndex(const std::string& name)
{
    if (name == "Mira") {
        return 0;
    }
    if (name == "Bram") {
        return 1;
    }
    return name == "Tobi" ? 2 : -1;
}

// Selects the sky and moon colours, the line about monster strength and the badge; the rest of the
// title picture is the same for all three.
enum class TitleMood { Normal, Hard, Chaos };

// A monster of the given kind from the character sheet, frame 0 standing.
void sheetMonster(const Painter& p, const std::string& sheetDir, int kind, double cx, double cy,
                  double scale)
{
    // Kinds run down the sheet twelve to a block, and each block is 400 px wide. Kind 15 is in
    // block 1, row 3, so its cell starts at (400, 300). The anchor (50, 50) puts the middle of the
    // cell on (cx, cy).
    motif::sheetCell(p, sheetDir + "/enemy.png", 400.0 * (kind / 12), 100.0 * (kind % 12), 100, 100,
                     50, 50, cx, cy, scale, 0, 0, p.width(), p.height());
}

// Paints from back to front: sky, hills, inn, ground, road, monsters, lettering. The ground hides
// the lower parts of the hills, so the order matters.
void drawTitle(const Painter& p, TitleMood mood, const std::string& sheetDir)
{
    Rgba top = mood == TitleMood::Normal
                   ? kNight
                   : (mood == TitleMood::Hard ? Rgba::hex(0x4A1E2A) : Rgba::hex(0x2E1A4F));
    Rgba bottom = mood == TitleMood::Normal
                      ? Rgba::hex(0x6B5B8E)
                      : (mood == TitleMood::Hard ? Rgba::hex(0xB0413E) : Rgba::hex(0x8A4FB0));
    // The sky runs to 620 although the ground starts at 610; the overlap leaves no gap between
    // them.
    p.verticalGradient(0, 0, 640, 620, top, bottom);
    motif::starField(p, 0, 0, 640, 420, 90, 11);
    Rgba moonColor = mood == TitleMood::Normal
                         ? Rgba::hex(0xFFF3B0)
                         : (mood == TitleMood::Hard ? Rgba::hex(0xF4A28C) : Rgba::hex(0xD6B8FF));
    motif::moon(p, 510, 330, 54, moonColor);
    // Hills and the inn on the last road.
    p.ellipse(140, 620, 360, 120, kGrass.shade(-0.45), kClear, 0.0);
    p.ellipse(560, 640, 320, 110, kGrass.shade(-0.5), kClear, 0.0);
    motif::innFront(p, 150, 330, 340, 280, true);
    // Starts at 610, exactly where the inn ends (330 + 280), and fills the remaining 526 px to the
    // bottom edge.
    p.fillRect(0, 610, 640, 526, kGrass.shade(-0.35));
    // The road widens from 60 px at the inn to 400 px at the lower edge, which gives the depth.
    p.polygon({{290, 610}, {350, 610}, {520, 1136}, {120, 1136}}, kStone.shade(-0.2), kClear, 0.0);
    // Monsters gathering at the foot of the road.
    const int kinds[5] = {3, 15, 0, 17, 23};
    for (int i = 0; i < 5; ++i) {
        // Centres run from 70 to 570 in steps of 125, and every second monster stands 30 px
        // higher. At scale 1.3 a cell is 130 px wide, so neighbouring cells overlap by 5 px.
        sheetMonster(p, sheetDir, kinds[i], 70 + i * 125, 1050 - (i % 2) * 30, 1.3);
    }
    // Title lettering.
    TextStyle logo = style(84, true, Align::Center, kGold);
    logo.serif = true;
    logo.outline = 5.0;
    p.text("Tolvan Inn", 0, 60, 640, 110, logo);
    TextStyle sub = style(26, true, Align::Center, kCream);
    sub.outline = 2.5;
    p.text("Keep the inn open. Hold the door till dawn.", 20, 170, 600, 40, sub);
    // What the chosen difficulty changes, under the start button and clear of the opening pages,
    // which fade through the picture.
    const char* change = mood == TitleMood::Normal ? "Normal: monsters at their usual strength"
                         : mood == TitleMood::Hard
                             ? "Hard: monsters have a third more hit points, own ranking"
                             : "Chaos: monsters have twice the hit points, own ranking";
    TextStyle line = style(19, true, Align::Center, kCream);
    line.outline = 2.0;
    // Below the usual floor of 18, so that the longest of the three lines may shrink from 19 down
    // to 15 before it counts as too big.
    line.minSize = 15.0;
    p.text(change, 20, 882, 600, 34, line);
    if (mood != TitleMood::Normal) {
        std::string badge = mood == TitleMood::Hard ? "HARD MODE" : "CHAOS MODE";
        p.box(200, 220, 240, 50, 12, mood == TitleMood::Hard ? kRoof : Rgba::hex(0x7B4FA0), kInk,
              3.0);
        p.text(badge, 200, 220, 240, 50, style(28, true, Align::Center, kCream));
    }
}

void addTitle(Catalog& c, const TextBook& texts, const std::string& sheetDir)
{
    // Worked out once for the three title pictures; the size given here matches the 640 by 1136
    // they are registered with.
    const std::vector<textproof::Cover> titleCovers = gamebuttons::onTitle({640, 1136});
    c.add(
        "title.png", 640, 1136, "title screen (normal difficulty)",
        [sheetDir](Painter& p) { drawTitle(p, TitleMood::Normal, sheetDir); }, titleCovers);
    c.add(
        "title_hard.png", 640, 1136, "title screen, hard difficulty chosen",
        [sheetDir](Painter& p) { drawTitle(p, TitleMood::Hard, sheetDir); }, titleCovers);
    c.add(
        "title_chaos.png", 640, 1136, "title screen, chaos difficulty chosen",
        [sheetDir](Painter& p) { drawTitle(p, TitleMood::Chaos, sheetDir); }, titleCovers);
    // One motif per opening page, in page order. The name "inn" is not sent to icon but drawn as
    // the inn's front, see below.
    const char* motifs[4] = {"sword", "monster", "inn", "moon"};
    for (int page = 1; page <= 4; ++page) {
        // Pages count from 1 but are stored from 0, so the book needs at least four opening pages.
        std::string text = escaped(texts.openingPages().at(page - 1));
        std::string motif = motifs[page - 1];
        // Short enough (200 px, centred at y 360 and rising to 370 as it leaves) to stay clear
        // of the continue button above it all the while.
        c.add(
            numbered("story_%d.png", page), 520, 200,
            "opening story page " + std::to_string(page) + " of 4",
            [text, motif, page](Painter& p) {
                p.panel(0, 0, 520, 200);
                p.box(20, 18, 136, 136, 14, kNight.shade(0.15), kInk, 2.5);
                motif::starField(p, 26, 24, 124, 50, 14, page);
                if (motif == "inn") {
                    motif::innFront(p, 34, 40, 108, 100, true);
                } else {
                    motif::icon(p, motif, 88, 86, 96);
                }
                // The story text ends at y 156 and the footer starts at 160, so the two boxes
                // cannot meet however long the text is, as long as it fits its own.
                p.text(text, 170, 18, 332, 138, style(22, false));
                p.text(std::to_string(page) + " / 4   Tap to continue", 20, 160, 480, 28,
                       style(18, true, Align::Center, kWoodDark));
            },
            gamebuttons::onOpeningPage({520, 200}));
    }
}

// Registers 30 chapters of four pages, 120 pictures. Chapter and page are both in the file name,
// so story_1_1.png does not clash with the opening's story_1.png.
void addChapters(Catalog& c, const TextBook& texts)
{
    for (int chapter = 1; chapter <= 30; ++chapter) {
        for (int page = 1; page <= 4; ++page) {
            char name[32];
            std::snprintf(name, sizeof(name), "story_%d_%d.png", chapter, page);
            StoryPage story = texts.chapterPage(chapter, page);
            // Only the title that is drawn is escaped; the catalog description below uses the
            // plain one.
            std::string title = escaped(texts.chapterTitle(chapter));
            std::string motif = texts.chapterMotif(chapter);
            c.add(name, 600, 300,
                  "chapter " + std::to_string(chapter) + " \"" + texts.chapterTitle(chapter) +
                      "\", page " + std::to_string(page),
                  [chapter, page, story, title, motif](Painter& p) {
                      p.panel(0, 0, 600, 300);
                      p.ribbon(24, 12, 552, 42, "Chapter " + std::to_string(chapter) + ": " + title,
                               22);
                      // The speaker's portrait, or the chapter's picture for narration.
                      p.box(22, 70, 150, 170, 14, kParchmentShade, kWoodDark, 2.5);
                      // The speaker decides the whole look of the page: a family member gets a
                      // portrait, a name plate and quotation marks, anyone else counts as
                      // narration with the chapter's icon and italics.
                      int who = speakerIndex(story.speaker);
                      if (who >= 0) {
                          p.verticalGradient(26, 74, 142, 100, kWater.shade(0.6), kParchmentShade);
                          motif::familyBust(p, 97, 160, 130, who);
                          // Painted after the bust so that the plate lies over it. The name needs
                          // no escaping, as it can only be one of the three known ones here.
                          p.box(30, 206, 134, 30, 8, kRoof, kInk, 2.0);
                          p.text(story.speaker, 30, 206, 134, 30,
                                 style(20, true, Align::Center, kCream));
                      } else {
                          motif::icon(p, motif, 97, 150, 120);
                      }
                      // The italic tags are added after escaping; the other way round they would
                      // be printed as text.
                      std::string body = who >= 0 ? "\u201c" + escaped(story.text) + "\u201d"
                                                  : "<i>" + escaped(story.text) + "</i>";
                      p.text(body, 192, 70, 384, 170, style(24, false, Align::Left));
                      // The chapter's motif shows on spoken pages too, where the portrait has
                      // taken its large place. The footer's box ends at x 522, to the left of this
                      // icon's centre.
                      motif::icon(p, motif, 556, 262, 40);
                      p.text(std::to_string(page) + " / 4   Tap to continue", 192, 246, 330, 34,
                             style(18, true, Align::Left, kWoodDark));
                  });
        }
    }
}

void addTutorial(Catalog& c, const TextBook& texts)
{
    for (const TutorialPage& page : texts.tutorialPages()) {
        // Holds the escaped title and text for the lambda, in the member order of TutorialPage.
        // The lambda takes this copy because the loop's reference should not be relied on once the
        // loop has moved on.
        TutorialPage copy{page.file, escaped(page.title), escaped(page.text)};
        c.add(page.file, 480, 200, "tutorial: " + page.title, [copy](Painter& p) {
            p.panel(0, 0, 480, 200);
            p.box(18, 24, 110, 150, 12, kParchmentShade, kWoodDark, 2.0);
            // The tutorial always shows Bram (1), whatever the page.
            motif::familyBust(p, 73, 108, 100, 1);
            p.text(copy.title, 140, 18, 322, 40, style(24, true, Align::Left, kRoof));
            p.text(copy.text, 140, 58, 322, 124, style(20, false, Align::Left));
        });
    }
}

void addBanners(Catalog& c)
{
    c.add("stageclear.png", 520, 140, "banner: the night is won", [](Painter& p) {
        p.polygon({{0, 70}, {40, 20}, {480, 20}, {520, 70}, {480, 120}, {40, 120}}, kGold, kInk,
                  3.0);
        // A second, lighter hexagon, 10 px in at the top and bottom and 14 px at the tips, leaves
        // the darker gold visible as a rim.
        p.polygon({{14, 70}, {48, 30}, {472, 30}, {506, 70}, {472, 110}, {48, 110}},
                  kGold.shade(0.25), kGoldDark, 2.0);
        TextStyle s = style(52, true, Align::Center, kCream);
        s.serif = true;
        s.outline = 4.0;
        p.text("Night Cleared!", 40, 20, 440, 100, s);
        p.sparkle(40, 24, 16, kCream);
        p.sparkle(482, 118, 14, kCream);
    });
    c.add("youlose.png", 520, 140, "banner: the main door has fallen", [](Painter& p) {
        p.polygon({{0, 70}, {40, 20}, {480, 20}, {520, 70}, {480, 120}, {40, 120}}, kNight, kInk,
                  3.0);
        TextStyle s = style(48, true, Align::Center, kFire.shade(0.3));
        s.serif = true;
        s.outline = 4.0;
        p.text("The Door Fell...", 40, 20, 440, 100, s);
    });
}

void addEnding(Catalog& c, const TextBook& texts)
{
    // The tower column of the ending scroll, bottom to top; drawn small and shown five times
    // larger, so the shapes stay broad.
    for (int k = 1; k <= 5; ++k) {
        c.add(numbered("ending_bg%d.png", k), 128, 352,
              "ending scroll background, tower section " + std::to_string(k) + " (shown x5)",
              [k](Painter& p) {
                  // The stone darkens as the tower rises: section 1 is shaded by -0.33 and section
                  // 4 by -0.57. Section 5 leaves the series for its own purple.
                  Rgba wall = k == 5 ? Rgba::hex(0x3B2450) : kStone.shade(-0.25 - 0.08 * k);
                  Rgba sky = k == 1 ? Rgba::hex(0x6B5B8E) : kNight.shade(-0.1 * k);
                  p.fillRect(0, 0, 128, 352, sky);
                  motif::starField(p, 0, 0, 128, 352, 30, k);
                  p.fillRect(0, 0, 30, 352, wall);
                  p.fillRect(98, 0, 30, 352, wall);
                  // The joints run from 8 to 344 in steps of 16. That leaves 8 px at both ends, so
                  // the spacing stays 16 where two sections meet.
                  for (double y = 8; y < 352; y += 16) {
                      p.line(0, y, 30, y, wall.shade(-0.3), 1.0);
                      p.line(98, y, 128, y, wall.shade(-0.3), 1.0);
                  }
                  p.fillRect(30, 0, 68, 352, wall.shade(0.15));
                  p.fillRect(52, 0, 24, 352, k == 5 ? Rgba::hex(0x7B4FA0) : kRoof.shade(-0.2));
                  // The spacing of 88 fits the height of 352 exactly four times, so the rhythm of
                  // the windows carries on into the next section. The right-hand ones hang 40 px
                  // lower than the left.
                  for (double y = 30; y < 352; y += 88) {
                      p.box(36, y, 12, 20, 5, kGold.withAlpha(0.7), kInk, 1.0);  // windows
                      p.box(80, y + 40, 12, 20, 5, kGold.withAlpha(0.7), kInk, 1.0);
                  }
                  if (k == 1) {
                      // The foot of the tower melts into the day sky at the top of the inn's
                      // picture, which this section stands on.
                      p.verticalGradient(0, 288, 128, 64, kDaySky.withAlpha(0.0), kDaySky);
                  }
                  if (k == 5) {
                      p.box(44, 16, 40, 30, 4, kGold.shade(-0.2), kInk, 1.5);  // throne
                  }
              });
    }
    c.add("ending_5year.png", 560, 160, "ending: five years later", [](Painter& p) {
        TextStyle s = style(56, true, Align::Center, kCream);
        s.serif = true;
        s.outline = 3.0;
        p.text("Five years later...", 0, 20, 560, 120, s);
    });
    for (int page = 1; page <= 4; ++page) {
        // The book needs at least four ending pages. The page is copied into the lambda below.
        StoryPage story = texts.endingPages().at(page - 1);
        // Low enough that Tobi, standing just above it in the hall, stays in view.
        c.add(numbered("31_%d.png", page), 560, 170,
              "ending dialogue page " + std::to_string(page) + " (" + story.speaker + ")",
              [story](Painter& p) {
                  p.panel(0, 0, 560, 170);
                  p.box(18, 16, 112, 138, 12, kParchmentShade, kWoodDark, 2.0);
                  int who = speakerIndex(story.speaker);
                  // familyBust knows 0 to 2, so an unknown speaker (-1) is shown as Bram, while
                  // the plate still prints the page's own name. The adult flag makes Tobi grown
                  // here.
                  motif::familyBust(p, 74, 76, 92, who < 0 ? 1 : who, true);
                  p.box(24, 122, 100, 26, 8, kRoof, kInk, 2.0);
                  p.text(story.speaker, 24, 122, 100, 26, style(19, true, Align::Center, kCream));
                  p.text("\u201c" + escaped(story.text) + "\u201d", 146, 16, 396, 138,
                         style(23, false, Align::Left));
              });
    }
    for (int k = 1; k <= 3; ++k) {
        std::string line = escaped(texts.inscriptions().at(k - 1));
        c.add(numbered("sr_%d.png", k), 560, 140, "ending scroll inscription " + std::to_string(k),
              [line](Painter& p) {
                  // Partly transparent, so the scroll behind it still shows through the plate.
                  p.box(0, 10, 560, 120, 20, kInk.withAlpha(0.55), kGold, 3.0);
                  TextStyle s = style(32, true, Align::Center, kCream);
                  s.serif = true;
                  p.text(line, 24, 14, 512, 112, s);
              });
    }
    std::string credits = escaped(texts.credits());
    c.add("endind_text.png", 600, 200, "ending: closing words", [credits](Painter& p) {
        TextStyle s = style(26, false, Align::Center, kCream);
        s.outline = 2.0;
        // No panel is drawn behind these words, so the outline is what sets them off from the
        // scroll. The 10 px margin leaves room for it.
        p.text(credits, 10, 10, 580, 180, s);
    });
    c.add("theend.png", 480, 160, "ending: The End", [](Painter& p) {
        TextStyle s = style(90, true, Align::Center, kGold);
        s.serif = true;
        s.outline = 5.0;
        p.text("The End", 0, 0, 480, 160, s);
    });
    c.add("endind_review.png", 280, 160, "ending: review button over its invisible hit area",
          [](Painter& p) {
              p.panel(0, 0, 280, 160);
              p.text("Enjoyed the Tolvan Inn?", 16, 16, 248, 70, style(22, true));
              p.button(30, 97, 220, 56, "Write a Review", 24);
          });
    c.add("endind_start.png", 280, 160, "ending: back to the title", [](Painter& p) {
        p.panel(0, 0, 280, 160);
        p.text("Back to the title", 16, 14, 248, 56, style(22, true));
        // Sits 20 px higher than the button of the review picture, as the text box above it is
        // shorter and ends at y 70.
        p.button(30, 77, 220, 56, "Play Again", 24);
    });
    c.add("twitter.png", 528, 255, "picture attached when the player shares the game",
          [](Painter& p) {
              p.verticalGradient(0, 0, 528, 255, kNight, Rgba::hex(0x6B5B8E));
              motif::starField(p, 0, 0, 528, 140, 40, 5);
              motif::moon(p, 460, 60, 30, Rgba::hex(0xFFF3B0));
              // The inn takes the left side up to x 230, where the box of the lettering begins.
              motif::innFront(p, 20, 70, 210, 180, true);
              TextStyle logo = style(52, true, Align::Center, kGold);
              logo.serif = true;
              logo.outline = 3.5;
              p.text("Tolvan Inn", 230, 70, 290, 70, logo);
              TextStyle sub = style(22, true, Align::Center, kCream);
              sub.outline = 2.0;
              // Literals like this one go to the painter without escaping, so an ampersand or
              // angle bracket added here would have to be written as markup.
              p.text("I'm keeping the inn open against the demon lord's army!", 240, 140, 270, 100,
                     sub);
          });
}

}  // namespace

// The groups share nothing but the catalog and the texts, so none relies on another having run;
// their order is simply the order in which entries are added.
void addStoryPictures(Catalog& catalog, const TextBook& texts, const std::string& sheetDir)
{
    addTitle(catalog, texts, sheetDir);
    addChapters(catalog, texts);
    addTutorial(catalog, texts);
    addBanners(catalog);
    addEnding(catalog, texts);
}

void addWebIcons(Catalog& catalog)
{
    for (int size : {192, 512}) {
        catalog.add("icon-" + std::to_string(size) + ".png", size, size, "the browser page's icon",
                    [size](Painter& p) {
                        // Drawn on a 192 px grid; the inn stays inside the middle 80 % that a round
                        // mask keeps.
                        cairo_scale(p.cr(), size / 192.0, size / 192.0);
                        // From here on 192 means the full picture, also at 512 px, where one unit
                        // is about 2.67 px. The painter's width() and height() do not follow this
                        // scale, so they are not used here.
                        p.verticalGradient(0, 0, 192, 192, kNight.shade(-0.2), Rgba::hex(0x6B4A7A));
                        motif::starField(p, 0, 0, 192, 90, 18, 7);
                        motif::moon(p, 138, 52, 20, Rgba::hex(0xFFF3B0));
                        // Centred 4 units below the lower edge, so only the top of the hill shows,
                        // from y 156. The inn ends at 162 and so stands slightly in the grass.
                        p.ellipse(96, 196, 140, 40, kGrass.shade(-0.4), kClear, 0.0);
                        motif::innFront(p, 44, 70, 104, 92, true);
                    });
    }
}
