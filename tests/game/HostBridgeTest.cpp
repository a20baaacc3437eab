// The buttons that lead to the host and their rewards, the share dialog and its picture, and
// host methods that the host does not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppShellTestBoot.h"
#include "engine/backend/null/NativeTableHostCalls.h"
#include "game/app/GameApplication.h"
#include "game/battle/BattleEnd.h"
#include "game/host/AdViewManager.h"
#include "game/host/NativeCodeLauncher.h"
#include "game/host/RootViewManager.h"
#include "game/inn/LivingQuarters.h"
#include "game/save/Setting.h"
#include "game/ui/GoldWindow.h"

namespace {

using Calls = std::vector<std::string>;

// The tests share the one booted game of the process, so SetUp writes back the gold, flags, stage
// and lost-night state they depend on. What a tap does is then read from three places: the saved
// values in setting_, the gold window's display, and the recorders of host calls and audio. Taking
// calls from a recorder empties it, so a check covers what happened since the last take.
class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and the test body does not run, but TearDown still does.
        // At that point layer_ and setting_ are null, so TearDown must not touch them.
        if (!apptest::bootGame()) {
            GTEST_SKIP() << "the game of this process was replaced by another test";
        }
        layer_ = GameLayer::sharedInstance();
        setting_ = Setting::sharedInstance();
        layer_->dayState().battleLost = false;
        layer_->dayState().battleGold = 0;
        setting_->saveGold(1000);
        // The window is refreshed after the gold is saved, so that shownGold() starts from the
        // same 1000 as the setting.
        layer_->screen().goldWindow->updateWindow();
        setting_->saveReviewFlag(false);
        setting_->saveTwitFlag(false);
        setting_->saveTutorialFlag(false);
        // Stage 12 lies past chapter 10, where the review reward begins. Tests that call
        // tapReview() without choosing a stage rely on it.
        setting_->saveCurrentStage(12);
        // The tests compare whole call lists, so calls left over from booting or from an earlier
        // test would make them fail.
        hostCalls().takeCalls();
        apptest::backends().audio->takeCalls();
    }

    void TearDown() override
    {
        // The handlers of an installed table can hold references to locals of the test body, which
        // are gone by now. The table is therefore replaced before another test can call the host.
        if (tableInstalled_) {
            useHost(nullptr);
        }
    }

    // Looked up anew on each use, because useHost() replaces the recorder. A reference kept from
    // before that call would dangle.
    engine::RecordingHostCalls& hostCalls() { return *apptest::backends().hostCalls; }

    // Host calls go to a recorder that passes them to `table`; null = every call answered.
    void useHost(std::unique_ptr<engine::NativeTableHostCalls> table)
    {
        // Must be noted before the next line moves the table away, after which the pointer is
        // null. Passing null also clears the flag, as TearDown does.
        tableInstalled_ = table != nullptr;
        auto recorder = std::make_unique<engine::RecordingHostCalls>(std::move(table));
        // The raw pointer is stored while this function still owns the recorder; the next line
        // gives the ownership to HostCalls.
        apptest::backends().hostCalls = recorder.get();
        engine::HostCalls::sharedInstance().setBackend(std::move(recorder));
    }
    int shownGold() const
    {
        // Reads the number back from the display instead of the setting, so a payout that is saved
        // but not shown is noticed.
        return apptest::shownNumber(layer_->screen().goldWindow->getDisplay());
    }

    // The share badge is built with the battle-end menu; without it there is no share reward.
    engine::MenuItem* shareBadge()
    {
        engine::MenuItem* badge = layer_->screen().shareBadge.get();
        if (badge != nullptr) {
            // An earlier payout hides the badge and the layer is shared, so it is shown again
            // before a test asks for the reward.
            badge->setVisible(true);
        }
        return badge;
    }

    // Neither pointer is owned: both point to the shared instances, and stay null when SetUp
    // skips.
    GameLayer* layer_ = nullptr;
    Setting* setting_ = nullptr;
    bool tableInstalled_ = false;
};

// The reward is 50, so 1000 becomes 1050. The second call finds the badge hidden and the share
// flag set by the first, and must add nothing.
TEST_F(HostBridgeTest, ShareRewardIsPaidOncePerBadge)
{
    engine::MenuItem* badge = shareBadge();
    ASSERT_NE(badge, nullptr);
    layer_->battleEnd().twitReward();
    EXPECT_EQ(setting_->gold(), 1050);
    EXPECT_EQ(shownGold(), 1050);
    EXPECT_TRUE(setting_->isWritedTwit());
    EXPECT_FALSE(badge->isVisible());

    layer_->battleEnd().twitReward();
    EXPECT_EQ(setting_->gold(), 1050);
}

