// The SDL renderer drawn headless: pixels of small scenes, saved frames and render targets.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "backend/PictureFiles.h"
#include "backend/TestQuads.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using namespace engine::test;

// A picture of the given size whose pixels come from `colourAt(x, y)`, saved as PNG.
void writePng(const fs::path& path, int width, int height,
              const std::function<Color4B(int, int)>& colourAt)
{
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // A failed ASSERT here returns from this helper only; the test that called it goes on.
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, the surface's row length in bytes, which can be more than
        // width * 4.
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const Color4B c = colourAt(x, y);
            // RGBA32 names the order of the bytes in memory, so red is at index 0 on any machine.
            Uint8* p = row + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    ASSERT_TRUE(SdlRenderer::writePictureFile(surface, path.string()));
    SDL_FreeSurface(surface);
}

// Pixels of a picture file or of a renderer's current target, as RGBA.
class Pixels {
public:
    static Pixels load(const fs::path& path)
    {
        Pixels result;
        // On failure the surface stays null; valid() has to be asked before the size or the pixels
        // are read.
        result.surface_ = loadPictureFile(path.string());
        return result;
    }
    static Pixels read(SDL_Renderer* renderer)
    {
        Pixels result;
        int w = 0;
        int h = 0;
        // The size is that of the renderer's current target, so this reads whatever is being drawn
        // to, bars included, at its own scale.
        SDL_GetRendererOutputSize(renderer, &w, &h);
        result.surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, result.surface_->pixels,
                             result.surface_->pitch);
        return result;
    }
    Pixels() = default;
    // The source is emptied so that the surface is freed once. Declaring this constructor also
    // rules out copies, which would free it twice.
    Pixels(Pixels&& o) noexcept : surface_(o.surface_) { o.surface_ = nullptr; }
    ~Pixels()
    {
        if (surface_) {
            SDL_FreeSurface(surface_);
        }
    }

    bool valid() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // (x, y) in pixels from the top left.
    Color4B at(int x, int y) const
    {
        // There is no range check: x and y must lie inside the picture.
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // A point in design space (y up) of a picture as tall as this one.
    Color4B atDesign(float x, float y) const
    {
        // Turns y around: in a picture 1136 high, design y 1050 is row 86. y must be above 0,
        // since 0 would give the row just past the last.
        return at(static_cast<int>(x), static_cast<int>(height() - y));
    }

private:
    SDL_Surface* surface_ = nullptr;
};

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/sdl-renderer-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        renderer_ = SdlRenderer::createHeadless();
        ASSERT_NE(renderer_, nullptr);

        // Left half red, right half green: shows which way a quad faces.
        writePng(dir_ / "halves.png", 32, 32, [](int x, int) { return x < 16 ? kRed : kGreen; });
        writePng(dir_ / "white.png", 16, 16, [](int, int) { return kWhite; });
        // Four 32 x 32 cells: blue, yellow over magenta, cyan (rows from the top).
        writePng(dir_ / "sheet.png", 64, 64, [](int x, int y) {
            if (y < 32) {
                return x < 32 ? kBlue : kYellow;
            }
            return x < 32 ? kMagenta : kCyan;
        });
        halves_ = load("halves.png");
        white_ = load("white.png");
        sheet_ = load("sheet.png");
    }
    void TearDown() override
    {
        // The renderer and its textures go first, then the folder they were loaded from.
        renderer_.reset();
        fs::remove_all(dir_);
    }

    std::uintptr_t load(const std::string& name)
    {
        TextureData data;
        EXPECT_TRUE(renderer_->loadTexture((dir_ / name).string(), data));
        // A failed load gives 0, the same handle the scenes use for plain colour quads, so the
        // EXPECT above is what tells the two apart.
        return data.handle;
    }
    // Goes through a PNG on disk, which loses nothing, so exact comparisons remain possible. The
    // same file is overwritten by each call, but a Pixels already returned holds its own copy in
    // memory.
    Pixels savedFrame()
    {
        const fs::path path = dir_ / "frame.png";
        EXPECT_TRUE(renderer_->saveFrame(path.string()));
        return Pixels::load(path);
    }

    fs::path dir_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::uintptr_t halves_ = 0;
    std::uintptr_t white_ = 0;
    std::uintptr_t sheet_ = 0;
};

