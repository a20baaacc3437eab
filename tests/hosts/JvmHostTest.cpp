// Runs the JVM host: a real JVM loads libtolvan.so through the host class, drives frames,
// touches and purchases, and the transcript it prints is checked here.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "backend/LocalHttpServer.h"
#include "backend/TempFolder.h"

namespace {

struct Transcript {
    std::map<std::string, std::string> values;              // KEY -> value
    std::map<std::string, std::vector<std::string>> calls;  // phase -> "TEXT @THREAD"
    int exitCode = -1;
    std::string raw;

    const std::vector<std::string>& callsOf(const std::string& phase) { return calls[phase]; }
    long number(const std::string& key) { return std::stol(values.at(key)); }
};

// Runs `mainClass` of `classPath` (with `extra` arguments after the usual four); its standard
// error goes to stderr.txt in `writable`.
Transcript runHost(const std::string& writable, const std::string& noticeUrl,
                   const std::string& classPath = TOLVAN_HOST_CLASSPATH,
                   const std::string& mainClass = "hosttest.HostContractRun",
                   const std::string& extra = "")
{
    const std::string command = std::string(TOLVAN_JAVA_EXECUTABLE) + " -Xcheck:jni" +
                                " -Djava.library.path=" + TOLVAN_NATIVE_DIR + " -cp " + classPath +
                                " " + mainClass + " " + writable + " " + TOLVAN_ASSET_DIR + " " +
                                noticeUrl + " " + TOLVAN_PROBE_LIBRARY + " " + extra + " 2>>" +
                                writable + "stderr.txt";
    Transcript t;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return t;
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line(buffer);
        t.raw += line;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        std::istringstream in(line);
        std::string key;
        in >> key;
        std::string rest;
        std::getline(in, rest);
        if (!rest.empty() && rest.front() == ' ') {
            rest.erase(0, 1);
        }
        if (key == "call") {
            const auto space = rest.find(' ');
            t.calls[rest.substr(0, space)].push_back(rest.substr(space + 1));
        } else {
            t.values[key] = rest;
        }
    }
    const int status = ::pclose(pipe);
    t.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return t;
}

class JvmHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new engine::test::TempFolder;
        server_ = new engine::test::LocalHttpServer([](const std::string& path) {
            // The usual slot is never kept: every element picks the other one.
            const std::string body =
                path == "/test/test_tolvan.htm" ? R"([{"x":100,"f0":true}])" : "[]";
            return engine::test::LocalHttpServer::reply(200, "OK", body);
        });
        transcript_ =
            new Transcript(runHost(folder_->path(), server_->url("/test/test_tolvan.htm")));
    }

    static void TearDownTestSuite()
    {
        delete transcript_;
        delete server_;
        delete folder_;
    }

    void SetUp() override
    {
        ASSERT_EQ(transcript_->exitCode, 0) << transcript_->raw;
        ASSERT_EQ(transcript_->values["done"], "yes") << transcript_->raw;
    }

    Transcript& t() { return *transcript_; }

    static engine::test::TempFolder* folder_;
    static engine::test::LocalHttpServer* server_;
    static Transcript* transcript_;
};

engine::test::TempFolder* JvmHostTest::folder_ = nullptr;
engine::test::LocalHttpServer* JvmHostTest::server_ = nullptr;
Transcript* JvmHostTest::transcript_ = nullptr;

using Calls = std::vector<std::string>;

TEST_F(JvmHostTest, LibraryLoadAnswersNativeInterfaceOnePointFour)
{
    EXPECT_EQ(t().number("onload"), 0x10004);
}

TEST_F(JvmHostTest, StartRecordsTheClearTimesAndTheNoticePicksTheSlot)
{
    // Building the main screen records "not cleared" on all three boards, on the main thread.
    EXPECT_EQ(t().callsOf("start"),
              (Calls{"recordClearTime(999) @main", "recordClearTimeHardMode(999) @main",
                     "recordClearTimeChaosMode(999) @main"}));
    EXPECT_EQ(t().callsOf("notice"), (Calls{"hideAd() @main", "showOtherAd() @main"}));
}

