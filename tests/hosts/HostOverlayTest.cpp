// The host's overlay drawn on SDL's software renderer over a game picture: the game's window
// look, lettering that is the same bytes every run, wrapping that never cuts a number, and the
// dialog's buttons.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "backend/PictureFiles.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "hosts/common/HostOverlay.h"
#include "hosts/common/HostRenderer.h"
#include "hosts/common/HowToPlay.h"

namespace {

using common::HostOverlay;
using common::HostRenderer;

// Draws the overlay over the title picture without a window and checks the result as whole files,
// as single pixels and as button actions. Drawing takes one path: drawOverTheTitle makes a
// renderer and an overlay, lets the caller fill the overlay, shows one frame and saves it, and the
// tests read that file back through readAll or Picture. A test that must know where a dialog lies
// opens the same dialog on a second overlay that is never drawn and asks it for the rectangles.
// Wrapping and pressing are checked directly on the font and the overlay, with no picture.
std::string readAll(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, so a caller has to rule out emptiness
    // before comparing: two missing files would compare equal.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Kept in the build folder for a look.
std::string shotPath(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(TOLVAN_BINARY_DIR) / "overlay-shots";
    // Does nothing when the folder is already there, so every call may run it.
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

// The title picture with the overlay on top, written as a PNG; every part made afresh.
void drawOverTheTitle(const std::function<void(HostOverlay&)>& setUp, const std::string& path)
{
    std::unique_ptr<engine::SdlRenderer> software = engine::SdlRenderer::createHeadless();
    // A failed ASSERT leaves only this helper, not the calling test, which is why the tests check
    // the file they read back as well.
    ASSERT_NE(software, nullptr);
    engine::TextureData title;
    ASSERT_TRUE(software->loadTexture(std::string(TOLVAN_ASSET_DIR) + "/title.png", title));
    engine::Quad backdrop;
    const engine::Color4B white{255, 255, 255, 255};
    backdrop.textureHandle = title.handle;
    // Design points run upwards and texture rows downwards, so the corners at y 1136 take v 0 and
    // those at y 0 take v 1. Exchanged, the title would stand on its head.
    backdrop.topLeft = {{0, 1136}, 0, 0, white};
    backdrop.bottomLeft = {{0, 0}, 0, 1, white};
    backdrop.topRight = {{640, 1136}, 1, 0, white};
    backdrop.bottomRight = {{640, 0}, 1, 1, white};
    {
        // The inner block ends the overlay and the host renderer while the software renderer they
        // draw with is still alive, and before the title's texture is released.
        HostOverlay overlay;
        setUp(overlay);
        HostRenderer renderer(*software, &overlay);
        renderer.show({backdrop}, {});
        ASSERT_TRUE(renderer.saveFrame(path));
    }
    software->releaseTexture(title);
}

struct Scene {
    // Also the stem of the scene's PNG files, so it has to be unique in the table and fit for a
    // file name.
    const char* name;
    // A plain function pointer takes only lambdas that capture nothing, so a scene carries no
    // captured state from its first drawing into its second.
    void (*setUp)(HostOverlay&);
};

const Scene kScenes[] = {
    {"purchase",
     [](HostOverlay& overlay) {
         overlay.openDialog("Gold pack 1", {"3000 gold", "", "Desktop build: no money is charged."},
                            {{"Buy", nullptr}, {"Cancel", nullptr}});
         overlay.showMessage("Sound off (M)");
         overlay.setSpeed(2);
     }},
    {"ranking",
     [](HostOverlay& overlay) {
         overlay.openDialog("Ranking",
                            {"normal: 23, 31, 40 days", "hard: no time yet", "chaos: no time yet",
                             "", "Clear times on this computer, fewest days first."},
                            {{"Close", nullptr}});
     }},
    {"notices",
     [](HostOverlay& overlay) {
         // Count ends the enumeration and is no slot itself; a slot added before it is shown here
         // without a change to the loop.
         for (int slot = 0; slot < static_cast<int>(HostOverlay::AdSlot::Count); ++slot) {
             overlay.setAdVisible(static_cast<HostOverlay::AdSlot>(slot), true);
         }
         overlay.showMessage("Game speed x4 (F)");
         overlay.showMessage(
             "Shared! Picture and text saved as /home/player/Pictures/tolvan/"
             "tolvan-share-20240131-235959.jpg and .txt");
         overlay.showMessage("Screenshot saved: tolvan-20240131-235959.png");
         overlay.setSpeed(4);
     }},
    {"paused", [](HostOverlay& overlay) { overlay.setPaused(true); }},
    {"howtoplay", [](HostOverlay& overlay) { common::openHowToPlay(overlay, 3); }},
};

TEST(HostOverlayTest, TheSameOverlayIsTheSameBytesEveryRun)
{
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.name);
        const std::string first = shotPath(std::string(scene.name) + ".png");
        const std::string second = shotPath(std::string(scene.name) + "-again.png");
        drawOverTheTitle(scene.setUp, first);
        // The second drawing shares no renderer, texture or overlay object with the first, so
        // equal bytes cover the making of the lettering as well as its placing.
        drawOverTheTitle(scene.setUp, second);
        const std::string bytes = readAll(first);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, readAll(second));
        // Only the first picture is kept to look at; the second has served once the bytes are
        // compared.
        std::filesystem::remove(second);
    }
}