TEST_F(SdlRendererTest, LoadedTextureReportsItsPixelSize)
{
    TextureData data;
    ASSERT_TRUE(renderer_->loadTexture((dir_ / "sheet.png").string(), data));
    EXPECT_NE(data.handle, 0u);
    EXPECT_EQ(data.width, 64);
    EXPECT_EQ(data.height, 64);
}

TEST_F(SdlRendererTest, UnreadablePicturesFailWithoutCrashing)
{
    // The name says PNG but the contents do not, so this reaches the decoder, unlike the missing
    // file, which cannot be opened.
    std::ofstream(dir_ / "broken.png") << "not a picture at all";
    for (const char* name : {"missing.png", "broken.png"}) {
        TextureData data;
        EXPECT_FALSE(renderer_->loadTexture((dir_ / name).string(), data)) << name;
        EXPECT_EQ(data.handle, 0u) << name;
    }
}

TEST_F(SdlRendererTest, SceneOfQuadsDrawsTheExpectedPixels)
{
    Quad faded = rectQuad(white_, 300, 900, 100, 100, {255, 0, 0, 128});
    // Quads are painted in list order, so the faded red must follow the blue it lies on. The last
    // four numbers of a sheet quad pick part of the picture with the origin at its top left: 0.5,
    // 0, 1, 0.5 is the yellow cell at the top right.
    const QuadList quads = {
        rectQuad(halves_, 0, 1000, 100, 100),
        mirrored(rectQuad(halves_, 150, 1000, 100, 100)),
        rectQuad(white_, 0, 850, 100, 100, {255, 128, 0, 255}),
        rectQuad(white_, 300, 900, 100, 100, kBlue),
        faded,
        rotated(rectQuad(white_, 150, 650, 100, 100), 45),
        rectQuad(sheet_, 0, 500, 100, 100, kWhite, 0.5f, 0.0f, 1.0f, 0.5f),
        rectQuad(sheet_, 150, 500, 100, 100, kWhite, 0.0f, 0.5f, 0.5f, 1.0f),
        rectQuad(sheet_, 300, 500, 100, 100),
        rectQuad(0, 450, 500, 100, 100, kCyan),
    };
    renderer_->drawFrame(quads, Viewport{});
    const Pixels frame = savedFrame();
    ASSERT_TRUE(frame.valid());

    struct Probe {
        const char* what;
        float x, y;  // design points
        Color4B expected;
        int tolerance;
    };
    // The square turned by 45 degrees has its centre at (200, 700) and points 70.7 away. The probe
    // at x 262 is 62 out and still inside; (245, 745) is 45 + 45 = 90 away along the two axes and
    // outside. Red at alpha 128 over blue gives 128 red and 127 blue.
    const Probe probes[] = {
        {"upright quad, left half", 25, 1050, kRed, 0},
        {"upright quad, right half", 75, 1050, kGreen, 0},
        {"mirrored quad, left half", 175, 1050, kGreen, 0},
        {"mirrored quad, right half", 225, 1050, kRed, 0},
        {"tinted quad", 50, 900, {255, 128, 0, 255}, 1},
        {"half-transparent red over blue", 350, 950, {128, 0, 127, 255}, 3},
        {"rotated quad, centre", 200, 700, kWhite, 0},
        {"rotated quad, point of the diamond", 262, 700, kWhite, 0},
        {"rotated quad, corner cut away", 245, 745, kBlack, 0},
        {"sheet cell top right", 50, 550, kYellow, 0},
        {"sheet cell bottom left", 200, 550, kMagenta, 0},
        {"whole sheet, upper left is the image's top", 325, 575, kBlue, 0},
        {"whole sheet, lower right", 375, 525, kCyan, 0},
        {"plain colour quad", 500, 550, kCyan, 0},
        {"background", 600, 100, kBlack, 0},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(near(frame.atDesign(p.x, p.y), p.expected, p.tolerance)) << p.what;
    }
}

