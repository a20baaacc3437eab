// The notice fetch over real HTTP (curl against a local server): which advertisement slot each
// element picks, and what a broken page or a failed request does.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/LocalHttpServer.h"
#include "engine/backend/curl/CurlHttpBackend.h"
#include "engine/backend/null/RecordingHostCalls.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/HostCalls.h"
#include "engine/core/HttpClient.h"
#include "engine/core/MainQueue.h"
#include "game/app/BaseScene.h"

namespace {

using Calls = std::vector<std::string>;

// Host calls that one element leads to, in the order in which the recorder must return them. Whole
// lists are compared, so the same two calls in the reverse order would fail a test.
const Calls kUsualSlot = {"showAd()", "hideOtherAd()"};
const Calls kOtherSlot = {"hideAd()", "showOtherAd()"};

// Strings the pair together `times` times, so a comparison also checks that one element's two
// calls come before the next element's. Zero gives an empty list.
Calls repeat(const Calls& pair, int times)
{
    Calls all;
    for (int i = 0; i < times; ++i) {
        all.insert(all.end(), pair.begin(), pair.end());
    }
    return all;
}

// Puts a comma before each element but the first: two copies of 7 give [7,7], and zero copies give
// [].
std::string repeatElement(const std::string& element, int times)
{
    std::string body = "[";
    for (int i = 0; i < times; ++i) {
        body += (i > 0 ? "," : "") + element;
    }
    return body + "]";
}

// A seed whose first draw, in percent, lies in [low, high).
long seedWithFirstDraw(double low, double high)
{
    // The search has no upper limit, so the range must be one that some first draw reaches. The
    // test draw has already moved the generator on, so callers must seed it again with the result.
    for (long seed = 1;; ++seed) {
        engine::Random::seed(seed);
        const double draw = engine::Random::next() * 100.0;
        if (draw >= low && draw < high) {
            return seed;
        }
    }
}

class NoticeFetchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The empty sink keeps the expected errors out of the test output, while recording still
        // collects them for takeRecorded().
        engine::Log::setSink([](engine::Log::Level, const std::string&, const std::string&) {});
        engine::Log::setRecording(true);
        auto recording = std::make_unique<engine::RecordingHostCalls>();
        // The plain pointer has to be taken before the move empties `recording`. Ownership goes to
        // HostCalls, so the pointer must not be used once TearDown has replaced the backend.
        hostCalls_ = recording.get();
        engine::HostCalls::sharedInstance().setBackend(std::move(recording));
        engine::HttpClient::sharedInstance().setBackend(
            std::make_unique<engine::CurlHttpBackend>());
        // The address is static and outlives the test, so it is kept here for TearDown to put
        // back.
        previousUrl_ = BaseScene::getNoticeUrl();
        BaseScene::setNoticeUrl(server_.url(BaseScene::kNoticePath));
        // A bare root layer: the fetch needs none of the game it normally carries.
        scene_ = new BaseScene;
        // RefPtr holds a reference of its own. This gives up the one that came with new, so the
        // scene goes when scene_ does.
        scene_->release();
        // Work left in the queue would make fetch() stop waiting at once and take it for the
        // completion, so the queue and the log are emptied before the test begins.
        engine::MainQueue::sharedInstance().runPending();
        engine::Log::takeRecorded();
    }

    void TearDown() override
    {
        engine::HttpClient::sharedInstance().setBackend(nullptr);
        engine::HostCalls::sharedInstance().setBackend(nullptr);
        BaseScene::setNoticeUrl(previousUrl_);
        engine::Log::setRecording(false);
        engine::Log::setSink(nullptr);
    }

    // Fetches the page and runs the completion as the next frame step would.
    Calls fetch(std::string reply)
    {
        // The server's handler returns reply_ when the request arrives, so it must be set before
        // httpRequest().
        reply_ = std::move(reply);
        scene_->httpRequest();
        auto& queue = engine::MainQueue::sharedInstance();
        // Waits in steps of 5 ms until something is queued, and gives up after 1000 steps, at
        // least 5 seconds.
        for (int i = 0; i < 1000 && queue.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // An ASSERT macro cannot stand in a function that returns a value, so after a timeout the
        // test is marked as failed but still runs on to the return.
        EXPECT_FALSE(queue.empty()) << "no completion arrived";
        queue.runPending();
        return hostCalls_->takeCalls();
    }

    Calls fetchBody(const std::string& body)
    {
        return fetch(engine::test::LocalHttpServer::reply(200, "OK", body,
                                                          "Content-Type: application/json\r\n"));
    }

    // Must stay above server_: members are destroyed in reverse order, so the server whose handler
    // reads this string goes first.
    std::string reply_;
    engine::test::LocalHttpServer server_{[this](const std::string&) { return reply_; }};
    engine::RecordingHostCalls* hostCalls_ = nullptr;
    engine::RefPtr<BaseScene> scene_;
    std::string previousUrl_;
};

TEST_F(NoticeFetchTest, RequestIsAJsonGetOfTheNoticePath)
{
    fetchBody("[]");
    const std::string head = server_.lastRequestHead();
    // A backward search that starts at position 0 can match only there, so this tests that the
    // head begins with the request line.
    EXPECT_EQ(head.rfind("GET /test/test_tolvan.htm HTTP/1.1\r\n", 0), 0u) << head;
    EXPECT_NE(head.find("\r\nContent-Type: application/json; charset=utf-8\r\n"), std::string::npos)
        << head;
}

