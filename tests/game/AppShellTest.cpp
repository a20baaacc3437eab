// The app shell: launch settings, the root layer's children, a lost GL context, background and
// foreground, touches from the surface, and purchase completions handed over from other threads.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "AppShellTestBoot.h"
#include "engine/core/Application.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/TextureCache.h"
#include "engine/input/TargetedTouchDelegate.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "game/app/GameApplication.h"
#include "game/app/GameMenu.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/ExchangeWindow.h"
#include "game/ui/GoldWindow.h"

namespace {

using engine::Application;
using engine::ResolutionPolicy;

// The tests share the one game of the process. Nothing is rebuilt between them, so each test sets
// the gold, platform or surface it depends on, and what it changes stays for the next.
class AppShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!apptest::bootGame()) {
            // Skipping in SetUp keeps the test body from running against a game that is not the
            // one started here.
            GTEST_SKIP() << "the game of this process was replaced by another test";
        }
        // Calls recorded by the launch or by an earlier test are dropped, so that comparisons with
        // a whole call list hold.
        apptest::backends().hostCalls->takeCalls();
        apptest::backends().audio->takeCalls();
        engine::Log::takeRecorded();
    }

    void TearDown() override
    {
        // The background test switches to Android; later tests expect the desktop platform again.
        Application::setTargetPlatform(Application::Platform::Linux);
        // Frames must run again even if a test ended while the game was in the background, because
        // drawFrame does not advance a stopped director.
        engine::Director::sharedInstance().startAnimation();
    }

    static void frame() { AppShell::drawFrame(engine::Director::kFixedStep); }
};

// A plain TEST without the fixture: the policy depends on the platform passed in, so no game has
// to be started.
TEST(GameApplicationPolicy, TabletAndDesktopShowTheWholeDesignAreaPhonesAreFilled)
{
    for (auto platform : {Application::Platform::Ipad, Application::Platform::Linux}) {
        EXPECT_EQ(GameApplication::resolutionPolicyFor(platform), ResolutionPolicy::ShowAll)
            << static_cast<int>(platform);
    }
    for (auto platform : {Application::Platform::Android, Application::Platform::Ios,
                          Application::Platform::Unknown}) {
        EXPECT_EQ(GameApplication::resolutionPolicyFor(platform), ResolutionPolicy::NoBorder)
            << static_cast<int>(platform);
    }
}

TEST_F(AppShellTest, LaunchRunsTheRootLayerOnTheDesignScreen)
{
    const engine::Director& director = engine::Director::sharedInstance();
    EXPECT_EQ(director.getWinSize().width, 640.0f);
    EXPECT_EQ(director.getWinSize().height, 1136.0f);
    EXPECT_EQ(director.getResolutionPolicy(), ResolutionPolicy::ShowAll);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director.getContentScaleFactor(), 1.0f);
    // The frame is the surface given at boot, while the window size above stays at the design
    // size: 320 of 640 and 568 of 1136, one half each way.
    EXPECT_EQ(director.getFrameSize().width, 320.0f);
    EXPECT_EQ(director.getFrameSize().height, 568.0f);

    // Sound manager, store and main layer at z 0 in creation order, the empty menu layer at 2.
    BaseScene* root = BaseScene::sharedInstance();
    const auto& children = root->getChildren();
    // Fatal on purpose, since the lines below index the four children.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_NE(dynamic_cast<SoundManager*>(children[0].get()), nullptr);
    EXPECT_EQ(children[1].get(), Setting::sharedInstance());
    EXPECT_EQ(children[2].get(), root->getGameLayer());
    EXPECT_EQ(children[2]->getZOrder(), 0);
    EXPECT_EQ(children[3].get(), root->getGameMenu());
    EXPECT_EQ(children[3]->getZOrder(), 2);
    EXPECT_EQ(root->getGameMenu()->getChildrenCount(), 0u);
}

