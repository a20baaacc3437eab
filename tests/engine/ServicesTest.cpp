// The texture cache, the null renderer's picture reading and the notification centre.
#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Sprite.h"

namespace enginetest {
namespace {

using namespace engine;

// Exercises the texture cache and the notification centre, using renderers that count what reaches
// them. Adding or prefetching a picture only reads its size; the texture is made at the first draw
// or the first getData, or filled over several steps from pixels a worker decoded ahead. Two
// renderers defined here replace the fixture's for some tests: one records which thread decoded,
// and the one built on it also takes rows in bands. Waiting for prefetches before counting takes
// the worker's timing out of the results. The director and the centre are shared instances, so
// these renderers and the observers are taken out again afterwards.
class ServicesTest : public EngineFixture {};

TEST_F(ServicesTest, TextureCacheLoadsEachPictureOnce)
{
    TextureCache& cache = TextureCache::sharedInstance();
    Texture2D* first = cache.addImage("box.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.addImage("box.png"), first);
    // The size comes from the file's header; the backend loads the picture at its first use.
    EXPECT_EQ(renderer_.texturesLoaded(), 0);
    EXPECT_EQ(first->getPixelWidth(), 100);
    EXPECT_EQ(first->getPixelHeight(), 50);
    EXPECT_EQ(first->getContentSize(), Size(100, 50));
    EXPECT_NE(cache.addImage("sheet.png")->getData().handle, first->getData().handle);
    EXPECT_EQ(renderer_.texturesLoaded(), 2);
    EXPECT_NE(first->getData().handle, 0u);
    EXPECT_EQ(renderer_.texturesLoaded(), 2);
}

TEST_F(ServicesTest, APictureIsLoadedAtItsFirstDrawAndNeverIfNotDrawn)
{
    TextureCache& cache = TextureCache::sharedInstance();
    Sprite* shown = Sprite::create("box.png");
    Sprite* hidden = Sprite::create("sheet.png");
    Sprite* below = Sprite::create("sheet.png");
    hidden->setVisible(false);
    // Far below the screen, so its quad is dropped; were the load tied to being in the scene
    // instead of being drawn, the sheet would count here.
    below->setPosition(100.0f, -5000.0f);
    scene_->addChild(shown);
    scene_->addChild(hidden);
    scene_->addChild(below);
    EXPECT_EQ(renderer_.texturesLoaded(), 0);
    steps(1);
    EXPECT_EQ(renderer_.texturesLoaded(), 1);
    EXPECT_EQ(cache.loadedCount(), 1u);
    ASSERT_EQ(renderer_.lastQuads().size(), 1u);
    EXPECT_EQ(renderer_.lastQuads().at(0).textureHandle, shown->getTexture()->getData().handle);
    hidden->setVisible(true);
    steps(1);
    EXPECT_EQ(renderer_.texturesLoaded(), 2);
    EXPECT_EQ(renderer_.lastQuads().size(), 2u);
}

// Reads sizes as the null renderer does, decodes ahead on whichever thread asks, and cannot
// decode "cut.png".
class DecodingRenderer : public NullRenderer {
public:
    struct Pixels : DecodedPicture {
        std::string path;
        std::thread::id decodedOn;
    };

    // Runs on the worker for prefetched pictures, so it writes only to its own new object and the
    // atomic counter. A null result stands for a picture that cannot be decoded.
    std::unique_ptr<DecodedPicture> decodePicture(const std::string& path) override
    {
        if (path.ends_with("cut.png")) {
            return nullptr;
        }
        auto pixels = std::make_unique<Pixels>();
        pixels->path = path;
        pixels->decodedOn = std::this_thread::get_id();
        ++decodes;
        return pixels;
    }
    bool uploadPicture(const std::string& path, std::unique_ptr<DecodedPicture> decoded,
                       TextureData& out) override
    {
        // The cast gives null when nothing was decoded ahead, so only uploads with ready pixels
        // are recorded; the texture is made by loadTexture either way.
        if (const auto* pixels = dynamic_cast<const Pixels*>(decoded.get())) {
            decodedOn.push_back(pixels->decodedOn);
        }
        return loadTexture(path, out);
    }
    bool loadTexture(const std::string& path, TextureData& out) override
    {
        return !path.ends_with("cut.png") && NullRenderer::loadTexture(path, out);
    }

    std::vector<std::thread::id> decodedOn;  // of each upload given decoded pixels
    std::atomic<int> decodes = 0;            // on any thread
};

class DecodingTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Director::sharedInstance().setRenderBackend(&decoding_);
    }
    void TearDown() override
    {
        // The director outlives this fixture and decoding_ does not, so the fixture's own renderer
        // goes back in before the base tears down.
        Director::sharedInstance().setRenderBackend(&renderer_);
        EngineFixture::TearDown();
    }