// Reads the pixel at a design point of a 640 x 1136 PNG (y up).
struct Picture {
    explicit Picture(const std::string& path) : surface(engine::test::loadPictureFile(path)) {}
    // SDL_FreeSurface accepts null, so a picture that failed to load can still be destroyed.
    // Calling at() on one cannot work, hence the null checks in the tests before the first pixel.
    ~Picture() { SDL_FreeSurface(surface); }
    SDL_Color at(int x, int y) const
    {
        SDL_Color c{};
        // Turns y over and counts in whole pixels: y 0 is row 1135, the lowest, and y 1135 is row
        // 0. The pitch is in bytes, so it is divided by the four bytes of a pixel; with a pitch of
        // 2560, y 1134 and x 5 give index 645. The point is not checked against the picture's
        // edges.
        const Uint32 value =
            static_cast<const Uint32*>(surface->pixels)[(1135 - y) * surface->pitch / 4 + x];
        SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    SDL_Surface* surface;
};

TEST(HostOverlayTest, DialogsAreInkOnParchmentInAWoodenFrame)
{
    const std::string path = shotPath("look.png");
    drawOverTheTitle(
        [](HostOverlay& overlay) {
            overlay.openDialog("Ranking", {"normal: no time yet"}, {{"Close", nullptr}});
        },
        path);
    Picture picture(path);
    ASSERT_NE(picture.surface, nullptr);
    // Opened with the same title, lines and button as the drawn one, so its rectangles are those
    // of the picture. Change one and the other must follow.
    HostOverlay overlay;
    overlay.openDialog("Ranking", {"normal: no time yet"}, {{"Close", nullptr}});
    const engine::Rect button = overlay.dialogButtonRects().at(0);

    // Along a row through the button's middle, from the screen's edge inwards: the dimmed
    // game, the frame's wood, the parchment, then the gold face of the button.
    const int y = static_cast<int>(button.minY() + button.size.height * 0.3f);
    const SDL_Color parchment = picture.at(80, y);
    EXPECT_EQ((std::array<int, 3>{parchment.r, parchment.g, parchment.b}),
              (std::array<int, 3>{0xF3, 0xE3, 0xC3}));
    const SDL_Color wood = picture.at(56, y);
    EXPECT_EQ((std::array<int, 3>{wood.r, wood.g, wood.b}), (std::array<int, 3>{0x7A, 0x4A, 0x26}));
    // Eight points in from the button's left edge, to be past its border and on the face.
    const SDL_Color face = picture.at(static_cast<int>(button.minX()) + 8, y);
    EXPECT_EQ((std::array<int, 3>{face.r, face.g, face.b}), (std::array<int, 3>{0xE9, 0xC4, 0x6A}));

    // The button's label: dark ink strokes on the gold.
    int inkPixels = 0;
    for (int x = static_cast<int>(button.minX()); x < static_cast<int>(button.maxX()); ++x) {
        const SDL_Color c =
            picture.at(x, static_cast<int>(button.minY() + button.size.height * 0.55f));
        // All three channels must be dark. The gold face, E9 C4 6A, fails each of the limits 60,
        // 50 and 40, so only the strokes are counted.
        inkPixels += c.r < 0x60 && c.g < 0x50 && c.b < 0x40 ? 1 : 0;
    }
    EXPECT_GT(inkPixels, 10) << "the label is not lettered";
}

struct WrapCase {
    const char* name;
    const char* text;
    float width;
    // An empty string asks for nothing to stay whole.
    const char* unbroken;  // never cut inside this
};

TEST(HostOverlayTest, WrappedLinesFitAndBreakAtBlanksOrPathSeparators)
{
    const WrapCase cases[] = {
        {"one line", "Sound off (M)", 560.0f, "Sound off (M)"},
        {"at blanks", "Review: thank you! (the store page opens on a phone)", 250.0f, "thank"},
        {"a path",
         "Shared! Picture and text saved as /home/player/Pictures/tolvan/"
         "tolvan-share-20240131-235959.jpg and .txt",
         440.0f, "20240131-235959"},
        {"a path narrower still", "/home/player/Pictures/tolvan/tolvan-20240131-235959.png", 360.0f,
         "tolvan-20240131-235959.png"},
        {"a word with no blank or slash", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
         200.0f, ""},
    };
    common::OverlayFont font;
    const common::TextStyle style{22, false};
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = font.wrap(c.text, style, c.width);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(font.width(line, style), c.width) << line;
            EXPECT_FALSE(line.empty());
            // A line ends at a blank (dropped) or within a word that goes on.
            const std::string rest = std::string(c.text).substr(joined.size());
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the rest begins with the line. It has to stop the test: the steps after it
            // count on joined being a true beginning of the text.
            ASSERT_EQ(rest.rfind(line, 0), 0u) << "\"" << line << "\" from \"" << rest << "\"";
            joined += line;
            // Puts back the blank that wrapping dropped. If "Review: thank" were the first line,
            // the next character is a blank and joined becomes "Review: thank "; after a cut
            // behind a slash the next character is a letter and nothing is added.
            if (joined.size() < std::string(c.text).size() && c.text[joined.size()] == ' ') {
                joined += ' ';
            }
        }
        EXPECT_EQ(joined, c.text);
        // Starts out true when the case names no part to keep, as for the long row of x; otherwise
        // one line must hold the whole part.
        bool whole = std::string(c.unbroken).empty();
        for (const std::string& line : lines) {
            whole = whole || line.find(c.unbroken) != std::string::npos;
        }
        EXPECT_TRUE(whole) << c.unbroken << " was cut";
    }
    // Empty text still makes one line, an empty one, not an empty list.
    EXPECT_EQ(font.wrap("", style, 100.0f), std::vector<std::string>{""});
}

