// The OpenGL ES 2 renderer in a real context (Mesa's software GL under surfaceless EGL): the
// same scenes as SDL's software renderer draws them, batching, filtering, the letterbox, render
// targets, a lost context, and what bad input and GL errors give.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "backend/PixelMatch.h"
#include "backend/TempFolder.h"
#include "backend/TestQuads.h"
#include "engine/backend/gles/GlesRenderer.h"
#include "engine/backend/image/ImageCodec.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/base/Log.h"
#include "hosts/jvm/glview/EglContext.h"

namespace engine {
namespace {

using namespace engine::test;

void writePicture(const std::string& path, int width, int height,
                  const std::function<Color4B(int, int)>& colourAt)
{
    Image image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B c = colourAt(x, y);
            image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    ASSERT_TRUE(ImageCodec::writeFile(path, image));
}

Color4B at(const Image& image, int x, int y)
{
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A point in design space (y up) of a picture as tall as the design area.
Color4B atDesign(const Image& image, float x, float y)
{
    return at(image, static_cast<int>(x), static_cast<int>(image.height - y));
}

// The bound framebuffer's pixels, rows from the top.
Image readSurface(int width, int height)
{
    Image image{width, height,
                std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(image.rgba.begin() + y * row, image.rgba.begin() + (y + 1) * row,
                         image.rgba.begin() + (height - 1 - y) * row);
    }
    return image;
}

// The SDL software renderer's target, as RGBA rows from the top.
Image readSdl(SdlRenderer& renderer)
{
    Image image{640, 1136, std::vector<std::uint8_t>(640 * 1136 * 4)};
    SDL_RenderReadPixels(renderer.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                         640 * 4);
    return image;
}

// Both renderers hold the same pictures under their own handles; a scene is written with
// indices into `names` and mapped to each renderer's handles.
class GlesRendererTest : public ::testing::Test {
protected:
    static constexpr const char* kNames[] = {"halves.png", "white.png", "sheet.png"};

    void SetUp() override
    {
        std::string error;
        context_ = jvmhost::EglContext::create(640, 1136, error);
        ASSERT_NE(context_, nullptr) << error;
        // Left half red, right half green: shows which way a quad faces.
        writePicture(path("halves.png"), 32, 32, [](int x, int) { return x < 16 ? kRed : kGreen; });
        writePicture(path("white.png"), 16, 16, [](int, int) { return kWhite; });
        // Four 32 x 32 cells: blue, yellow over magenta, cyan.
        writePicture(path("sheet.png"), 64, 64, [](int x, int y) {
            if (y < 32) {
                return x < 32 ? kBlue : kYellow;
            }
            return x < 32 ? kMagenta : kCyan;
        });
        gles_ = std::make_unique<GlesRenderer>(GlesRenderer::Filter::Nearest);
        sdl_ = SdlRenderer::createHeadless();
        ASSERT_NE(sdl_, nullptr);
        for (const char* name : kNames) {
            TextureData g;
            TextureData s;
            ASSERT_TRUE(gles_->loadTexture(path(name), g)) << name;
            ASSERT_TRUE(sdl_->loadTexture(path(name), s)) << name;
            glesHandles_.push_back(g.handle);
            sdlHandles_.push_back(s.handle);
        }
    }

    std::string path(const std::string& name) const { return folder_.path() + name; }

    // Index i + 1 of kNames as the texture handle, 0 for plain colour.
    static QuadList withHandles(QuadList quads, const std::vector<std::uintptr_t>& handles)
    {
        for (Quad& q : quads) {
            q.textureHandle = q.textureHandle == 0 ? 0 : handles[q.textureHandle - 1];
        }
        return quads;
    }
    QuadList forGles(const QuadList& scene) const { return withHandles(scene, glesHandles_); }

    // Draws the scene with both and gives (GL's picture, SDL's picture) of the whole surface.
    std::pair<Image, Image> drawBoth(const QuadList& scene, const Viewport& viewport = {})
    {
        gles_->drawFrame(forGles(scene), viewport);
        sdl_->drawFrame(withHandles(scene, sdlHandles_), viewport);
        return {readSurface(640, 1136), readSdl(*sdl_)};
    }

    Image savedFrame(RenderBackend& renderer, const std::string& name)
    {
        EXPECT_TRUE(renderer.saveFrame(path(name)));
        std::optional<Image> image = ImageCodec::decodeFile(path(name));
        return image ? *image : Image{};
    }

    test::TempFolder folder_;
    std::unique_ptr<jvmhost::EglContext> context_;
    std::unique_ptr<GlesRenderer> gles_;
    std::unique_ptr<SdlRenderer> sdl_;
    std::vector<std::uintptr_t> glesHandles_;
    std::vector<std::uintptr_t> sdlHandles_;
};

constexpr std::uintptr_t kHalves = 1;
constexpr std::uintptr_t kWhiteTexture = 2;
constexpr std::uintptr_t kSheet = 3;

QuadList mixedScene()
{
    return {
        rectQuad(kHalves, 0, 1000, 100, 100),
        mirrored(rectQuad(kHalves, 150, 1000, 100, 100)),
        rectQuad(kWhiteTexture, 0, 850, 100, 100, {255, 128, 0, 255}),
        rectQuad(kWhiteTexture, 300, 900, 100, 100, kBlue),
        rectQuad(kWhiteTexture, 300, 900, 100, 100, {255, 0, 0, 128}),
        rotated(rectQuad(kWhiteTexture, 150, 650, 100, 100), 45),
        rectQuad(kSheet, 0, 500, 100, 100, kWhite, 0.5f, 0.0f, 1.0f, 0.5f),
        rectQuad(kSheet, 150, 500, 100, 100, kWhite, 0.0f, 0.5f, 0.5f, 1.0f),
        rectQuad(kSheet, 300, 500, 100, 100),
        rectQuad(0, 450, 500, 100, 100, kCyan),
        rectQuad(kSheet, 37.5f, 200, 150.5f, 130.25f),
        rotated(rectQuad(kHalves, 400, 150, 200, 120, {255, 255, 255, 200}), 30),
        rectQuad(0, 540, 0, 100, 1136, {0, 0, 0, 128}),
    };
}

TEST_F(GlesRendererTest, DrawsTheSamePictureAsSdlsSoftwareRenderer)
{
    const auto [gl, sdl] = drawBoth(mixedScene());
    EXPECT_LE(test::differingShare(gl, sdl), test::kDifferingShare);

    struct Probe {
        const char* what;
        float x, y;  // design points
        Color4B expected;
        int tolerance;
    };
    const Probe probes[] = {
        {"upright quad, left half", 25, 1050, kRed, 0},
        {"mirrored quad, left half", 175, 1050, kGreen, 0},
        {"tinted quad", 50, 900, {255, 128, 0, 255}, 1},
        {"half-transparent red over blue, blended as SDL blends", 350, 950, {128, 0, 127, 255}, 2},
        {"rotated quad, corner cut away", 245, 745, kBlack, 0},
        {"sheet cell top right", 50, 550, kYellow, 0},
        {"half-black strip over the background", 600, 600, kBlack, 0},
        {"sheet cell bottom left", 200, 550, kMagenta, 0},
        {"plain colour quad", 500, 550, kCyan, 0},
        {"background", 600, 1100, kBlack, 0},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(near(atDesign(gl, p.x, p.y), p.expected, p.tolerance)) << p.what;
        EXPECT_TRUE(near(atDesign(gl, p.x, p.y), atDesign(sdl, p.x, p.y), 2))
            << p.what << " (against SDL)";
    }
}

// Pictures too wide for an atlas page, each a GL texture of its own and of one colour.
class GlesBatchingTest : public GlesRendererTest {
protected:
    static constexpr Color4B kColours[] = {kRed,     kGreen, kBlue,  kYellow,
                                           kMagenta, kCyan,  kWhite, {128, 128, 128, 255}};

    void SetUp() override
    {
        GlesRendererTest::SetUp();
        for (const Color4B colour : kColours) {
            const std::string name = "wide" + std::to_string(wide_.size()) + ".png";
            writePicture(path(name), 2100, 4, [colour](int, int) { return colour; });
            TextureData g;
            TextureData s;
            ASSERT_TRUE(gles_->loadTexture(path(name), g));
            ASSERT_TRUE(sdl_->loadTexture(path(name), s));
            wide_.push_back(g.handle);
            sdlWide_.push_back(s.handle);
        }
    }

    // A quad of wide picture `i` (0-7) as GL has it.
    Quad wide(int i, float x, float y, float w = 40, float h = 40) const
    {
        return rectQuad(wide_[i], x, y, w, h);
    }
    QuadList forSdl(QuadList quads) const
    {
        for (Quad& q : quads) {
            const auto at = std::find(wide_.begin(), wide_.end(), q.textureHandle);
            q.textureHandle = sdlWide_[at - wide_.begin()];
        }
        return quads;
    }

    std::vector<std::uintptr_t> wide_;
    std::vector<std::uintptr_t> sdlWide_;
};

TEST_F(GlesRendererTest, PicturesOfAPageAndPlainColourShareOneDrawCall)
{
    const QuadList opaque = {rectQuad(kSheet, 0, 0, 20, 20), rectQuad(kHalves, 10, 10, 20, 20),
                             rectQuad(0, 15, 15, 20, 20, kRed), rectQuad(kSheet, 25, 25, 20, 20)};
    gles_->drawFrame(forGles(opaque), Viewport{});
    EXPECT_EQ(gles_->drawCallsLastFrame(), 1);
    // Over them a half-transparent veil: blended, so in a call of its own.
    QuadList veiled = opaque;
    veiled.push_back(rectQuad(kWhiteTexture, 0, 0, 640, 1136, {0, 0, 255, 60}));
    veiled.push_back(rectQuad(kSheet, 25, 25, 20, 20, {255, 255, 255, 128}));
    gles_->drawFrame(forGles(veiled), Viewport{});
    EXPECT_EQ(gles_->drawCallsLastFrame(), 2);
    gles_->drawFrame({}, Viewport{});
    EXPECT_EQ(gles_->drawCallsLastFrame(), 0);
}

TEST_F(GlesBatchingTest, ACallTakesItsUnitsOfTexturesAndQuadsMoveBackOnlyPastWhatTheyDoNotTouch)
{
    constexpr int kUnits = GlesRenderer::kMaxUnits;
    static_assert(2 * kUnits <= 8, "the fixture has eight textures");
    // Textures 0 to kUnits - 1 fill the first call's units, the next ones the second's.
    const auto apartInARow = [this](int count) {
        QuadList quads;
        for (int i = 0; i < count; ++i) {
            quads.push_back(wide(i, 50.0f * i, 0));
        }
        return quads;
    };
    QuadList apart = apartInARow(2 * kUnits);
    apart.push_back(wide(0, 0, 100));  // touches nothing of the second call
    QuadList blocked = apartInARow(2 * kUnits);
    blocked.push_back(wide(0, 50.0f * (2 * kUnits - 1) - 30, 20));  // over the second call's last
    QuadList offScreen = apartInARow(kUnits);
    offScreen.push_back(wide(kUnits, -500, 5000));
    offScreen.push_back(wide(0, 400, 0));
    struct Case {
        const char* what;
        QuadList scene;
        int drawCalls;
    };
    const Case cases[] = {
        {"as many textures as a call has units", apartInARow(kUnits), 1},
        {"twice as many", apartInARow(2 * kUnits), 2},
        {"a quad of the first call's texture, apart from the second call, joins the first", apart,
         2},
        {"one over a quad of the second call stays after it", blocked, 3},
        {"a quad off the screen takes no unit", offScreen, 1},
    };
    for (const Case& c : cases) {
        gles_->drawFrame(c.scene, Viewport{});
        EXPECT_EQ(gles_->drawCallsLastFrame(), c.drawCalls) << c.what;
    }
}

TEST_F(GlesBatchingTest, GatheredQuadsKeepTheirStackingOrder)
{
    constexpr int kUnits = GlesRenderer::kMaxUnits;
    // Two calls' worth of textures in a row; then texture 0 over the last of them (it must stay
    // on top), and texture 1 apart from everything (it may go back into the first call).
    QuadList scene;
    for (int i = 0; i < 2 * kUnits; ++i) {
        scene.push_back(wide(i, 50.0f * i, 0));
    }
    const float last = 50.0f * (2 * kUnits - 1);
    scene.push_back(wide(0, last + 20, 20));
    scene.push_back(wide(1, 500, 500));
    gles_->drawFrame(scene, Viewport{});
    EXPECT_EQ(gles_->drawCallsLastFrame(), 3);
    const Image gl = readSurface(640, 1136);
    sdl_->drawFrame(forSdl(scene), Viewport{});
    EXPECT_LE(test::differingShare(gl, readSdl(*sdl_)), 0.0001);
    EXPECT_TRUE(near(atDesign(gl, last + 30, 30), kRed, 0)) << "texture 0 over the last";
    EXPECT_TRUE(near(atDesign(gl, last + 10, 30), kColours[2 * kUnits - 1], 0)) << "the last";
    EXPECT_TRUE(near(atDesign(gl, 520, 520), kGreen, 0));
}

TEST_F(GlesRendererTest, NearestPicksTexelsAsSdlDoesAndLinearBlendsThem)
{
    // A 16 x 16 checker of single texels blown up ten times: nearest keeps sharp 10-pixel
    // squares, linear shades across their edges.
    writePicture(path("checker.png"), 16, 16,
                 [](int x, int y) { return (x + y) % 2 == 0 ? kWhite : kBlack; });
    TextureData nearest;
    ASSERT_TRUE(gles_->loadTexture(path("checker.png"), nearest));
    gles_->drawFrame({rectQuad(nearest.handle, 100, 100, 160, 160)}, Viewport{});
    const Image sharp = readSurface(640, 1136);
    // Not held against SDL's software renderer: it stretches an upright quad with its scaled
    // blit, whose texel edges drift by a pixel a texel.
    // Design (100, 260) is the picture's top left texel, white; the next one to the right black.
    EXPECT_TRUE(near(atDesign(sharp, 101, 258), kWhite, 0));
    EXPECT_TRUE(near(atDesign(sharp, 109, 258), kWhite, 0));
    EXPECT_TRUE(near(atDesign(sharp, 111, 258), kBlack, 0));
    EXPECT_TRUE(near(atDesign(sharp, 101, 101), kBlack, 0)) << "the bottom row starts black";
    EXPECT_TRUE(near(atDesign(sharp, 111, 101), kWhite, 0));

    GlesRenderer smooth(GlesRenderer::Filter::Linear);
    TextureData linear;
    ASSERT_TRUE(smooth.loadTexture(path("checker.png"), linear));
    smooth.drawFrame({rectQuad(linear.handle, 100, 100, 160, 160)}, Viewport{});
    const Image soft = readSurface(640, 1136);
    const Color4B edge = atDesign(soft, 110, 255);
    EXPECT_GT(edge.r, 60) << "linear filtering shades the edge between two texels";
    EXPECT_LT(edge.r, 195);

    // A picture in an atlas page, filtered, reads its own edge at its edges, as a texture of
    // its own clamps, and nothing of its neighbours in the page.
    TextureData sheet;
    ASSERT_TRUE(smooth.loadTexture(path("sheet.png"), sheet));
    TextureData halves;
    ASSERT_TRUE(smooth.loadTexture(path("halves.png"), halves));
    smooth.drawFrame({rectQuad(halves.handle, 100.5f, 100.5f, 321, 321)}, Viewport{});
    const Image scaled = readSurface(640, 1136);
    for (auto [x, y] : {std::pair{101, 101}, {101, 420}, {150, 250}}) {
        EXPECT_TRUE(near(atDesign(scaled, x, y), kRed, 0)) << x << ", " << y;
    }
    for (auto [x, y] : {std::pair{420, 101}, {420, 420}, {350, 250}}) {
        EXPECT_TRUE(near(atDesign(scaled, x, y), kGreen, 0)) << x << ", " << y;
    }
}

TEST_F(GlesRendererTest, LetterboxedViewportMatchesSdlAndKeepsTheBarsBlack)
{
    Viewport viewport;
    viewport.scaleX = 0.5f;
    viewport.scaleY = 0.5f;
    viewport.offsetX = 160;
    viewport.offsetY = 284;
    const QuadList scene = {
        rectQuad(kWhiteTexture, -400, -400, 1440, 1936, kBlue),
        rectQuad(kWhiteTexture, 100, 100, 40, 40, kRed),
    };
    const auto [gl, sdl] = drawBoth(scene, viewport);
    EXPECT_LE(test::differingShare(gl, sdl), test::kDifferingShare);
    EXPECT_TRUE(near(at(gl, 220, 792), kRed, 0));
    EXPECT_TRUE(near(at(gl, 205, 792), kBlue, 0));
    EXPECT_TRUE(near(at(gl, 163, 848), kBlue, 0));
    for (auto [x, y] : {std::pair{100, 568}, {560, 568}, {320, 200}, {320, 900}, {5, 5}}) {
        EXPECT_TRUE(near(at(gl, x, y), kBlack, 0)) << "bar pixel " << x << ", " << y;
    }
    // A surface of another shape than the design area, filled and cropped as a phone is.
    std::string error;
    context_.reset();
    context_ = jvmhost::EglContext::create(360, 480, error);
    ASSERT_NE(context_, nullptr) << error;
    gles_->contextLost();
    Viewport cropped;
    cropped.surfaceWidth = 360;
    cropped.surfaceHeight = 480;
    cropped.scaleX = cropped.scaleY = 0.5625f;  // 360 / 640
    cropped.offsetX = 0;
    cropped.offsetY = (480 - 1136 * 0.5625f) / 2;
    gles_->drawFrame({rectQuad(0, 0, 0, 640, 1136, kGreen)}, cropped);
    const Image phone = readSurface(360, 480);
    EXPECT_TRUE(near(at(phone, 0, 0), kGreen, 0));
    EXPECT_TRUE(near(at(phone, 359, 479), kGreen, 0));
}

TEST_F(GlesRendererTest, SavedFrameIsTheDesignAreaAtOneToOne)
{
    Viewport viewport;
    viewport.scaleX = viewport.scaleY = 0.5f;
    viewport.offsetX = 160;
    viewport.offsetY = 284;
    const QuadList scene = mixedScene();
    gles_->drawFrame(forGles(scene), viewport);
    sdl_->drawFrame(withHandles(scene, sdlHandles_), viewport);
    const Image gl = savedFrame(*gles_, "gl.png");
    const Image sdl = savedFrame(*sdl_, "sdl.png");
    ASSERT_EQ(gl.width, 640);
    ASSERT_EQ(gl.height, 1136);
    EXPECT_LE(test::differingShare(gl, sdl), test::kDifferingShare);
    EXPECT_TRUE(near(atDesign(gl, 25, 1050), kRed, 0));
}

TEST_F(GlesRendererTest, RenderTargetsWriteJpegAndPngAndLeaveTheSurfaceAlone)
{
    gles_->drawFrame({rectQuad(kWhiteTexture, 0, 0, 640, 1136, kGreen)}, Viewport{});
    ASSERT_TRUE(gles_->renderToFile(528, 255, forGles({rectQuad(kSheet, 0, 0, 400, 255)}),
                                    path("screenshot.jpg")));
    const std::optional<Image> jpeg = ImageCodec::decodeFile(path("screenshot.jpg"));
    ASSERT_TRUE(jpeg);
    std::ifstream file(path("screenshot.jpg"), std::ios::binary);
    EXPECT_EQ(file.get(), 0xFF);
    EXPECT_EQ(file.get(), 0xD8) << "a JPEG file";
    EXPECT_EQ(jpeg->width, 528);
    EXPECT_EQ(jpeg->height, 255);
    constexpr int kJpegTolerance = 24;
    EXPECT_TRUE(near(at(*jpeg, 100, 60), kBlue, kJpegTolerance));
    EXPECT_TRUE(near(at(*jpeg, 300, 60), kYellow, kJpegTolerance));
    EXPECT_TRUE(near(at(*jpeg, 100, 190), kMagenta, kJpegTolerance));
    EXPECT_TRUE(near(at(*jpeg, 300, 190), kCyan, kJpegTolerance));
    EXPECT_TRUE(near(at(*jpeg, 470, 128), kBlack, kJpegTolerance));
    EXPECT_TRUE(near(at(readSurface(640, 1136), 320, 568), kGreen, 0)) << "the surface is kept";

    ASSERT_TRUE(
        gles_->renderToFile(64, 32,
                            forGles({rectQuad(kWhiteTexture, 0, 0, 32, 32, kGreen),
                                     rectQuad(kWhiteTexture, 32, 0, 16, 32, {255, 255, 255, 128})}),
                            path("target.png")));
    const std::optional<Image> png = ImageCodec::decodeFile(path("target.png"));
    ASSERT_TRUE(png);
    EXPECT_TRUE(near(at(*png, 10, 10), kGreen, 0));
    EXPECT_NEAR(at(*png, 40, 10).a, 128, 2);
    EXPECT_EQ(at(*png, 60, 10).a, 0);
}

TEST_F(GlesRendererTest, NewContextAfterALossDrawsTheSamePicture)
{
    const QuadList scene = mixedScene();
    gles_->drawFrame(forGles(scene), Viewport{});
    const Image before = readSurface(640, 1136);

    context_.reset();
    std::string error;
    context_ = jvmhost::EglContext::create(640, 1136, error);
    ASSERT_NE(context_, nullptr) << error;
    gles_->contextLost();
    // As the texture cache reloads: each picture loaded anew, then the old handle released.
    // The new context hands out the same GL names again: releasing a stale handle must not
    // delete the new texture that now has its name.
    std::vector<std::uintptr_t> reloaded;
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        TextureData fresh;
        ASSERT_TRUE(gles_->loadTexture(path(kNames[i]), fresh));
        reloaded.push_back(fresh.handle);
        gles_->releaseTexture(TextureData{glesHandles_[i], 1, 1});
    }
    gles_->drawFrame(withHandles(scene, reloaded), Viewport{});
    const Image after = readSurface(640, 1136);
    EXPECT_EQ(after.rgba, before.rgba);
}

TEST_F(GlesRendererTest, APictureDecodedOnAnotherThreadDrawsAsOneLoadedWhole)
{
    std::unique_ptr<DecodedPicture> decoded;
    std::thread([&] { decoded = gles_->decodePicture(path("sheet.png")); }).join();
    ASSERT_NE(decoded, nullptr);
    TextureData ahead;
    ASSERT_TRUE(gles_->uploadPicture(path("sheet.png"), std::move(decoded), ahead));
    EXPECT_EQ(ahead.width, 64);
    EXPECT_EQ(ahead.height, 64);
    gles_->drawFrame({rectQuad(glesHandles_[kSheet - 1], 0, 0, 640, 1136)}, Viewport{});
    const Image whole = readSurface(640, 1136);
    gles_->drawFrame({rectQuad(ahead.handle, 0, 0, 640, 1136)}, Viewport{});
    EXPECT_EQ(readSurface(640, 1136).rgba, whole.rgba);

    // Nothing decoded: the upload reads the file itself, and fails as loadTexture does.
    EXPECT_EQ(gles_->decodePicture(path("missing.png")), nullptr);
    TextureData missing;
    EXPECT_FALSE(gles_->uploadPicture(path("missing.png"), nullptr, missing));
    EXPECT_EQ(missing.handle, 0u);
}

TEST_F(GlesRendererTest, UndecodablePictureFailsWithALogLine)
{
    std::ofstream(path("broken.png")) << "not a picture at all";
    Log::setRecording(true);
    Log::takeRecorded();
    for (const char* name : {"missing.png", "broken.png"}) {
        TextureData data;
        EXPECT_FALSE(gles_->loadTexture(path(name), data)) << name;
        EXPECT_EQ(data.handle, 0u) << name;
    }
    const std::vector<std::string> lines = Log::takeRecorded();
    Log::setRecording(false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("cannot decode picture " + path("broken.png")), std::string::npos)
        << lines[1];
}

TEST_F(GlesRendererTest, GlErrorIsLoggedOnceWithItsCallAndNothingBreaks)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    Log::setRecording(true);
    Log::takeRecorded();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(gles_->renderToFile(largest + 1, 8, {}, path("huge.png")));
    }
    const std::vector<std::string> lines = Log::takeRecorded();
    Log::setRecording(false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("GL error 0x0501 after glTexImage2D of a render target"),
              std::string::npos)
        << lines[0];
    gles_->drawFrame(forGles({rectQuad(kHalves, 0, 0, 100, 100)}), Viewport{});
    EXPECT_TRUE(near(atDesign(readSurface(640, 1136), 25, 50), kRed, 0));
}

TEST_F(GlesRendererTest, BadTargetsAndPathsFailCleanly)
{
    const QuadList quads = forGles({rectQuad(kWhiteTexture, 0, 0, 10, 10)});
    EXPECT_FALSE(gles_->renderToFile(0, 255, quads, path("zero.jpg")));
    EXPECT_FALSE(gles_->renderToFile(528, -1, quads, path("negative.png")));
    EXPECT_FALSE(gles_->renderToFile(528, 255, quads, "/nonexistent/dir/shot.jpg"));
    gles_->drawFrame(quads, Viewport{});
    EXPECT_FALSE(gles_->saveFrame("/nonexistent/dir/frame.png"));
}

}  // namespace
}  // namespace engine