    DecodingRenderer decoding_;
};

TEST_F(DecodingTest, APrefetchedPictureIsDecodedOnTheWorkerAndMadeATextureAtItsFirstDraw)
{
    Texture2D* texture = TextureCache::sharedInstance().prefetch("sheet.png");
    ASSERT_NE(texture, nullptr);
    TextureCache::sharedInstance().waitForPrefetches();
    EXPECT_EQ(decoding_.texturesLoaded(), 0);
    scene_->addChild(Sprite::createWithTexture(texture));
    steps(1);
    EXPECT_EQ(decoding_.texturesLoaded(), 1);
    ASSERT_EQ(decoding_.decodedOn.size(), 1u);
    EXPECT_NE(decoding_.decodedOn[0], std::this_thread::get_id());
    EXPECT_EQ(decoding_.lastQuads().at(0).textureHandle, texture->getData().handle);
}

TEST_F(DecodingTest, ARunThatDoesNotDrawEveryStepDecodesNothingAhead)
{
    Director::sharedInstance().setDrawingEveryStep(false);
    Texture2D* texture = TextureCache::sharedInstance().prefetch("sheet.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getData().width, 128);
    EXPECT_TRUE(decoding_.decodedOn.empty());
    EXPECT_EQ(decoding_.texturesLoaded(), 1);
}

TEST_F(DecodingTest, APictureWhoseBodyCannotBeDecodedDrawsNothingAndIsNamedOnce)
{
    // A PNG header that promises a picture, and nothing after it.
    const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                  'I',  'H', 'D', 'R', 0,    0,    0,    8,    0, 0, 0, 8};
    {
        std::ofstream out(assets_ / "cut.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(head), sizeof head);
    }
    TextureCache::sharedInstance().prefetch("cut.png");
    Sprite* sprite = Sprite::create("cut.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    scene_->addChild(sprite);
    Log::setRecording(true);
    // The texture remembers its failure after the first attempt, so three steps with the sprite in
    // view log one line, not three.
    steps(3);
    EXPECT_EQ(Log::takeRecorded().size(), 1u);
    Log::setRecording(false);
    EXPECT_TRUE(sprite->getTexture()->hasFailed());
    EXPECT_TRUE(decoding_.lastQuads().empty());
}

// Takes decoded pictures in bands of rows, each row counted as half a step's budget, so that a
// picture takes two rows a step.
class BandRenderer : public DecodingRenderer {
public:
    static constexpr std::size_t kRowBytes = TextureCache::kUploadBytesPerStep / 2;

    bool uploadPictureRows(DecodedPicture& decoded, std::size_t budget, TextureData& texture,
                           int& rowsDone) override
    {
        const auto* pixels = dynamic_cast<const Pixels*>(&decoded);
        if (pixels == nullptr) {
            return false;
        }
        // No handle yet marks the first band: the texture is made here, which also fills in its
        // height, and the row count starts at zero.
        if (texture.handle == 0) {
            if (!loadTexture(pixels->path, texture)) {
                return false;
            }
            rowsDone = 0;
        }
        // A full step's budget gives 2 rows. With a budget for more than the picture and 6 of 64
        // rows done, min gives 64 and clamp cuts it to the remaining 58. Min is taken before the
        // cast so that a huge budget cannot overflow int, and the floor of 1 keeps a small budget
        // moving. At least one row must remain, as clamp needs its bounds in order.
        const int rows =
            std::clamp(static_cast<int>(std::min<std::size_t>(budget / kRowBytes, texture.height)),
                       1, texture.height - rowsDone);
        rowsDone += rows;
        rowsFilled += rows;
        ++bands;
        return true;
    }

    int rowsFilled = 0;  // over every picture
    int bands = 0;
};

class BandTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Director::sharedInstance().setRenderBackend(&bands_);
    }
    void TearDown() override
    {
        Director::sharedInstance().setRenderBackend(&renderer_);
        EngineFixture::TearDown();
    }

    // "sheet.png", prefetched and decoded.
    Texture2D* decodedSheet()
    {
        Texture2D* texture = TextureCache::sharedInstance().prefetch("sheet.png");
        TextureCache::sharedInstance().waitForPrefetches();
        return texture;
    }

    BandRenderer bands_;
};

TEST_F(BandTest, APictureDecodedAheadIsMadeTwoRowsAStepAndHandedOverWhole)
{
    Texture2D* texture = decodedSheet();
    ASSERT_NE(texture, nullptr);
    steps(31);
    // The sheet has 64 rows at two a step: 31 steps fill 62, and the cache does not yet count it
    // as loaded. The next step fills the last two, and the five after it add nothing.
    EXPECT_EQ(bands_.rowsFilled, 62);
    EXPECT_FALSE(texture->isLoaded());
    EXPECT_EQ(TextureCache::sharedInstance().loadedCount(), 0u);
    steps(1);
    EXPECT_TRUE(texture->isLoaded());
    steps(5);
    EXPECT_EQ(bands_.rowsFilled, 64);
    EXPECT_EQ(bands_.bands, 32);
    EXPECT_EQ(bands_.texturesLoaded(), 1);
    EXPECT_TRUE(bands_.decodedOn.empty());
}

TEST_F(BandTest, TheNextPictureIsDecodedOnlyOnceThePictureBeforeIsAWholeTexture)
{
    TextureCache& cache = TextureCache::sharedInstance();
    Texture2D* sheet = cache.prefetch("sheet.png");
    Texture2D* box = cache.prefetch("box.png");
    cache.waitForPrefetches();
    EXPECT_EQ(bands_.decodes, 1);
    steps(31);
    // Waiting again makes the count meaningful: a second decoding begun too early would have
    // finished by now.
    cache.waitForPrefetches();
    EXPECT_EQ(bands_.decodes, 1);
    steps(1);
    EXPECT_TRUE(sheet->isLoaded());
    cache.waitForPrefetches();
    EXPECT_EQ(bands_.decodes, 2);
    steps(25);
    EXPECT_TRUE(box->isLoaded());
    EXPECT_TRUE(bands_.decodedOn.empty());
}

TEST_F(BandTest, AFirstDrawBeforeThePictureIsWholeFillsTheRestAndDrawsThatTexture)
{
    Texture2D* texture = decodedSheet();
    steps(3);
    scene_->addChild(Sprite::createWithTexture(texture));
    steps(1);
    // Three steps had filled 6 rows; the step that first draws the picture has to complete all 64,
    // in the texture already begun, so the load count stays at one.
    EXPECT_EQ(bands_.rowsFilled, 64);
    EXPECT_EQ(bands_.texturesLoaded(), 1);
    EXPECT_TRUE(bands_.decodedOn.empty());
    ASSERT_EQ(bands_.lastQuads().size(), 1u);
    EXPECT_EQ(bands_.lastQuads().at(0).textureHandle, texture->getData().handle);
}

TEST_F(BandTest, APartMadeTextureIsHandedBackWhenItsPictureIsForgotten)
{
    decodedSheet();
    steps(2);
    EXPECT_EQ(bands_.liveTextures(), 1);
    // Nothing but the cache holds this picture, so it goes while only 4 of its rows are filled.
    // The renderer must get the texture back, and later steps must add no band for it.
    TextureCache::sharedInstance().removeUnusedTextures();
    EXPECT_EQ(bands_.liveTextures(), 0);
    steps(2);
    EXPECT_EQ(bands_.bands, 2);
}

TEST_F(BandTest, ARunThatDoesNotDrawEveryStepMakesNoBands)
{
    decodedSheet();
    // Switched off only after the decoding, so that ready pixels exist; 40 steps would be more
    // than the 32 the sheet needs.
    Director::sharedInstance().setDrawingEveryStep(false);
    steps(40);
    EXPECT_EQ(bands_.bands, 0);
}

TEST_F(ServicesTest, ReloadAfterLostContextKeepsTheTextureObjects)
{
    Sprite* sprite = Sprite::create("box.png");
    scene_->addChild(sprite);
    Texture2D* texture = sprite->getTexture();
    // Asking for the handle loads the picture, so there is a texture for the reload to replace.
    // The live count of one afterwards shows the old one was handed back.
    const std::uintptr_t before = texture->getData().handle;
    TextureCache::sharedInstance().reloadAllTextures();
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_NE(texture->getData().handle, before);
    EXPECT_EQ(renderer_.liveTextures(), 1);
    steps(1);
    EXPECT_EQ(renderer_.lastQuads().at(0).textureHandle, texture->getData().handle);
}

TEST_F(ServicesTest, CorruptOrUnknownPicturesFailWithOneLine)
{
    {
        std::ofstream out(assets_ / "broken.png", std::ios::binary);
        out << "not a picture";
    }
    Log::setRecording(true);
    EXPECT_EQ(TextureCache::sharedInstance().addImage("broken.png"), nullptr);
    EXPECT_EQ(TextureCache::sharedInstance().addImage("missing.png"), nullptr);
    EXPECT_EQ(Log::takeRecorded().size(), 2u);
    Log::setRecording(false);
}

TEST_F(ServicesTest, NullRendererReadsJpegFrameSize)
{
    // SOI, an APP0 block to skip, then a baseline frame header: 8-bit, 300 high, 200 wide.
    const unsigned char jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0,
                                  0x00, 0x11, 0x08, 0x01, 0x2C, 0x00, 0xC8, 0x03, 0x01, 0x22};
    {
        std::ofstream out(assets_ / "photo.jpg", std::ios::binary);
        out.write(reinterpret_cast<const char*>(jpeg), sizeof jpeg);
    }
    Texture2D* texture = TextureCache::sharedInstance().addImage("photo.jpg");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelWidth(), 200);
    EXPECT_EQ(texture->getPixelHeight(), 300);
}