struct PressCase {
    const char* name;
    int pressOn;    // button index, or -1 for the panel beside the buttons
    int releaseOn;  // likewise
    // Empty when no button may act; the dialog must then still be open.
    std::string activated;
};

TEST(HostOverlayTest, ADialogTakesEveryPressAndActsOnAButtonPressedAndReleasedOnIt)
{
    const PressCase cases[] = {
        {"buy", 0, 0, "buy"},
        {"cancel", 1, 1, "cancel"},
        {"slid from buy to cancel", 0, 1, ""},
        {"pressed beside the buttons", -1, 0, ""},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        HostOverlay overlay;
        std::string activated;
        // The actions append instead of assigning, so a button that acted twice would show as
        // "buybuy".
        overlay.openDialog(
            "Gold pack 1", {"3000 gold"},
            {{"Buy", [&] { activated += "buy"; }}, {"Cancel", [&] { activated += "cancel"; }}});
        const std::vector<engine::Rect> buttons = overlay.dialogButtonRects();
        ASSERT_EQ(buttons.size(), 2u);
        // Gives the middle of a button, or for -1 a point 20 above the first button's upper edge,
        // which is on the panel but on no button.
        const auto at = [&](int index) {
            const engine::Rect r = index >= 0 ? buttons[index] : buttons[0];
            return index >= 0 ? engine::Vec2(r.minX() + r.size.width * 0.5f,
                                             r.minY() + r.size.height * 0.5f)
                              : engine::Vec2(r.minX() + r.size.width * 0.5f, r.maxY() + 20.0f);
        };
        // True even beside the buttons: an open dialog keeps the press from the game whether or
        // not it hits anything.
        EXPECT_TRUE(overlay.press(at(c.pressOn)));
        overlay.release(at(c.releaseOn));
        EXPECT_EQ(activated, c.activated);
        // Acting closes the dialog. Pressing Buy and letting go on Cancel does neither, so
        // activated stays empty and the dialog stays open.
        EXPECT_EQ(overlay.isDialogOpen(), c.activated.empty());
    }
    HostOverlay none;
    // The point is the middle of the 640 x 1136 screen, where a dialog would have taken the press.
    EXPECT_FALSE(none.press({320.0f, 568.0f})) << "with no dialog the game gets the press";
}