TEST_F(SdlRendererTest, FullScreenPictureAndHalfTransparentPlainQuadDraw)
{
    // A title-sized picture at 1:1 (the software renderer once crashed on such quads): top
    // half blue, bottom half yellow; over it a half-transparent plain black quad on the left.
    writePng(dir_ / "title.png", 640, 1000, [](int, int y) { return y < 500 ? kBlue : kYellow; });
    const std::uintptr_t title = load("title.png");
    const QuadList quads = {rectQuad(title, 0, 0, 640, 1000),
                            rectQuad(0, 0, 0, 100, 1136, {0, 0, 0, 128})};
    renderer_->drawFrame(quads, Viewport{});
    const Pixels frame = savedFrame();
    ASSERT_TRUE(frame.valid());
    // The picture's top edge is at design y 1000 and its colours meet at 500, so 900 is blue, 100
    // is yellow and 1100 lies above it on the background.
    EXPECT_TRUE(near(frame.atDesign(320, 900), kBlue, 2));
    EXPECT_TRUE(near(frame.atDesign(320, 100), kYellow, 2));
    // Black at alpha 128 leaves about half of the yellow, 255 * 127 / 255 = 127; the tolerance
    // takes up the rounding.
    EXPECT_TRUE(near(frame.atDesign(50, 100), {128, 128, 0, 255}, 3));
    EXPECT_TRUE(near(frame.atDesign(320, 1100), {0, 0, 0, 255}, 0));
}

// Text in a window's picture must read as drawn: at 1:1 every texel lands on its own pixel,
// upright or mirrored, and a picture wider than the software renderer's pieces is not cut.
TEST_F(SdlRendererTest, PicturesAtOneToOneAreCopiedTexelForPixel)
{
    // Neighbouring texels in a row differ in red and those in a column in green, so a shift by one
    // pixel is noticed. Texel (300, 10) has red 300 - 256 = 44, green 10 and blue 2230 & 255 =
    // 182.
    const auto texel = [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                       static_cast<std::uint8_t>((x * 7 + y * 13) & 0xff), 255};
    };
    writePng(dir_ / "unique.png", 480, 200, texel);
    const std::uintptr_t unique = load("unique.png");
    struct Case {
        const char* what;
        Quad quad;
        int left, top;  // the picture's top left corner in frame pixels
        bool mirrored;
    };
    // Frame rows count from the top: the upright quad's upper edge is at design 388 + 200 = 588,
    // so its top row is 1136 - 588 = 548. For the mirrored one it is 1136 - 1000 = 136.
    const Case cases[] = {
        {"upright", rectQuad(unique, 80, 388, 480, 200), 80, 548, false},
        {"mirrored", mirrored(rectQuad(unique, 80, 800, 480, 200)), 80, 136, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer_->drawFrame({c.quad}, Viewport{});
        const Pixels frame = savedFrame();
        ASSERT_TRUE(frame.valid());
        int wrong = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 480; ++x) {
                // In the mirrored case the leftmost pixel must show the last column, 479.
                const int column = c.mirrored ? 479 - x : x;
                // Misses are counted and checked once, so a wrong scene gives one failure instead
                // of up to 96000.
                wrong += near(frame.at(c.left + x, c.top + y), texel(column, y), 0) ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels not copied from their own texel";
    }
}

