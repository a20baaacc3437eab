// The libcurl backend through the HTTP client: replies, failures, time-outs and shutdown, against
// a server on the loopback interface.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/backend/curl/CurlHttpBackend.h"
#include "engine/core/MainQueue.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using test::LocalHttpServer;

// Two bodies on either side of the backend's default size limit: these 1,048,576 bytes must be
// refused, while the 65,536 bytes of kCapBody must arrive whole.
const std::string kBigBody(1024 * 1024, 'a');
const std::string kCapBody(64 * 1024, 'b');

// Maps a request path to the complete raw reply. An empty optional, given for /hang, leaves the
// client waiting without an answer; an unknown path gets a 404, which the "/missing" case relies
// on.
std::optional<std::string> route(const std::string& path)
{
    if (path == "/notice") {
        return LocalHttpServer::reply(200, "OK", R"([{"x": 37.9, "f0": true}])");
    }
    if (path == "/broken-json") {
        return LocalHttpServer::reply(200, "OK", "{not json");
    }
    if (path == "/no-content") {
        return LocalHttpServer::reply(204, "No Content", "");
    }
    if (path == "/exactly-cap") {
        return LocalHttpServer::reply(200, "OK", kCapBody);
    }
    if (path == "/big") {
        return LocalHttpServer::reply(200, "OK", kBigBody);
    }
    if (path == "/error") {
        return LocalHttpServer::reply(500, "Internal Server Error", "oops");
    }
    // A redirect that leaves HTTP must not be followed: the test expects the 302 itself back, as a
    // failure. The relative redirect below is followed, so there the caller sees the status and
    // body of /notice.
    if (path == "/to-file") {
        return LocalHttpServer::reply(302, "Found", "", "Location: file:///etc/hostname\r\n");
    }
    if (path == "/to-notice") {
        return LocalHttpServer::reply(302, "Found", "", "Location: /notice\r\n");
    }
    if (path == "/hang") {
        return std::nullopt;
    }
    return LocalHttpServer::reply(404, "Not Found", "no such page");
}

// What one fetch saw. An empty response means that no completion came within the 20 seconds fetch
// waits.
struct Outcome {
    std::optional<HttpResponse> response;
    bool onMainThread = false;
    int frameSteps = 0;
    Clock::duration longestStep{};
    Clock::duration elapsed{};
};

class CurlHttpBackendTest : public ::testing::Test {
protected:
    // The queue is shared by the whole process, so tasks left over from an earlier test are run
    // off here, before they can mix with this test's frame steps.
    void SetUp() override { MainQueue::sharedInstance().runPending(); }
    // Takes the backend off the shared client while server_ still exists, since the fixture's
    // members are destroyed only after TearDown.
    void TearDown() override { HttpClient::sharedInstance().setBackend(nullptr); }

    // Sends through the shared client and runs frame steps until the completion arrives.
    Outcome fetch(const std::string& url, CurlHttpBackend::Limits limits = {})
    {
        // A new backend for each call, so the limits given hold for this one fetch only.
        HttpClient::sharedInstance().setBackend(std::make_unique<CurlHttpBackend>(limits));
        Outcome outcome;
        const auto mainThread = std::this_thread::get_id();
        HttpRequest request;
        request.url = url;
        request.headers = {"Content-Type: application/json; charset=utf-8"};
        request.tag = "test GET " + url;
        HttpClient::sharedInstance().send(request, [&](const HttpResponse& response) {
            outcome.response = response;
            // Taken inside the completion, to show which thread runs it. The loop below reads
            // outcome without a lock, which is sound only when completions run on this thread,
            // from within runPending.
            outcome.onMainThread = std::this_thread::get_id() == mainThread;
        });
        const auto start = Clock::now();
        auto previous = start;
        while (!outcome.response && Clock::now() - start < std::chrono::seconds(20)) {
            MainQueue::sharedInstance().runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto now = Clock::now();
            // A step is measured from one pass to the next, including the 1 ms sleep, so a
            // runPending that blocked for 400 ms would show up here as at least 401 ms.
            outcome.longestStep = std::max(outcome.longestStep, now - previous);
            previous = now;
            ++outcome.frameSteps;
        }
        outcome.elapsed = Clock::now() - start;
        return outcome;
    }

    // GoogleTest builds a new fixture for every test, so each one starts with its own server; the
    // exact request counts checked below depend on that.
    LocalHttpServer server_{&route};
};

struct ReplyCase {
    const char* path;
    bool succeeded;
    long status;
    std::string body;  // checked when not empty
};

TEST_F(CurlHttpBackendTest, RepliesAndTheirOutcome)
{
    // The status is reported for failures too: /big fails with 200 because its body is too large,
    // not because of the server's answer. Bodies left empty here are not compared.
    const ReplyCase cases[] = {
        {"/notice", true, 200, R"([{"x": 37.9, "f0": true}])"},
        // Not JSON is no business of the transfer: handed on as a success.
        {"/broken-json", true, 200, "{not json"},
        {"/no-content", true, 204, ""},
        {"/exactly-cap", true, 200, kCapBody},
        {"/missing", false, 404, ""},
        {"/error", false, 500, ""},
        {"/big", false, 200, ""},
        {"/to-file", false, 302, ""},
        {"/to-notice", true, 200, R"([{"x": 37.9, "f0": true}])"},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.path);
        const Outcome outcome = fetch(server_.url(c.path));
        // Must be an ASSERT: the lines below dereference the optional.
        ASSERT_TRUE(outcome.response);
        EXPECT_TRUE(outcome.onMainThread);
        EXPECT_EQ(outcome.response->succeeded, c.succeeded) << outcome.response->errorText;
        EXPECT_EQ(outcome.response->statusCode, c.status);
        // Error text has to be present exactly when the request failed.
        EXPECT_EQ(outcome.response->errorText.empty(), c.succeeded);
        if (!c.body.empty()) {
            EXPECT_EQ(outcome.response->body, c.body);
        }
    }
}

