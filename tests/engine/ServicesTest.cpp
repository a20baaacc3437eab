// The texture cache, the null renderer's picture reading and the notification centre.
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Sprite.h"

namespace enginetest {
namespace {

using namespace engine;

// Checks the texture cache and the notification centre through their shared instances, with the
// fixture's renderer_ counting loaded and live textures. The texture tests ask for pictures
// through the cache or a sprite and compare object pointers, backend handles and counts; odd files
// are first written into assets_. The notification tests register lambdas for two target nodes,
// post names and compare what the lambdas noted down. Since the centre is shared, those tests take
// their observers out again in TearDown.
class ServicesTest : public EngineFixture {};

TEST_F(ServicesTest, TextureCacheLoadsEachPictureOnce)
{
    TextureCache& cache = TextureCache::sharedInstance();
    Texture2D* first = cache.addImage("box.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.addImage("box.png"), first);
    EXPECT_EQ(renderer_.texturesLoaded(), 1);
    EXPECT_EQ(first->getPixelWidth(), 100);
    EXPECT_EQ(first->getPixelHeight(), 50);
    EXPECT_EQ(first->getContentSize(), Size(100, 50));
    EXPECT_NE(cache.addImage("sheet.png")->getData().handle, first->getData().handle);
}

TEST_F(ServicesTest, ReloadAfterLostContextKeepsTheTextureObjects)
{
    Sprite* sprite = Sprite::create("box.png");
    scene_->addChild(sprite);
    Texture2D* texture = sprite->getTexture();
    // The handle is noted apart from the object: a reload must put a new handle into the same
    // Texture2D, so a sprite holding the pointer needs no update.
    const std::uintptr_t before = texture->getData().handle;
    TextureCache::sharedInstance().reloadAllTextures();
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_NE(texture->getData().handle, before);
    // Still one live texture, so the old handle is not counted beside the new one.
    EXPECT_EQ(renderer_.liveTextures(), 1);
    steps(1);
    EXPECT_EQ(renderer_.lastQuads().at(0).textureHandle, texture->getData().handle);
}

TEST_F(ServicesTest, CorruptOrUnknownPicturesFailWithOneLine)
{
    {
        // The inner block closes the stream, which flushes the bytes to disk before the cache
        // opens the file.
        std::ofstream out(assets_ / "broken.png", std::ios::binary);
        out << "not a picture";
    }
    Log::setRecording(true);
    EXPECT_EQ(TextureCache::sharedInstance().addImage("broken.png"), nullptr);
    EXPECT_EQ(TextureCache::sharedInstance().addImage("missing.png"), nullptr);
    // One line for the corrupt file and one for the missing file; a second line from either would
    // make this fail.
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
    // Width and height differ, so a reader that swapped the two fields would fail here.
    EXPECT_EQ(texture->getPixelWidth(), 200);
    EXPECT_EQ(texture->getPixelHeight(), 300);
}

TEST_F(ServicesTest, RemovingTexturesHandsThemBackToTheBackend)
{
    TextureCache& cache = TextureCache::sharedInstance();
    scene_->addChild(Sprite::create("box.png"));
    cache.addImage("sheet.png");
    steps(1);
    EXPECT_EQ(renderer_.liveTextures(), 2);
    cache.removeUnusedTextures();
    // The sprite in the scene still holds box.png, so only sheet.png counts as unused.
    EXPECT_EQ(renderer_.liveTextures(), 1);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_NE(cache.textureForKey("box.png"), nullptr);
    cache.removeAllTextures();
    // Unlike the call before, this one also drops the texture that a sprite in the scene shows.
    EXPECT_EQ(renderer_.liveTextures(), 0);
}

class NotificationTest : public EngineFixture {
protected:
    // The observers' lambdas refer to locals of the test body, which are gone by now, so they must
    // leave the centre before anything can post again.
    void TearDown() override
    {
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
    // Same target and name as the first observer, so this registration is ignored and "duplicate"
    // is never heard.
    center.addObserver(
        a_, [&](Ref*) { heard.push_back("duplicate"); }, "TAP_SPRITE");
    center.postNotification("TAP_SPRITE", sender);
    center.postNotification("TAP_SPRITE");
    center.postNotification("OTHER");
    // The first post carries the sender and reaches both in order of registration. The second has
    // none, so b_, which asked for one sender, stays silent.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:sender", "b", "a:other"}));
    center.removeObserver(a_, "TAP_SPRITE");
    center.postNotification("TAP_SPRITE", sender);
    // The last entry was "a:other" before this post, so a "b" at the end is new and a_ heard
    // nothing after its removal.
    EXPECT_EQ(heard.back(), "b");
    EXPECT_EQ(center.removeAllObservers(b_), 1);
}

TEST_F(NotificationTest, ObserverRemovedDuringAPostIsNotCalled)
{
    NotificationCenter& center = NotificationCenter::sharedInstance();
    int bCalls = 0;
    // a_ registers first and is therefore called first; its callback removes b_ while the same
    // post is still under way.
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