TEST_F(ServicesTest, RemovingTexturesHandsThemBackToTheBackend)
{
    TextureCache& cache = TextureCache::sharedInstance();
    scene_->addChild(Sprite::create("box.png"));
    // getData forces the load, as this picture is not drawn. No sprite uses it, so it is the one
    // removed as unused, while box.png stays for the sprite in the scene.
    cache.addImage("sheet.png")->getData();
    steps(1);
    EXPECT_EQ(renderer_.liveTextures(), 2);
    cache.removeUnusedTextures();
    EXPECT_EQ(renderer_.liveTextures(), 1);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_NE(cache.textureForKey("box.png"), nullptr);
    cache.removeAllTextures();
    EXPECT_EQ(renderer_.liveTextures(), 0);
}

class NotificationTest : public EngineFixture {
protected:
    void TearDown() override
    {
        // The centre outlives the test, and callbacks left in it could refer to locals that are
        // gone, so both observers are withdrawn here while a_ and b_ still exist.
        NotificationCenter& center = NotificationCenter::sharedInstance();
        center.removeAllObservers(a_);
        center.removeAllObservers(b_);
        EngineFixture::TearDown();
    }

    RefPtr<Node> a_{Node::create()};
    RefPtr<Node> b_{Node::create()};
};

TEST_F(NotificationTest, PostReachesObserversOfThatNameAndSender)
{
    NotificationCenter& center = NotificationCenter::sharedInstance();
    std::vector<std::string> heard;
    RefPtr<Node> sender(Node::create());
    center.addObserver(
        a_, [&](Ref* o) { heard.push_back(o == sender ? "a:sender" : "a:other"); }, "TAP_SPRITE");
    center.addObserver(
        b_, [&](Ref*) { heard.push_back("b"); }, "TAP_SPRITE", sender);
    // Same observer and name as the first registration, so it is ignored even though the callback
    // differs; "duplicate" must not be heard.
    center.addObserver(
        a_, [&](Ref*) { heard.push_back("duplicate"); }, "TAP_SPRITE");
    center.postNotification("TAP_SPRITE", sender);
    // A post without a sender reaches a_, which listens to any sender, but not b_, which asked for
    // one in particular.
    center.postNotification("TAP_SPRITE");
    center.postNotification("OTHER");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:sender", "b", "a:other"}));
    center.removeObserver(a_, "TAP_SPRITE");
    center.postNotification("TAP_SPRITE", sender);
    EXPECT_EQ(heard.back(), "b");
    EXPECT_EQ(center.removeAllObservers(b_), 1);
}

TEST_F(NotificationTest, ObserverRemovedDuringAPostIsNotCalled)
{
    NotificationCenter& center = NotificationCenter::sharedInstance();
    int bCalls = 0;
    // a_ registers first and is called first; it withdraws b_ while the post is under way. The
    // centre must respect that removal at once, not just from the next post on.
    center.addObserver(
        a_, [&](Ref*) { center.removeAllObservers(b_); }, "event");
    center.addObserver(
        b_, [&](Ref*) { ++bCalls; }, "event");
    center.postNotification("event");
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(center.observerCount(), 1u);
}

}  // namespace
}  // namespace enginetest