TEST_F(SdlRendererTest, ViewportScalesAndOffsetsAndKeepsTheBarsBlack)
{
    // Half size, centred: the design area covers pixels 160..480 x 284..852 from the top.
    Viewport viewport;
    viewport.scaleX = 0.5f;
    viewport.scaleY = 0.5f;
    viewport.offsetX = 160;
    viewport.offsetY = 284;
    const QuadList quads = {
        // Reaches far beyond the design area, like the stage does.
        rectQuad(white_, -400, -400, 1440, 1936, kBlue),
        rectQuad(white_, 100, 100, 40, 40, kRed),
    };
    renderer_->drawFrame(quads, viewport);
    // Reads the screen itself, where the viewport applies; savedFrame() would show the design area
    // without it.
    const Pixels surface = Pixels::read(renderer_->sdlRenderer());
    ASSERT_EQ(surface.width(), 640);
    ASSERT_EQ(surface.height(), 1136);

    // Design (100..140, 100..140) -> pixels x 210..230, y from the top 782..802.
    EXPECT_TRUE(near(surface.at(220, 792), kRed, 0));
    // Pixel 205 is design x (205 - 160) / 0.5 = 90, just left of the red square, so a wrong scale
    // or offset would show here.
    EXPECT_TRUE(near(surface.at(205, 792), kBlue, 0));
    EXPECT_TRUE(near(surface.at(320, 568), kBlue, 0));
    EXPECT_TRUE(near(surface.at(163, 848), kBlue, 0));
    // The blue quad runs past the design area on all sides, so these pixels are black only if
    // drawing is clipped to that area. The first four lie in the left, right, top and bottom bars,
    // the last in a corner.
    for (auto [x, y] : {std::pair{100, 568}, {560, 568}, {320, 200}, {320, 900}, {5, 5}}) {
        EXPECT_TRUE(near(surface.at(x, y), kBlack, 0)) << "bar pixel " << x << ", " << y;
    }

    // The saved frame is the design area at 1:1 whatever the viewport was.
    const Pixels saved = savedFrame();
    ASSERT_TRUE(saved.valid());
    EXPECT_EQ(saved.width(), 640);
    EXPECT_EQ(saved.height(), 1136);
    EXPECT_TRUE(near(saved.atDesign(120, 120), kRed, 0));
    EXPECT_TRUE(near(saved.atDesign(90, 120), kBlue, 0));
    // The far corner of the design area is blue, which shows that no bar was saved with it.
    EXPECT_TRUE(near(saved.atDesign(5, 1130), kBlue, 0));
}

TEST_F(SdlRendererTest, QuadsPartlyOffScreenStillDrawTheirVisiblePart)
{
    // The green quad covers x -50..50 and y 1100..1200, of which 0..50 by 1100..1136 is on screen.
    // The red one is wholly outside and must leave no trace.
    const QuadList quads = {
        rectQuad(white_, -50, 1100, 100, 100, kGreen),
        rectQuad(white_, -500, 5000, 100, 100, kRed),
    };
    renderer_->drawFrame(quads, Viewport{});
    const Pixels frame = savedFrame();
    EXPECT_TRUE(near(frame.atDesign(25, 1120), kGreen, 0));
    EXPECT_TRUE(near(frame.atDesign(75, 1120), kBlack, 0));
}

TEST_F(SdlRendererTest, ReleasedTextureIsLeftOutOfTheSavedFrame)
{
    // A texture loaded apart from white_, so that releasing it leaves white_ usable; the green
    // quad below checks that.
    TextureData doomed;
    ASSERT_TRUE(renderer_->loadTexture((dir_ / "white.png").string(), doomed));
    renderer_->drawFrame(
        {rectQuad(doomed.handle, 0, 0, 100, 100, kRed), rectQuad(white_, 200, 0, 100, 100, kGreen)},
        Viewport{});
    // The release comes after the frame was drawn and before it is saved. Saving draws the
    // remembered quads again, so the renderer has to drop those that use this texture.
    renderer_->releaseTexture(doomed);
    // Recording begins after the release and is emptied, so a line found below can only come from
    // saving the frame.
    Log::setRecording(true);
    Log::takeRecorded();
    const Pixels frame = savedFrame();
    // A replayed quad of the destroyed texture would make SDL refuse the draw, and log it.
    EXPECT_TRUE(Log::takeRecorded().empty());
    Log::setRecording(false);
    EXPECT_TRUE(near(frame.atDesign(50, 50), kBlack, 0));
    EXPECT_TRUE(near(frame.atDesign(250, 50), kGreen, 0));
}