TEST_F(JvmHostTest, SecondRendererInitRebuildsNothingAndTellsTheGame)
{
    EXPECT_NE(t().number("scene"), 0);
    EXPECT_EQ(t().values["scene2"], t().values["scene"]);
    EXPECT_EQ(t().values["layer2"], t().values["layer"]);
    EXPECT_EQ(t().values["children2"], t().values["children"]);
    EXPECT_EQ(t().number("foreground"), 1);
    EXPECT_TRUE(t().callsOf("reinit").empty());
}

TEST_F(JvmHostTest, MissingHostMethodOrClassIsSilent)
{
    EXPECT_EQ(t().values["missing"], "false");
    EXPECT_EQ(t().values["missingclass"], "false");
    EXPECT_TRUE(t().callsOf("missing").empty());
}

TEST_F(JvmHostTest, PurchaseFromAnotherJavaThreadIsCreditedOnceOnTheMainThread)
{
    const long gold = t().number("gold0");
    // The billing thread only queued it: nothing changed until the next frame.
    EXPECT_EQ(t().number("gold1"), gold);
    EXPECT_EQ(t().number("gold2"), gold + 3000);
    EXPECT_EQ(t().number("shown2"), (gold + 3000) % 100000);
    EXPECT_EQ(t().number("gold3"), gold + 3000);
    EXPECT_EQ(t().values["credits"], "buyGoldTier1@main");
}

TEST_F(JvmHostTest, PurchaseRequestIsAnsweredByTheHostsBillingThread)
{
    EXPECT_EQ(t().values["waiting"], "true");
    EXPECT_EQ(t().number("gold4"), t().number("gold3") + 10000);
    EXPECT_EQ(t().number("shown4"), t().number("gold4") % 100000);
    EXPECT_EQ(t().values["waiting2"], "false");
    EXPECT_EQ(t().values["credits2"], "buyGoldTier3@main");
    EXPECT_EQ(t().callsOf("purchase"), Calls{"tapGoldTier3() @main"});
}

TEST_F(JvmHostTest, ShareDialogCarriesItsTwoStringsThroughJni)
{
    EXPECT_EQ(t().callsOf("share"),
              Calls{R"(openTweetDialog("\u3053\u306e\u767a\u60f3\u306f\u306a\u304b\u3063\u305f)"
                    R"(\uff01\u3010Tolvan\u3011", "/data/tolvan/screenshot.jpg") @main)"});
}

TEST_F(JvmHostTest, ForegroundFetchesTheNoticeAgain)
{
    EXPECT_EQ(t().callsOf("resume"), (Calls{"hideAd() @main", "showOtherAd() @main"}));
    EXPECT_TRUE(t().callsOf("touch").empty());
}

// The same contract against a host class in a bad state: most methods missing, two that
// throw, purchase completions from many threads at once and while the activity is away.
class JvmHostFaultTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new engine::test::TempFolder;
        server_ = new engine::test::LocalHttpServer([](const std::string&) {
            return engine::test::LocalHttpServer::reply(200, "OK", R"([{"x":100,"f0":true}])");
        });
        transcript_ =
            new Transcript(runHost(folder_->path(), server_->url(BaseScenePath),
                                   TOLVAN_FAULTY_HOST_CLASSPATH, "hosttest.HostFaultRun"));
        std::ifstream err(folder_->path() + "stderr.txt");
        errors_ = new std::string(std::istreambuf_iterator<char>(err), {});
    }

    static void TearDownTestSuite()
    {
        delete errors_;
        delete transcript_;
        delete server_;
        delete folder_;
    }

    void SetUp() override
    {
        ASSERT_EQ(transcript_->exitCode, 0) << transcript_->raw << *errors_;
        ASSERT_EQ(transcript_->values["done"], "yes") << transcript_->raw << *errors_;
    }

    static constexpr const char* BaseScenePath = "/test/test_tolvan.htm";
    Transcript& t() { return *transcript_; }
    const std::string& errors() { return *errors_; }
    // The credits logged, one "buyGoldTierN@THREAD" each.
    std::vector<std::string> credits(const std::string& key)
    {
        std::vector<std::string> out;
        std::istringstream in(t().values[key]);
        for (std::string credit; std::getline(in, credit, ',');) {
            out.push_back(credit);
        }
        return out;
    }

    static engine::test::TempFolder* folder_;
    static engine::test::LocalHttpServer* server_;
    static Transcript* transcript_;
    static std::string* errors_;
};