// With battleLost set, the 50 is added to the night's gold, 300 + 50 = 350, and the saved 1000
// stays as it was.
TEST_F(HostBridgeTest, ShareRewardAfterALostNightGoesToTheBattleGold)
{
    ASSERT_NE(shareBadge(), nullptr);
    layer_->dayState().battleLost = true;
    layer_->dayState().battleGold = 300;
    layer_->battleEnd().twitReward();
    EXPECT_EQ(layer_->dayState().battleGold, 350);
    EXPECT_EQ(setting_->gold(), 1000);
}

TEST_F(HostBridgeTest, ShareOpensTheDialogWithTheReward)
{
    ASSERT_NE(shareBadge(), nullptr);
    // twitReward() is not called here: opening the dialog through the launcher is what pays the
    // 50.
    NativeCodeLauncher::openTweetDialog("text", "/tmp/shot.jpg");
    EXPECT_EQ(setting_->gold(), 1050);
    // No JavaVM in this process: the dialog goes through the host-call table.
    EXPECT_EQ(hostCalls().takeCalls(), Calls{R"(openTweetDialog("text", "/tmp/shot.jpg"))"});
}

// Keeps what it is asked to write instead of writing it.
class CapturingRenderer : public engine::NullRenderer {
public:
    // Copies the quads, so a test can look at them after the call has returned. Answering true
    // makes the caller take the picture as written.
    bool renderToFile(int width, int height, const engine::QuadList& quads,
                      const std::string& path) override
    {
        this->width = width;
        this->height = height;
        this->quads = quads;
        this->path = path;
        return true;
    }
    int width = 0;
    int height = 0;
    engine::QuadList quads;
    std::string path;
};

// The share sends the picture's path only when the picture was written this time: an older
// file at that path would show another day.
TEST_F(HostBridgeTest, ShareButtonSendsTheShareTextAndThePictureItCouldWrite)
{
    struct ShareCase {
        const char* name;
        bool written;
    };
    for (const ShareCase& c :
         {ShareCase{"picture written", true}, ShareCase{"not written", false}}) {
        SCOPED_TRACE(c.name);
        engine::Director& director = engine::Director::sharedInstance();
        CapturingRenderer capture;
        if (c.written) {
            // Without this the boot's own renderer stays in place, and the second case expects
            // that one to write no picture.
            director.setRenderBackend(&capture);
        }
        // Empties the log, so that a warning found below comes from this pass.
        engine::Log::takeRecorded();
        layer_->battleEnd().tapTweet();
        // The director was given a pointer to a local. It gets the boot's renderer back before the
        // first ASSERT, which could otherwise leave the test with that pointer still set.
        director.setRenderBackend(&apptest::backends().renderer);

        const Calls calls = hostCalls().takeCalls();
        ASSERT_EQ(calls.size(), 1u);
        const std::string path =
            c.written ? engine::FileUtils::sharedInstance().getWritablePath() + "screenshot.jpg"
                      : std::string();
        // rfind with position 0 matches at the start of the string alone, so this is a prefix
        // test. What follows "http" in the share text is left open.
        EXPECT_EQ(calls[0].rfind("openTweetDialog(\"この発想はなかった！宿屋経営×タワーディフェンス"
                                 "【Tolvan】 http",
                                 0),
                  0u)
            << calls[0];
        // The closing quote and bracket are part of the searched text, so the whole second
        // argument must equal the path.
        EXPECT_NE(calls[0].find("\", \"" + path + "\")"), std::string::npos) << calls[0];
        EXPECT_EQ(apptest::backends().audio->takeCalls(), Calls{"playEffect tap_1.wav"});
        const std::vector<std::string> log = engine::Log::takeRecorded();
        const bool warned = std::any_of(log.begin(), log.end(), [](const std::string& line) {
            return line.find("share picture could not be written") != std::string::npos;
        });
        EXPECT_EQ(warned, !c.written);
    }
}