TEST_F(SdlRendererTest, RenderTargetWrittenAsJpegDecodesToItsSizeAndColours)
{
    // The share picture's size: four colour cells over the left 400 pixels, the rest empty.
    const fs::path path = dir_ / "screenshot.jpg";
    ASSERT_TRUE(
        renderer_->renderToFile(528, 255, {rectQuad(sheet_, 0, 0, 400, 255)}, path.string()));
    const Pixels jpeg = Pixels::load(path);
    ASSERT_TRUE(jpeg.valid());
    EXPECT_EQ(jpeg.width(), 528);
    EXPECT_EQ(jpeg.height(), 255);
    constexpr int kJpegTolerance = 24;
    // at() counts from the top, so y 60 hits the upper row of cells and 190 the lower. The last
    // probe, at x 470, is past the quad: the empty area comes out black because a JPEG has no
    // alpha.
    EXPECT_TRUE(near(jpeg.at(100, 60), kBlue, kJpegTolerance));
    EXPECT_TRUE(near(jpeg.at(300, 60), kYellow, kJpegTolerance));
    EXPECT_TRUE(near(jpeg.at(100, 190), kMagenta, kJpegTolerance));
    EXPECT_TRUE(near(jpeg.at(300, 190), kCyan, kJpegTolerance));
    EXPECT_TRUE(near(jpeg.at(470, 128), kBlack, kJpegTolerance));
}

TEST_F(SdlRendererTest, RenderTargetWrittenAsPngKeepsTransparency)
{
    const fs::path path = dir_ / "target.png";
    // The target starts out transparent: the green is opaque over x 0..32, the white has alpha 128
    // over 32..48, and the rest is never drawn and keeps alpha 0.
    ASSERT_TRUE(renderer_->renderToFile(64, 32,
                                        {rectQuad(white_, 0, 0, 32, 32, kGreen),
                                         rectQuad(white_, 32, 0, 16, 32, {255, 255, 255, 128})},
                                        path.string()));
    const Pixels png = Pixels::load(path);
    ASSERT_TRUE(png.valid());
    EXPECT_EQ(png.width(), 64);
    EXPECT_EQ(png.height(), 32);
    EXPECT_TRUE(near(png.at(10, 10), kGreen, 0));
    EXPECT_NEAR(png.at(40, 10).a, 128, 2);
    EXPECT_EQ(png.at(60, 10).a, 0);
}

TEST_F(SdlRendererTest, RenderTargetLeavesTheScreenAlone)
{
    renderer_->drawFrame({rectQuad(white_, 0, 0, 640, 1136, kGreen)}, Viewport{});
    ASSERT_TRUE(renderer_->renderToFile(64, 64, {rectQuad(white_, 0, 0, 64, 64, kRed)},
                                        (dir_ / "small.png").string()));
    // Covers only the left half, so the right half shows whether the frame was cleared: green
    // there would be left over from the first frame, red from the small target.
    renderer_->drawFrame({rectQuad(white_, 0, 0, 320, 1136, kBlue)}, Viewport{});
    const Pixels surface = Pixels::read(renderer_->sdlRenderer());
    // A width of 64 here would mean the renderer was still pointed at the file's target.
    EXPECT_EQ(surface.width(), 640);
    EXPECT_TRUE(near(surface.at(100, 100), kBlue, 0));
    EXPECT_TRUE(near(surface.at(500, 100), kBlack, 0));
}

TEST_F(SdlRendererTest, BadTargetsAndPathsFailCleanly)
{
    const QuadList quads = {rectQuad(white_, 0, 0, 10, 10)};
    // A zero and a negative side are refused even though the paths could be written; the next case
    // has a good size and a folder that does not exist.
    EXPECT_FALSE(renderer_->renderToFile(0, 255, quads, (dir_ / "zero.jpg").string()));
    EXPECT_FALSE(renderer_->renderToFile(528, -1, quads, (dir_ / "negative.png").string()));
    EXPECT_FALSE(renderer_->renderToFile(528, 255, quads, "/nonexistent/dir/shot.jpg"));
    // A frame is drawn first, so the path is the only reason left for saveFrame to fail.
    renderer_->drawFrame(quads, Viewport{});
    EXPECT_FALSE(renderer_->saveFrame("/nonexistent/dir/frame.png"));
}