// The window's first message is still showing when a player presses F1 at once: the how to
// play dialog, its buttons above all, is drawn as it is without the message.
TEST(HostOverlayTest, AMessageStandsAboveAnOpenDialogNotOverIt)
{
    const std::string alone = shotPath("howto-alone.png");
    const std::string withMessage = shotPath("howto-message.png");
    const auto howTo = [](HostOverlay& overlay) { common::openHowToPlay(overlay, 0); };
    drawOverTheTitle(howTo, alone);
    drawOverTheTitle(
        [&](HostOverlay& overlay) {
            // Opened before the message is shown, so the message comes second and has to keep
            // clear of a dialog that is already there.
            howTo(overlay);
            overlay.showMessage(
                "F1: how to play. F: game speed, M: sound, F11: full screen, F12: screenshot");
        },
        withMessage);
    HostOverlay overlay;
    howTo(overlay);
    const engine::Rect panel = overlay.dialogPanel();
    Picture a(alone);
    Picture b(withMessage);
    ASSERT_NE(a.surface, nullptr);
    ASSERT_NE(b.surface, nullptr);
    int changedInside = 0;
    int changedAbove = 0;
    for (int y = 0; y < 1136; ++y) {
        for (int x = 0; x < 640; ++x) {
            const SDL_Color p = a.at(x, y);
            const SDL_Color q = b.at(x, y);
            const bool changed = p.r != q.r || p.g != q.g || p.b != q.b;
            // Tests the pixel's middle, so a pixel on the panel's edge falls to the side that
            // holds its centre. Pixels beside or below the panel go into neither count.
            if (panel.containsPoint({x + 0.5f, y + 0.5f})) {
                changedInside += changed ? 1 : 0;
            } else if (y > panel.maxY()) {
                changedAbove += changed ? 1 : 0;
            }
        }
    }
    // One changed pixel is enough to fail, as the two pictures differ in nothing but the message.
    EXPECT_EQ(changedInside, 0) << "the message covers the dialog";
    EXPECT_GT(changedAbove, 0) << "the message is not shown above the dialog";
}

// A dialog's picture file is drawn between its title and its lines; a file that cannot be read
// leaves the dialog without it.
TEST(HostOverlayTest, ADialogDrawsItsPictureFile)
{
    // Looked for by exact value in the drawn frame, so it must be a colour that neither the title
    // nor the dialog uses.
    const SDL_Color mark{200, 30, 160, 255};
    const std::string file = shotPath("mark.png");
    {
        // 64 by 114 is nearly the shape of the 640 x 1136 screen, so drawing it in that shape
        // hardly stretches it.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 64, 114, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, mark.r, mark.g, mark.b, 255));
        ASSERT_TRUE(engine::SdlRenderer::writePictureFile(surface, file));
        SDL_FreeSurface(surface);
    }
    struct Case {
        const char* picture;
        bool drawn;
    };
    for (const Case& c : {Case{"mark.png", true}, Case{"missing.png", false}}) {
        SCOPED_TRACE(c.picture);
        const std::string path = shotPath(std::string("picture-") + c.picture);
        // For missing.png this is a path where no test writes a file.
        const std::string picture = shotPath(c.picture);
        drawOverTheTitle(
            [&picture](HostOverlay& overlay) {
                overlay.openDialog("The day (1/5)", {"Tap a room's door to furnish it."},
                                   {{"Next", nullptr}, {"Play", nullptr}}, picture);
            },
            path);
        Picture frame(path);
        ASSERT_NE(frame.surface, nullptr);
        int marked = 0;
        for (int y = 0; y < 1136; ++y) {
            for (int x = 0; x < 640; ++x) {
                const SDL_Color c2 = frame.at(x, y);
                marked += c2.r == mark.r && c2.g == mark.g && c2.b == mark.b ? 1 : 0;
            }
        }
        // The picture stands 400 points high and as wide as the screen's shape makes it.
        if (c.drawn) {
            // At 400 high the screen's shape gives a width of 400 * 640 / 1136, about 225, or some
            // 90,000 pixels. The bound of 76,000 leaves room for edges that are blended or
            // covered.
            EXPECT_GT(marked, 200 * 380);
        } else {
            EXPECT_EQ(marked, 0);
        }
    }
}

}  // namespace