TEST_F(HostBridgeTest, ScreenshotIsTheSharePictureAtTheTargetsCorner)
{
    engine::Director& director = engine::Director::sharedInstance();
    CapturingRenderer capture;
    director.setRenderBackend(&capture);
    const bool saved = GameApplication::saveScreenShot();
    // Put back before ASSERT_TRUE for the same reason as in the share test: capture ends with this
    // function.
    director.setRenderBackend(&apptest::backends().renderer);

    ASSERT_TRUE(saved);
    EXPECT_EQ(capture.width, 528);
    EXPECT_EQ(capture.height, 255);
    EXPECT_EQ(capture.path,
              engine::FileUtils::sharedInstance().getWritablePath() + "screenshot.jpg");
    // Stops the test unless there is exactly one quad, since the next lines read quads[0].
    ASSERT_EQ(capture.quads.size(), 1u);
    EXPECT_FLOAT_EQ(capture.quads[0].bottomLeft.position.x, 0.0f);
    EXPECT_FLOAT_EQ(capture.quads[0].bottomLeft.position.y, 0.0f);
}

// One row of the review test: the first three values after the name are set before the tap, the
// last three are what must be found after it.
struct ReviewCase {
    const char* name;
    bool reviewed;
    std::int32_t stage;
    bool lost;
    std::int32_t gold;        // saved gold afterwards (1000 before)
    std::int32_t battleGold;  // battle gold afterwards (300 before)
    bool flag;
};

// The reward is 500. In chapter 10 it goes to the saved gold, 1000 + 500 = 1500. After a lost
// night it goes to the battle gold, 300 + 500 = 800, and the saved gold ends at that same 800,
// unlike with the share reward, which leaves it alone.
TEST_F(HostBridgeTest, ReviewRewardFromChapterTenOncePerSave)
{
    const ReviewCase cases[] = {
        {"chapter 10", false, 10, false, 1500, 300, true},
        {"chapter 9", false, 9, false, 1000, 300, false},
        {"already reviewed", true, 12, false, 1000, 300, true},
        {"after a lost night", false, 12, true, 800, 800, true},
    };
    for (const ReviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows run on one game, so each starts by undoing the payout of the row before, in the
        // save and in the window.
        setting_->saveGold(1000);
        layer_->screen().goldWindow->updateWindow();
        setting_->saveReviewFlag(c.reviewed);
        setting_->saveCurrentStage(c.stage);
        layer_->dayState().battleLost = c.lost;
        layer_->dayState().battleGold = 300;
        if (engine::MenuItem* badge = layer_->screen().reviewBadge.get()) {
            badge->setVisible(true);
        }
        layer_->battleEnd().tapReview();
        EXPECT_EQ(setting_->gold(), c.gold);
        EXPECT_EQ(layer_->dayState().battleGold, c.battleGold);
        EXPECT_EQ(setting_->isWritedReview(), c.flag);
        EXPECT_EQ(shownGold(), c.gold);
        if (engine::MenuItem* badge = layer_->screen().reviewBadge.get()) {
            // Saved gold still at 1000 marks the rows without a payout; there the badge must stay
            // visible, and in the others it must be gone.
            EXPECT_EQ(badge->isVisible(), c.gold == 1000);
        }
        // The review page opens every time.
        EXPECT_EQ(hostCalls().takeCalls(), Calls{"postReview()"});
        EXPECT_EQ(apptest::backends().audio->takeCalls(), Calls{"playEffect tap_1.wav"});
    }
}

TEST_F(HostBridgeTest, RankingAndOtherAppsDoorsAreDeadDuringTheTutorial)
{
    struct Door {
        // A pointer to a member function lets both doors go through the same steps below.
        void (LivingQuarters::*tap)();
        const char* call;
    };
    for (Door door : {Door{&LivingQuarters::tapRanking, "showOnlineRanking()"},
                      Door{&LivingQuarters::tapOtherApps, "loadOtherApps()"}}) {
        SCOPED_TRACE(door.call);
        // The guided case comes first: the tap must reach neither the host nor the sound. The same
        // tap with the flag cleared must do both.
        setting_->saveTutorialFlag(true);
        (layer_->livingQuarters().*door.tap)();
        EXPECT_TRUE(hostCalls().takeCalls().empty());
        EXPECT_TRUE(apptest::backends().audio->takeCalls().empty());

        setting_->saveTutorialFlag(false);
        (layer_->livingQuarters().*door.tap)();
        EXPECT_EQ(hostCalls().takeCalls(), Calls{door.call});
        EXPECT_EQ(apptest::backends().audio->takeCalls(), Calls{"playEffect door_open.wav"});
    }
}