// The window's kept frame: a frame drawn again only where it changed is, pixel for pixel, the
// frame drawn whole. The "window" is memory of the test's own, so the renderer takes it for one
// it does not own, as it does a window.
TEST(SdlWindowFrameTest, AFrameRedrawnWhereItChangedIsTheFrameDrawnWhole)
{
    char pattern[] = "/tmp/sdl-window-frame-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    writePng(dir / "halves.png", 32, 32, [](int x, int) { return x < 16 ? kRed : kGreen; });
    writePng(dir / "sheet.png", 64, 64,
             [](int x, int y) { return (x < 32) == (y < 32) ? kBlue : kCyan; });
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 400, 568, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(window);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    {
        // The inner block ends the renderer before the surface it draws into is freed below.
        SdlRenderer renderer(sdl, nullptr);
        TextureData halves;
        TextureData sheet;
        ASSERT_TRUE(renderer.loadTexture((dir / "halves.png").string(), halves));
        ASSERT_TRUE(renderer.loadTexture((dir / "sheet.png").string(), sheet));
        // Half size, with bars left and right.
        Viewport viewport;
        viewport.surfaceWidth = 400;
        viewport.surfaceHeight = 568;
        // The 640 design units become 320 pixels, at x 40..360, which leaves bars 40 pixels wide;
        // the height, 1136 * 0.5 = 568, fills the surface.
        viewport.scaleX = viewport.scaleY = 0.5f;
        viewport.offsetX = 40.0f;
        const QuadList before = {
            rectQuad(sheet.handle, -100, 0, 840, 1136, kWhite),
            rectQuad(halves.handle, 100, 500, 120, 120),
            rectQuad(sheet.handle, 300, 800, 100, 100, {255, 255, 255, 128}, 0, 0, 0.5f, 0.5f),
            rectQuad(0, 500, 100, 80, 80, {255, 128, 0, 200}),
        };
        QuadList after = before;
        // The quad moves and turns, so the part of its old place that it leaves has to be
        // repainted with the background as well as the new place drawn.
        after[1] = rotated(rectQuad(halves.handle, 130, 520, 120, 120), 30);
        // Both cells of this sheet are blue, so the pixels change through the alpha going from 128
        // to 255, while the texture coordinates change too.
        after[2] = rectQuad(sheet.handle, 300, 800, 100, 100, kWhite, 0.5f, 0.5f, 1, 1);
        after[3] = rectQuad(0, 500, 100, 80, 80, {0, 128, 255, 255});

        renderer.drawFrame(before, viewport);
        const Pixels first = Pixels::read(sdl);
        // Drawn over the kept first frame, so only the changed places need painting. It must be
        // read back before the next draw replaces it.
        renderer.drawFrame(after, viewport);
        const Pixels patched = Pixels::read(sdl);
        // Without this the third draw would find its own quads already kept and the comparison
        // would prove nothing; now the frame is painted whole.
        renderer.forgetKeptFrame();
        renderer.drawFrame(after, viewport);
        const Pixels whole = Pixels::read(sdl);

        ASSERT_EQ(patched.width(), whole.width());
        int differing = 0;
        int changed = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                differing += near(patched.at(x, y), whole.at(x, y), 0) ? 0 : 1;
                changed += near(first.at(x, y), whole.at(x, y), 0) ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0);
        // Guards the check above: if the two scenes looked alike, no difference would mean
        // nothing. The recoloured plain quad alone is 40 x 40 = 1600 pixels.
        EXPECT_GT(changed, 1000);
        // The background quad starts at design x -100, pixel 40 - 50 = -10, so it would cover this
        // pixel if drawing were not clipped to the design area.
        EXPECT_TRUE(near(whole.at(10, 300), kBlack, 0));  // the bar stays black
    }
    SDL_FreeSurface(window);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