TEST_F(NoticeFetchTest, ChanceOfZeroAlwaysShowsTheUsualSlotAndHundredTheOther)
{
    // Fifty elements a page, from a fixed seed, cover many draws in a repeatable way: a chance of
    // 0 must lose against each of them and 100 must win.
    engine::Random::seed(12345);
    EXPECT_EQ(fetchBody(repeatElement(R"({"x":0,"f0":true})", 50)), repeat(kUsualSlot, 50));
    EXPECT_EQ(fetchBody(repeatElement(R"({"x":100,"f0":true})", 50)), repeat(kOtherSlot, 50));
}

TEST_F(NoticeFetchTest, ChanceCountsInWholePercent)
{
    // A draw between 37 and 37.9 tells 37.9 from 37; one below 37 is beaten by both.
    engine::Random::seed(seedWithFirstDraw(37.0, 37.9));
    // With a draw of 37.5, for example, an uncut chance of 37.9 would win and give the other slot.
    // Cut to 37 it loses, so the usual slot is expected.
    EXPECT_EQ(fetchBody(R"([{"x":37.9,"f0":true}])"), kUsualSlot);
    engine::Random::seed(seedWithFirstDraw(36.0, 37.0));
    EXPECT_EQ(fetchBody(R"([{"x":37.9,"f0":true}])"), kOtherSlot);
}

TEST_F(NoticeFetchTest, EveryReadElementDrawsOnceAndTheLastFlagStays)
{
    // Finds the third number of the sequence, then seeds again. If the page draws exactly twice,
    // the next number taken after it is that third one; a draw for the broken element would shift
    // it.
    engine::Random::seed(99);
    engine::Random::nextInt();
    engine::Random::nextInt();
    const long third = engine::Random::nextInt();
    engine::Random::seed(99);
    fetchBody(R"([{"x":50,"f0":true},{"x":"50","f0":true},{"x":50,"f0":false}])");
    EXPECT_FALSE(scene_->getNoticeFlag());
    // Two elements were read; the broken one between them drew nothing.
    EXPECT_EQ(engine::Random::nextInt(), third);
}

// The reply is the whole HTTP answer with its status line, so a case can also be a failed request.
// A null `logged` skips the log check.
struct PageCase {
    const char* name;
    std::string reply;
    Calls calls;
    const char* logged;  // a line that must be in the log
};

TEST_F(NoticeFetchTest, BrokenPagesAndFailuresChangeNoSlotBeyondTheGoodElements)
{
    using engine::test::LocalHttpServer;
    const PageCase cases[] = {
        {"empty array", LocalHttpServer::reply(200, "OK", "[]"), {}, nullptr},
        {"object at the top",
         LocalHttpServer::reply(200, "OK", R"({"x":100,"f0":true})"),
         {},
         "notice: the notice page is not an array"},
        {"not JSON", LocalHttpServer::reply(200, "OK", "<html>maintenance</html>"), {}, "error : "},
        {"nested 65,000 levels",
         LocalHttpServer::reply(200, "OK", std::string(65000, '[')),
         {},
         "error : nesting deeper than 64 levels"},
        {"server error",
         LocalHttpServer::reply(500, "Internal Server Error", "[]"),
         {},
         "error buffer: "},
        {"bad elements skipped",
         LocalHttpServer::reply(200, "OK",
                                R"([{"x":100,"f0":true},{"f0":true},{"x":100},)"
                                R"({"x":true,"f0":true},{"x":100,"f0":1},7,{"x":0,"f0":false}])"),
         [] {
             // Of the seven elements only the first and the last are good: chance 100 gives the
             // other slot and chance 0 the usual one, although the last flag is false. The 7 that
             // is logged as element 5 is the sixth, as the log counts from 0.
             Calls calls = kOtherSlot;
             calls.insert(calls.end(), kUsualSlot.begin(), kUsualSlot.end());
             return calls;
         }(),
         "notice: notice element 5 lacks"},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::takeRecorded();
        EXPECT_EQ(fetch(c.reply), c.calls);
        const std::vector<std::string> lines = engine::Log::takeRecorded();
        if (c.logged != nullptr) {
            int matching = 0;
            for (const std::string& line : lines) {
                matching += line.find(c.logged) != std::string::npos ? 1 : 0;
            }
            // Exactly one line may match, so an error reported twice fails as well as one not
            // reported.
            EXPECT_EQ(matching, 1) << c.logged;
        }
    }
}

TEST_F(NoticeFetchTest, EachBadElementGetsOneLogLine)
{
    engine::Log::takeRecorded();
    // Six elements, each bad in its own way: no x, no f0, x as a string, f0 as a string, an array
    // and a null. Hence six lines.
    fetchBody(R"([{"f0":true},{"x":100},{"x":"1","f0":true},{"x":1,"f0":"yes"},[],null])");
    int skipped = 0;
    for (const std::string& line : engine::Log::takeRecorded()) {
        skipped += line.find("skipped") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(skipped, 6);
}

}  // namespace