TEST_F(AppShellTest, SecondRendererInitReloadsPicturesAndRebuildsNothing)
{
    Application* app = Application::sharedApplication();
    BaseScene* root = BaseScene::sharedInstance();
    GameLayer* layer = root->getGameLayer();
    const std::size_t rootChildren = root->getChildrenCount();
    const std::size_t layerChildren = layer->getChildrenCount();
    // The renderer's count runs on for the whole process, so only the difference to this value
    // says what the second init loaded.
    const int loadedBefore = apptest::backends().renderer.texturesLoaded();

    // The node serves only as the observer's identity; it is not added to the scene.
    engine::RefPtr<engine::Node> listener = engine::Node::create();
    int posts = 0;
    engine::NotificationCenter::sharedInstance().addObserver(
        listener, [&posts](engine::Ref*) { ++posts; }, "event_come_to_foreground");

    AppShell::rendererInit(320, 568);
    // Removed before the checks, as the callback refers to the local counter `posts`.
    engine::NotificationCenter::sharedInstance().removeAllObservers(listener);

    EXPECT_EQ(posts, 1);
    EXPECT_EQ(Application::sharedApplication(), app);
    EXPECT_EQ(BaseScene::sharedInstance(), root);
    EXPECT_EQ(engine::Director::sharedInstance().getRunningScene(), root);
    EXPECT_EQ(root->getGameLayer(), layer);
    EXPECT_EQ(GameLayer::sharedInstance(), layer);
    EXPECT_EQ(root->getChildrenCount(), rootChildren);
    EXPECT_EQ(layer->getChildrenCount(), layerChildren);
    // Every picture drawn so far is read again; those never drawn wait for their first draw.
    const std::size_t drawn = engine::TextureCache::sharedInstance().loadedCount();
    // These two bounds give the next check its meaning: some pictures have been drawn and some
    // have not, so reloading none or reloading the whole cache would both fail it.
    EXPECT_GT(drawn, 0u);
    EXPECT_LT(drawn, engine::TextureCache::sharedInstance().size());
    EXPECT_EQ(apptest::backends().renderer.texturesLoaded() - loadedBefore,
              static_cast<int>(drawn));
    EXPECT_TRUE(apptest::backends().hostCalls->takeCalls().empty());
}

struct BackgroundCase {
    // Selects whether the shell touches the music: the Linux case expects no audio call, the
    // Android case one pause and one resume.
    Application::Platform platform;
    std::vector<std::string> backgroundAudio;
    std::vector<std::string> foregroundAudio;
};

TEST_F(AppShellTest, BackgroundStopsFramesAndForegroundFetchesTheNoticeAgain)
{
    const BackgroundCase cases[] = {
        {Application::Platform::Linux, {}, {}},
        {Application::Platform::Android, {"pauseBackgroundMusic"}, {"resumeBackgroundMusic"}},
    };
    engine::Director& director = engine::Director::sharedInstance();
    for (const BackgroundCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        Application::setTargetPlatform(c.platform);
        AppShell::enterBackground();
        EXPECT_FALSE(director.isAnimating());
        EXPECT_EQ(apptest::backends().audio->takeCalls(), c.backgroundAudio);
        // The frame below is still asked for by the host; the unchanged counter shows that the
        // director ignored it.
        const auto frames = director.getTotalFrames();
        frame();
        EXPECT_EQ(director.getTotalFrames(), frames);

        // Clears the log, so the error line found below can only come from the fetch started on
        // the way back to the foreground.
        engine::Log::takeRecorded();
        AppShell::enterForeground();
        EXPECT_TRUE(director.isAnimating());
        EXPECT_EQ(apptest::backends().audio->takeCalls(), c.foregroundAudio);
        // The process has no HTTP backend, so the new fetch fails in the next step.
        frame();
        EXPECT_TRUE(apptest::hasLine(engine::Log::takeRecorded(), "error buffer: "));
    }
}

// Claims every touch before any menu of the game and remembers where it landed.
struct TouchProbe : engine::TargetedTouchDelegate {
    bool touchBegan(engine::Touch* touch) override
    {
        began.push_back(touch->getLocation());
        // Claiming the touch is what brings the matching touchEnded to this probe.
        return true;
    }
    void touchEnded(engine::Touch* touch) override { ended.push_back(touch->getLocation()); }
    std::vector<engine::Vec2> began;
    std::vector<engine::Vec2> ended;
};

TEST_F(AppShellTest, TouchesArriveInSurfacePixelsAndReachTheGameInDesignPoints)
{
    TouchProbe probe;
    auto& dispatcher = engine::TouchDispatcher::sharedInstance();
    // The very low number puts the probe ahead of the game's own menus.
    dispatcher.addTargetedDelegate(&probe, -100000, true);
    // 320 x 568 pixels show the design area at half size; y grows downwards on the surface.
    AppShell::touchBegan(7, 160.0f, 284.0f);
    // The same id 7 ties this end to the touch begun above. It lands at the lower left corner of
    // the surface: x 0 * 2 = 0, y 1136 - 568 * 2 = 0 in design points.
    AppShell::touchEnded(7, 0.0f, 568.0f);
    // The dispatcher holds a pointer to a local, so the probe is taken out before a failed
    // assertion below can leave the function.
    dispatcher.removeDelegate(&probe);

    ASSERT_EQ(probe.began.size(), 1u);
    EXPECT_FLOAT_EQ(probe.began[0].x, 320.0f);
    // 1136 - 284 * 2 = 568, the middle of the design height.
    EXPECT_FLOAT_EQ(probe.began[0].y, 568.0f);
    ASSERT_EQ(probe.ended.size(), 1u);
    EXPECT_FLOAT_EQ(probe.ended[0].x, 0.0f);
    EXPECT_FLOAT_EQ(probe.ended[0].y, 0.0f);
}

