// The gold exchange window on the main screen: pack requests to the host, the waiting overlay
// that swallows every tap, and the host's completions crediting the gold.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "engine/backend/null/NativeTableHostCalls.h"
#include "engine/core/MemorySettingsStore.h"
#include "game/daycycle/GameLayer.h"
#include "game/save/Setting.h"
#include "game/ui/ExchangeWindow.h"
#include "game/ui/GoldWindow.h"

namespace {

using gametest::GameFixture;

// The window stands at (320, 560); its 400 x 480 frame's lower-left corner is at (120, 320).
constexpr engine::Vec2 kFrameOrigin(120.0f, 320.0f);
// Offsets inside the window are added to the frame's corner, so this tap lands at (482, 762) on
// the screen.
constexpr engine::Vec2 kClose = kFrameOrigin + engine::Vec2(362.0f, 442.0f);
// Top to bottom, 100 points apart: x is 447 and y runs 685, 585, 485, 385. The order must match
// kPackCases, because the tests use one index for both arrays.
constexpr engine::Vec2 kPacks[] = {
    kFrameOrigin + engine::Vec2(327.0f, 365.0f), kFrameOrigin + engine::Vec2(327.0f, 265.0f),
    kFrameOrigin + engine::Vec2(327.0f, 165.0f), kFrameOrigin + engine::Vec2(327.0f, 65.0f)};
// The battle's pause button, outside the window.
constexpr engine::Vec2 kPauseButton(57.0f, 915.0f);

struct PackCase {
    const char* hostCall;
    // A member pointer lets one loop run each pack's own completion method.
    void (ExchangeWindow::*complete)();
    const char* log;
    std::int32_t gold;
};

// The numbers in the names are tiers 1, 3, 5 and 8, not indexes; a row's position is what ties it
// to its button.
const PackCase kPackCases[] = {
    {"tapGoldTier1()", &ExchangeWindow::buyGoldTier1, "buyGoldTier1", 3000},
    {"tapGoldTier3()", &ExchangeWindow::buyGoldTier3, "buyGoldTier3", 10000},
    {"tapGoldTier5()", &ExchangeWindow::buyGoldTier5, "buyGoldTier5", 18000},
    {"tapGoldTier8()", &ExchangeWindow::buyGoldTier8, "buyGoldTier8", 30000},
};

class ExchangeWindowTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // A game continued into the night, so the pause button stands outside the window.
        setting().saveGold(500);
        // With the flag on, continuing would start the tutorial day over instead of resuming the
        // battle.
        setting().saveTutorialFlag(false);
        // Must be saved before continueGame(), which picks the phase from this status.
        setting().setGameStatus(kStatusBattle);
        continueGame();
        window_ = game().screen().exchangeWindow.get();
        ASSERT_NE(window_, nullptr);
    }

    void tap(engine::Vec2 at) { tapAt(at.x, at.y); }
    // Reads the digit sprites and not the saved gold, so a test can tell a credit that is stored
    // from one that is shown.
    std::string mainGoldShown() { return shownDigits(*game().screen().goldWindow->getDisplay()); }

    ExchangeWindow* window_ = nullptr;
};

TEST_F(ExchangeWindowTest, EachPackAsksTheHostAndWaits)
{
    for (int pack = 0; pack < 4; ++pack) {
        SCOPED_TRACE(kPackCases[pack].hostCall);
        window_->openWindow();
        EXPECT_FALSE(window_->isWaiting());
        tap(kPacks[pack]);
        // Taking the calls also empties the record, so each pass compares its own request alone,
        // and a doubled request would fail.
        EXPECT_EQ(takeHostCalls(), std::vector<std::string>{kPackCases[pack].hostCall});
        EXPECT_TRUE(window_->isWaiting());
        window_->cancelBuy();
        EXPECT_FALSE(window_->isWaiting());
        EXPECT_TRUE(window_->isVisible());
    }
    EXPECT_EQ(setting().gold(), 500);
}

// A host that lacks a pack's purchase will never complete it (nor will one whose purchase
// throws, which the JVM host test plays): no overlay may then wait for it and take every tap.
TEST_F(ExchangeWindowTest, PackTheHostDoesNotTakeLeavesTheWindowUsable)
{
    auto table = std::make_unique<engine::NativeTableHostCalls>();
    int asked = 0;
    // Only the first pack is registered. This table replaces the fixture's recorder as the
    // backend, so the test counts requests itself instead of using takeHostCalls().
    table->set("tapGoldTier1", "()V", [&asked](const auto&) { ++asked; });
    engine::HostCalls::sharedInstance().setBackend(std::move(table));
    window_->openWindow();
    // The missing packs go first: an overlay left by any of them would swallow the taps that
    // follow, and the count below would stay at 0.
    for (int pack : {1, 2, 3}) {
        SCOPED_TRACE(kPackCases[pack].hostCall);
        tap(kPacks[pack]);
        EXPECT_FALSE(window_->isWaiting());
    }
    tap(kPacks[0]);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window_->isWaiting());
    window_->cancelBuy();
    tap(kClose);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(setting().gold(), 500);
}

TEST_F(ExchangeWindowTest, EachCompletionCreditsItsPackAndRefreshesTheMainCounter)
{
    std::int32_t gold = 500;
    for (const PackCase& c : kPackCases) {
        SCOPED_TRACE(c.log);
        window_->openWindow();
        // The index comes from the element's address, so the loop must bind by reference; a copy
        // would give a meaningless difference.
        tap(kPacks[&c - kPackCases]);
        takeLog();
        (window_->*c.complete)();
        gold += c.gold;
        EXPECT_EQ(setting().gold(), gold);
        // The expected text keeps the last five digits. The totals here are 3500, 13500, 31500 and
        // 61500, so the remainder changes none of them.
        EXPECT_EQ(mainGoldShown(), std::to_string(gold % 100000));
        EXPECT_FALSE(window_->isWaiting());
        EXPECT_EQ(linesStartingWith(takeLog(), "buyGoldTier"), std::vector<std::string>{c.log});
    }
}