// The table is keyed by method name and JNI signature, and each handler notes its own name. A call
// made under another name or signature finds no handler, so it would be absent from the list
// compared at the end.
TEST_F(HostBridgeTest, EveryHostMethodHasItsNameAndSignature)
{
    struct Expected {
        std::function<void()> call;  // the purchase requests answer whether the host took them
        const char* text;
    };
    const Expected calls[] = {
        {&AdViewManager::showIconAd, "showIconAd()"},
        {&AdViewManager::hideIconAd, "hideIconAd()"},
        {&AdViewManager::showLargeAd, "showLargeAd()"},
        {&AdViewManager::hideLargeAd, "hideLargeAd()"},
        {&RootViewManager::showInterstitialAd, "showInterstitialAd()"},
        {&RootViewManager::showAd, "showAd()"},
        {&RootViewManager::hideAd, "hideAd()"},
        {&RootViewManager::showOtherAd, "showOtherAd()"},
        {&RootViewManager::hideOtherAd, "hideOtherAd()"},
        {&RootViewManager::postReview, "postReview()"},
        {&RootViewManager::loadOtherApps, "loadOtherApps()"},
        {&RootViewManager::showOnlineRanking, "showOnlineRanking()"},
        {&RootViewManager::tapGoldTier1, "tapGoldTier1()"},
        {&RootViewManager::tapGoldTier3, "tapGoldTier3()"},
        {&RootViewManager::tapGoldTier5, "tapGoldTier5()"},
        {&RootViewManager::tapGoldTier8, "tapGoldTier8()"},
    };
    // A table that answers only the exact JNI names and signatures.
    auto table = std::make_unique<engine::NativeTableHostCalls>();
    // The handlers write here by reference, so it has to exist as long as the table can be called
    // from this body.
    std::vector<std::string> answered;
    for (const Expected& e : calls) {
        // Cuts the two brackets off: "showAd()" has 8 characters and leaves the 6 of "showAd". The
        // handler copies the name, because this local ends with the loop pass.
        const std::string name(e.text, std::string(e.text).size() - 2);
        table->set(name, "()V", [&answered, name](const auto&) { answered.push_back(name); });
    }
    for (const char* name :
         {"recordClearTime", "recordClearTimeHardMode", "recordClearTimeChaosMode"}) {
        // Takes the number out of the first argument. Both at() and std::get throw if the argument
        // is absent or is not a 32-bit integer.
        table->set(name, "(I)V", [&answered, name](const std::vector<engine::HostArg>& args) {
            answered.push_back(std::string(name) + " " +
                               std::to_string(std::get<std::int32_t>(args.at(0))));
        });
    }
    table->set("openTweetDialog", "(Ljava/lang/String;Ljava/lang/String;)V",
               [&answered](const auto&) { answered.push_back("openTweetDialog"); });
    useHost(std::move(table));

    std::vector<std::string> expected;
    for (const Expected& e : calls) {
        e.call();
        expected.emplace_back(e.text, std::string(e.text).size() - 2);
    }
    RootViewManager::recordClearTime(999);
    RootViewManager::recordClearTimeHardMode(12);
    RootViewManager::recordClearTimeChaosMode(30);
    openTweetDialogJNI("a", "b");
    expected.insert(expected.end(), {"recordClearTime 999", "recordClearTimeHardMode 12",
                                     "recordClearTimeChaosMode 30", "openTweetDialog"});
    // Comparing the sequences also checks the order and that no method was called twice.
    EXPECT_EQ(answered, expected);
}

// The review still pays 1000 + 500 = 1500 although the host answers nothing. The JNI dialog call
// adds no 50, because the share reward belongs to the launcher, not to this function.
TEST_F(HostBridgeTest, MissingHostMethodsAreSilentAndRewardsStillCount)
{
    // A host that has no method at all.
    useHost(std::make_unique<engine::NativeTableHostCalls>());
    layer_->battleEnd().tapReview();
    layer_->livingQuarters().tapRanking();
    RootViewManager::recordClearTime(999);
    openTweetDialogJNI("a", "b");
    EXPECT_EQ(setting_->gold(), 1500);
    // The recorder sits before the table, so it keeps all four calls even though none of them is
    // answered.
    EXPECT_EQ(hostCalls().takeCalls().size(), 4u);
}

TEST_F(HostBridgeTest, AdvertisementCallsReachTheHost)
{
    AdViewManager::showIconAd();
    AdViewManager::hideLargeAd();
    RootViewManager::showInterstitialAd();
    EXPECT_EQ(hostCalls().takeCalls(),
              (Calls{"showIconAd()", "hideLargeAd()", "showInterstitialAd()"}));
}

}  // namespace