TEST_F(AppShellTest, SurfaceChangeFitsTheDesignAreaAgain)
{
    AppShell::surfaceChanged(640, 1136);
    EXPECT_EQ(engine::Director::sharedInstance().getViewport().scaleX, 1.0f);
    // Besides checking 320 / 640 = 0.5, this brings back the surface size the other tests were
    // started with.
    AppShell::surfaceChanged(320, 568);
    EXPECT_EQ(engine::Director::sharedInstance().getViewport().scaleX, 0.5f);
}

struct PurchaseCase {
    int tier;
    // Gold added for the tier, not the total: tier 1 takes 1000 to 4000.
    std::int32_t credit;
    const char* line;
};

TEST_F(AppShellTest, PurchaseFromAnotherThreadIsCreditedOnceInTheNextFrame)
{
    const PurchaseCase cases[] = {
        {1, 3000, "buyGoldTier1"},
        {3, 10000, "buyGoldTier3"},
        {5, 18000, "buyGoldTier5"},
        {8, 30000, "buyGoldTier8"},
    };
    GameLayer* layer = GameLayer::sharedInstance();
    ASSERT_NE(layer->screen().goldWindow.get(), nullptr);
    Setting* setting = Setting::sharedInstance();
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.tier);
        setting->saveGold(1000);
        // The window is brought to 1000 as well, so the number read later must come from the
        // purchase.
        layer->screen().goldWindow->updateWindow();
        engine::Log::takeRecorded();

        std::thread billing([&c] { AppShell::purchaseCompleted(c.tier); });
        // Joining makes sure the completion has been handed over before the gold is checked; an
        // unchanged 1000 then means it is waiting for a frame.
        billing.join();
        // Nothing of the game ran on the billing thread.
        EXPECT_EQ(setting->gold(), 1000);

        frame();
        EXPECT_EQ(setting->gold(), 1000 + c.credit);
        // The display is compared modulo 100000. The largest sum here, 1000 + 30000 = 31000, is
        // below that and shows in full.
        EXPECT_EQ(apptest::shownNumber(layer->screen().goldWindow->getDisplay()),
                  (1000 + c.credit) % 100000);
        // Two more frames would credit the purchase again if it had stayed in the queue.
        frame();
        frame();
        EXPECT_EQ(setting->gold(), 1000 + c.credit);
        int lines = 0;
        for (const std::string& line : engine::Log::takeRecorded()) {
            // Compares the whole line, so longer lines that merely contain the tier's name are not
            // counted.
            lines += line == c.line ? 1 : 0;
        }
        EXPECT_EQ(lines, 1);
    }
}

TEST_F(AppShellTest, CancelAndUnknownTierCloseTheWaitWithoutGold)
{
    ExchangeWindow* window = GameLayer::sharedInstance()->screen().exchangeWindow.get();
    ASSERT_NE(window, nullptr);
    Setting* setting = Setting::sharedInstance();
    setting->saveGold(700);
    for (auto send :
         {+[] { AppShell::purchaseCancelled(); }, +[] { AppShell::purchaseCompleted(2); }}) {
        // The tap starts the wait and makes the host call that is counted at the end.
        window->tapGoldTier1();
        ASSERT_TRUE(window->isWaiting());
        std::thread billing(send);
        billing.join();
        // The answer has arrived from the other thread, but the window goes on waiting until the
        // next frame handles it.
        EXPECT_TRUE(window->isWaiting());
        frame();
        EXPECT_FALSE(window->isWaiting());
        EXPECT_EQ(setting->gold(), 700);
    }
    // One call per pass from the tap itself: neither the cancel nor the unknown tier calls the
    // host.
    EXPECT_EQ(apptest::backends().hostCalls->takeCalls(),
              (std::vector<std::string>{"tapGoldTier1()", "tapGoldTier1()"}));
}

}  // namespace