TEST_F(CurlHttpBackendTest, SendsTheHeaders)
{
    const Outcome outcome = fetch(server_.url("/notice"));
    ASSERT_TRUE(outcome.response && outcome.response->succeeded);
    const std::string head = server_.lastRequestHead();
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(head.rfind("GET /notice HTTP/1.1\r\n", 0), 0u) << head;
    EXPECT_NE(head.find("\r\nContent-Type: application/json; charset=utf-8\r\n"), std::string::npos)
        << head;
}

TEST_F(CurlHttpBackendTest, OnlyHttpSchemesAreFetched)
{
    // The ftp address uses the test server's own port, so an attempt would find a live listener
    // instead of failing for want of one.
    for (const std::string& url : {std::string("file:///etc/hostname"),
                                   "ftp://127.0.0.1:" + std::to_string(server_.port()) + "/x",
                                   std::string("gopher://127.0.0.1/")}) {
        SCOPED_TRACE(url);
        const Outcome outcome = fetch(url);
        ASSERT_TRUE(outcome.response);
        EXPECT_FALSE(outcome.response->succeeded);
        EXPECT_TRUE(outcome.response->body.empty());
    }
    EXPECT_EQ(server_.requestCount(), 0);
}

TEST_F(CurlHttpBackendTest, SilentServerTimesOutWhileFramesGoOn)
{
    CurlHttpBackend::Limits limits;
    // Short enough to end well inside fetch's own 20 second wait, so the failure seen is the
    // backend's time-out and not the loop giving up.
    limits.totalTimeoutMs = 400;
    const Outcome outcome = fetch(server_.url("/hang"), limits);
    ASSERT_TRUE(outcome.response);
    EXPECT_FALSE(outcome.response->succeeded);
    // No status line ever arrived, so the status stays 0.
    EXPECT_EQ(outcome.response->statusCode, 0);
    EXPECT_GE(outcome.elapsed, std::chrono::milliseconds(350));
    EXPECT_LT(outcome.elapsed, std::chrono::seconds(5));
    // The main loop never waited on the transfer.
    EXPECT_GT(outcome.frameSteps, 100);
    EXPECT_LT(outcome.longestStep, std::chrono::milliseconds(100));
}

TEST_F(CurlHttpBackendTest, ShutdownAbandonsATransferInFlightAtOnce)
{
    // The backend is driven directly here, without HttpClient, so completions may come on another
    // thread and the counter is atomic.
    std::atomic<int> completions{0};
    auto backend = std::make_unique<CurlHttpBackend>();
    HttpRequest hanging;
    hanging.url = server_.url("/hang");
    backend->start(hanging, [&](HttpResponse) { ++completions; });
    HttpRequest queued;
    queued.url = server_.url("/notice");
    backend->start(queued, [&](HttpResponse) { ++completions; });

    // Both are in flight at once; the one that was answered may have completed already.
    const auto waitStart = Clock::now();
    // Shutdown must meet a transfer that is really open. Reaching two requests also shows that the
    // second did not wait for the first, which is never answered.
    while (server_.requestCount() < 2 && Clock::now() - waitStart < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server_.requestCount(), 2);
    const int answered = completions.load();
    // Only /notice can have completed by now.
    EXPECT_LE(answered, 1);

    const auto start = Clock::now();
    backend->shutdown();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(200));

    // A start after shutdown must neither reach the server nor complete; the 50 ms pause gives a
    // stray one time to show up in the counts.
    backend->start(queued, [&](HttpResponse) { ++completions; });
    backend.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(completions.load(), answered);
    EXPECT_EQ(server_.requestCount(), 2);
}

// A server that never answers holds up no later request: each runs within its own time-outs.
TEST_F(CurlHttpBackendTest, HangingRequestHoldsUpNoOther)
{
    HttpClient::sharedInstance().setBackend(std::make_unique<CurlHttpBackend>());
    std::optional<HttpResponse> hanging;
    std::optional<HttpResponse> answered;
    HttpRequest request;
    request.url = server_.url("/hang");
    HttpClient::sharedInstance().send(request, [&](const HttpResponse& r) { hanging = r; });
    request.url = server_.url("/notice");
    HttpClient::sharedInstance().send(request, [&](const HttpResponse& r) { answered = r; });
    const auto start = Clock::now();
    // Ends at the first answer to /notice; the 5 second bound turns a blocked request into a
    // failure instead of an endless loop.
    while (!answered && Clock::now() - start < std::chrono::seconds(5)) {
        MainQueue::sharedInstance().runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answered) << "the answered request waited for the hanging one";
    EXPECT_TRUE(answered->succeeded);
    // Still empty, so the answer came while the first request was open, not after it had timed
    // out.
    EXPECT_FALSE(hanging);
}

}  // namespace
}  // namespace engine