TEST_F(ExchangeWindowTest, CompletionWhileClosedStillCredits)
{
    ASSERT_FALSE(window_->isVisible());
    window_->buyGoldTier8();
    EXPECT_EQ(setting().gold(), 30500);
    EXPECT_EQ(mainGoldShown(), "30500");
}

TEST_F(ExchangeWindowTest, TwoCompletionsForOneTapCreditTwice)
{
    window_->openWindow();
    tap(kPacks[0]);
    window_->buyGoldTier1();
    // The first completion has already ended the waiting, so this one shows that a credit does not
    // depend on it: 500 + 3000 + 3000 = 6500.
    window_->buyGoldTier1();
    EXPECT_EQ(setting().gold(), 6500);
    EXPECT_EQ(mainGoldShown(), "6500");
}

// Notes each commit and sync, with what the main counter showed at a sync.
class SyncWatchingStore : public engine::MemorySettingsStore {
public:
    // The callback is kept and run at each immediate sync, so the journal holds what the counter
    // showed at that moment.
    explicit SyncWatchingStore(std::function<std::string()> shown) : shown_(std::move(shown)) {}
    bool commit() override
    {
        journal.push_back("commit");
        return true;
    }
    void sync(engine::Durability durability) override
    {
        journal.push_back(durability == engine::Durability::kNow ? "sync now, showing " + shown_()
                                                                 : "sync soon");
    }
    std::vector<std::string> journal;

private:
    std::function<std::string()> shown_;
};

TEST_F(ExchangeWindowTest, CreditIsOnTheDiskBeforeTheCounterShowsIt)
{
    auto owned = std::make_unique<SyncWatchingStore>([this] { return mainGoldShown(); });
    // The plain pointer is taken before the move, since ownership passes to UserDefault on the
    // next line.
    SyncWatchingStore* store = owned.get();
    engine::UserDefault::sharedInstance().setStore(std::move(owned));
    window_->buyGoldTier1();
    // Had the counter been redrawn before the sync, the second entry would read 3500. The exact
    // match also rules out further commits or syncs.
    EXPECT_EQ(store->journal, (std::vector<std::string>{"commit", "sync now, showing 500"}));
    EXPECT_EQ(mainGoldShown(), "3500");
}

// Completions counted where they could not be credited (another thread, the background, a
// process that ended): each credited once, whenever the credit comes.
TEST_F(ExchangeWindowTest, CountedCompletionsAreCreditedOnceEach)
{
    // The argument is the pack's tier, not its index in kPackCases.
    ASSERT_TRUE(ExchangeWindow::countCompletion(1));
    ASSERT_TRUE(ExchangeWindow::countCompletion(8));
    ASSERT_TRUE(ExchangeWindow::countCompletion(1));
    EXPECT_EQ(setting().gold(), 500) << "counted, not credited";
    window_->creditCountedCompletions();
    EXPECT_EQ(setting().gold(), 500 + 2 * 3000 + 30000);
    EXPECT_EQ(mainGoldShown(), "36500");
    window_->creditCountedCompletions();
    EXPECT_EQ(setting().gold(), 36500);
    // The credits run by tier, not in the order counted, which was 1, 8, 1.
    EXPECT_EQ(linesStartingWith(takeLog(), "buyGoldTier"),
              (std::vector<std::string>{"buyGoldTier1", "buyGoldTier1", "buyGoldTier8"}));
}

TEST_F(ExchangeWindowTest, CreditStopsAtTheLargestGold)
{
    setting().saveGold(2147480000);
    // The full sum, 2147510000, does not fit in 32 bits, so only 3647 of the 30000 is added.
    window_->buyGoldTier8();
    EXPECT_EQ(setting().gold(), 2147483647);
}

TEST_F(ExchangeWindowTest, WhileWaitingEveryTapIsSwallowed)
{
    window_->openWindow();
    tap(kPacks[1]);
    takeHostCalls();
    // Clears the traces of the request itself, so anything recorded below comes from the swallowed
    // taps.
    forgetRecords();

    tap(kClose);
    tap(kPacks[0]);
    tap(kPacks[3]);
    tap(kPauseButton);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->isWaiting());
    EXPECT_TRUE(takeHostCalls().empty());
    EXPECT_TRUE(takeAudio().empty());
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBattle);

    window_->cancelBuy();
    // The same tap that did nothing above now closes the window, which shows that the overlay was
    // what stopped it.
    tap(kClose);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});
}

TEST_F(ExchangeWindowTest, OpenWindowBlocksTheScreenBehindIt)
{
    window_->openWindow();
    forgetRecords();
    tap(kPauseButton);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBattle);
    EXPECT_FALSE(game().dayState().battlePaused);
    EXPECT_TRUE(takeAudio().empty());

    window_->closeWindow();
    // Repeating the tap with the window closed proves that the point really hits the pause button.
    tap(kPauseButton);
    EXPECT_TRUE(game().dayState().battlePaused);
}

TEST_F(ExchangeWindowTest, OpeningClearsALeftoverOverlay)
{
    window_->openWindow();
    tap(kPacks[2]);
    // Hides the window without closeWindow() or cancelBuy(), so the overlay is still up when it
    // opens again.
    window_->setVisible(false);
    window_->openWindow();
    EXPECT_FALSE(window_->isWaiting());
}

}  // namespace
