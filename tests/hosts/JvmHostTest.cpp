// Runs the JVM host: a real JVM loads libtolvan.so through the host class, drives frames,
// touches and purchases, and the transcript it prints is checked here.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "backend/LocalHttpServer.h"
#include "backend/TempFolder.h"

namespace {

// The host runs as a process of its own, so its printed lines are all the tests can see of it.
// runHost() sorts them into values and calls; the tests then compare these and never touch the JVM
// themselves.
struct Transcript {
    // A key printed twice keeps its last value, which is why later readings have names of their
    // own, such as gold0 to gold4.
    std::map<std::string, std::string> values;              // KEY -> value
    std::map<std::string, std::vector<std::string>> calls;  // phase -> "TEXT @THREAD"
    // Stays -1 unless the process ends normally, so a host that could not be started is not
    // mistaken for a success.
    int exitCode = -1;
    std::string raw;

    // A phase without calls gives an empty list, which lets tests assert that nothing was called.
    // The lookup adds that empty entry, so the method cannot be const.
    const std::vector<std::string>& callsOf(const std::string& phase) { return calls[phase]; }
    // Throws if the key was not printed or its value is not a number, so a missing reading fails
    // the test instead of counting as 0.
    long number(const std::string& key) { return std::stol(values.at(key)); }
};

Transcript runHost(const std::string& writable, const std::string& noticeUrl)
{
    // The writable path is joined directly to "stderr.txt" and must end in a separator. Errors go
    // to that file, so only standard output is parsed. -Xcheck:jni makes the JVM check the
    // library's JNI calls as it runs.
    const std::string command = std::string(TOLVAN_JAVA_EXECUTABLE) + " -Xcheck:jni" +
                                " -Djava.library.path=" + TOLVAN_NATIVE_DIR + " -cp " +
                                TOLVAN_HOST_CLASSPATH + " hosttest.HostContractRun " + writable +
                                " " + TOLVAN_ASSET_DIR + " " + noticeUrl + " " +
                                TOLVAN_PROBE_LIBRARY + " 2>" + writable + "stderr.txt";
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
        // The rest of the line is taken whole because call texts and their arguments contain
        // spaces. It still starts with the separating space, and just that one is removed.
        std::getline(in, rest);
        if (!rest.empty() && rest.front() == ' ') {
            rest.erase(0, 1);
        }
        // "call start recordClearTime(999) @main" is filed under "start" as "recordClearTime(999)
        // @main". Calls are appended, so their order within a phase is kept and can be checked.
        if (key == "call") {
            const auto space = rest.find(' ');
            t.calls[rest.substr(0, space)].push_back(rest.substr(space + 1));
        } else {
            t.values[key] = rest;
        }
    }
    // Waits for the process to end, so it comes after the output has been read to its end.
    const int status = ::pclose(pipe);
    t.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return t;
}

// Starting a JVM is slow, so it runs once for the suite and the tests read the same transcript.
// They may run in any order because they only look things up in it.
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
        // Runs last: the host writes into the folder and fetches the notice from the server, so
        // both must be up before it starts.
        transcript_ =
            new Transcript(runHost(folder_->path(), server_->url("/test/test_tolvan.htm")));
    }

    static void TearDownTestSuite()
    {
        // Reverse order of creation: the server is gone before the folder is.
        delete transcript_;
        delete server_;
        delete folder_;
    }

    void SetUp() override
    {
        // Runs before each test, so a failed host fails them all with its full output instead of
        // with missing keys.
        ASSERT_EQ(transcript_->exitCode, 0) << transcript_->raw;
        // Printed by the host itself, so a run that exits with 0 but never printed it is caught
        // too.
        ASSERT_EQ(transcript_->values["done"], "yes") << transcript_->raw;
    }

    Transcript& t() { return *transcript_; }

    // Static because the suite's setup has no test object, and each test gets a new one.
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
    // The host prints the number in decimal, 65540 for 0x10004.
    EXPECT_EQ(t().number("onload"), 0x10004);
}

TEST_F(JvmHostTest, StartRecordsTheClearTimesAndTheNoticePicksTheSlot)
{
    // Building the main screen records "not cleared" on all three boards, on the main thread.
    EXPECT_EQ(t().callsOf("start"),
              (Calls{"recordClearTime(999) @main", "recordClearTimeHardMode(999) @main",
                     "recordClearTimeChaosMode(999) @main"}));
    // The order matters: the usual slot is hidden before the other one is shown.
    EXPECT_EQ(t().callsOf("notice"), (Calls{"hideAd() @main", "showOtherAd() @main"}));
}

TEST_F(JvmHostTest, SecondRendererInitRebuildsNothingAndTellsTheGame)
{
    // Guards the comparisons below: two zero handles would be equal as well.
    EXPECT_NE(t().number("scene"), 0);
    EXPECT_EQ(t().values["scene2"], t().values["scene"]);
    EXPECT_EQ(t().values["layer2"], t().values["layer"]);
    EXPECT_EQ(t().values["children2"], t().values["children"]);
    EXPECT_EQ(t().number("foreground"), 1);
    EXPECT_TRUE(t().callsOf("reinit").empty());
}

TEST_F(JvmHostTest, MissingHostMethodOrClassIsSilent)
{
    // The host prints the results as words, so they are compared as text.
    EXPECT_EQ(t().values["missing"], "false");
    EXPECT_EQ(t().values["missingclass"], "false");
    EXPECT_TRUE(t().callsOf("missing").empty());
}

TEST_F(JvmHostTest, PurchaseFromAnotherJavaThreadIsCreditedOnceOnTheMainThread)
{
    const long gold = t().number("gold0");
    // The billing thread only queued it: nothing changed until the next frame.
    EXPECT_EQ(t().number("gold1"), gold);
    // gold1 is read before the next frame and gold2 after it, so the difference of 3000 comes from
    // the queued purchase.
    EXPECT_EQ(t().number("gold2"), gold + 3000);
    // The counter has five digits, so the gold is taken modulo 100000: 103000 would show as 03000,
    // which reads as 3000.
    EXPECT_EQ(t().number("shown2"), (gold + 3000) % 100000);
    // A later reading with the same amount: the purchase is not credited a second time.
    EXPECT_EQ(t().number("gold3"), gold + 3000);
    EXPECT_EQ(t().values["credits"], "buyGoldTier1@main");
}

TEST_F(JvmHostTest, PurchaseRequestIsAnsweredByTheHostsBillingThread)
{
    EXPECT_EQ(t().values["waiting"], "true");
    // Counted from gold3, the last reading of the purchase before, so only this purchase's 10000
    // is in the difference.
    EXPECT_EQ(t().number("gold4"), t().number("gold3") + 10000);
    EXPECT_EQ(t().number("shown4"), t().number("gold4") % 100000);
    // The waiting state set by the request is over once the answer has been credited.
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
    // The same two calls as after the start, so coming back to the foreground goes through the
    // slot choice anew.
    EXPECT_EQ(t().callsOf("resume"), (Calls{"hideAd() @main", "showOtherAd() @main"}));
    // Touches alone make no call into the host.
    EXPECT_TRUE(t().callsOf("touch").empty());
}

}  // namespace