engine::test::TempFolder* JvmHostFaultTest::folder_ = nullptr;
engine::test::LocalHttpServer* JvmHostFaultTest::server_ = nullptr;
Transcript* JvmHostFaultTest::transcript_ = nullptr;
std::string* JvmHostFaultTest::errors_ = nullptr;

TEST_F(JvmHostFaultTest, MissingMethodsAreSilentAndThrowingOnesClearedAndLogged)
{
    // No record calls reach a host without them; the notice's pair reaches what there is.
    EXPECT_TRUE(t().callsOf("start").empty());
    EXPECT_EQ(t().callsOf("notice"), (Calls{"hideAd() @main", "showOtherAd() @main"}));
    EXPECT_NE(errors().find("showOtherAd threw java.lang.IllegalStateException: the "
                            "advertisement service is gone"),
              std::string::npos)
        << errors();
    // The frames went on, and the second fetch made its calls again.
    EXPECT_EQ(t().callsOf("resume"), (Calls{"hideAd() @main", "showOtherAd() @main"}));
}

TEST_F(JvmHostFaultTest, PurchaseTheHostThrewOnLeavesNoOverlayWaiting)
{
    EXPECT_EQ(t().callsOf("purchase"), Calls{"tapGoldTier3() @main"});
    EXPECT_NE(errors().find("tapGoldTier3 threw java.lang.SecurityException"), std::string::npos)
        << errors();
    EXPECT_EQ(t().values["waiting"], "false");
}

TEST_F(JvmHostFaultTest, CompletionsFromManyThreadsAtOnceAreEachCreditedOnceOnTheMainThread)
{
    const long gold = t().number("gold0");
    EXPECT_EQ(t().number("gold1"), gold) << "credited off the main thread";
    EXPECT_EQ(t().number("gold2"), gold + 8 * 3000);
    EXPECT_EQ(credits("credits2"), std::vector<std::string>(8, "buyGoldTier1@main"));
}

TEST_F(JvmHostFaultTest, CompletionsWhileInTheBackgroundAreCreditedOnceOnReturn)
{
    const long gold = t().number("gold2");
    EXPECT_EQ(t().number("gold3"), gold);
    EXPECT_EQ(t().number("gold4"), gold + 6 * 3000);
    EXPECT_EQ(credits("credits4"), std::vector<std::string>(6, "buyGoldTier1@main"));
}

// The billing sheet pauses the activity; the purchase completes on the billing thread while the
// game is in the background, and the system then ends the process before a frame could credit
// it. The next start credits it, and the one after does not again.
TEST(JvmHostPurchaseRestartTest, PausedCompletionEndedWithTheProcessIsCreditedOnceAtTheNextStart)
{
    engine::test::TempFolder folder;
    const std::string notice = "http://127.0.0.1:9/notice";
    const auto life = [&](const char* mode) {
        return runHost(folder.path(), notice, TOLVAN_HOST_CLASSPATH, "hosttest.PurchaseRestartRun",
                       mode);
    };
    Transcript paused = life("pause");
    ASSERT_EQ(paused.values["done"], "yes") << paused.raw;
    const long gold = paused.number("gold");
    EXPECT_EQ(paused.number("goldPaused"), gold) << "credited while in the background";
    Transcript next = life("start");
    ASSERT_EQ(next.values["done"], "yes") << next.raw;
    EXPECT_EQ(next.number("gold"), gold + 3000);
    Transcript after = life("start");
    ASSERT_EQ(after.values["done"], "yes") << after.raw;
    EXPECT_EQ(after.number("gold"), gold + 3000);
}

}  // namespace
