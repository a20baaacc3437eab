// Runs the JVM host: a real JVM loads libtolvan.so through the host class, drives frames,
// touches and purchases, and the transcript it prints is checked here.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "backend/LocalHttpServer.h"
#include "backend/PixelMatch.h"
#include "backend/TempFolder.h"
#include "engine/backend/image/ImageCodec.h"

namespace {

// Starts a separate JVM with a host class and checks what it prints. runHost builds the command,
// reads the child's output through a pipe and sorts each line into a Transcript: plain values by
// key, and calls, sounds and clips by phase in the order they came. Each fixture does its run once
// in SetUpTestSuite, and SetUp requires exit code 0 and the closing "done" line before a test
// looks at the result. The GL fixture also has the headless runner play the same script and
// compares pictures, and the restart test runs three JVMs in turn on one folder.
struct Transcript {
    std::map<std::string, std::string> values;               // KEY -> value
    std::map<std::string, std::vector<std::string>> calls;   // phase -> "TEXT @THREAD"
    std::map<std::string, std::vector<std::string>> sounds;  // phase -> "TEXT @THREAD"
    std::map<std::string, std::vector<std::string>> clips;   // phase -> "44100 Hz, ..."
    int exitCode = -1;
    std::string raw;

    // Indexing makes an empty list for a phase that was never printed, so a phase without calls
    // can simply be compared with an empty list. It also means the accessor cannot be const.
    const std::vector<std::string>& callsOf(const std::string& phase) { return calls[phase]; }
    const std::vector<std::string>& soundsOf(const std::string& phase) { return sounds[phase]; }
    // Throws when the key was not printed or its value does not begin with a number, which gtest
    // reports as a failure of that test. Values read through the map's own index give an empty
    // string instead.
    long number(const std::string& key) { return std::stol(values.at(key)); }
};

// Runs `mainClass` of `classPath` on the pictures in `assets`, with `more` arguments after the
// usual four; its standard error goes to stderr.txt in `writable`.
Transcript runHost(const std::string& writable, const std::string& noticeUrl,
                   const std::string& classPath = TOLVAN_HOST_CLASSPATH,
                   const std::string& mainClass = "hosttest.HostContractRun",
                   const std::string& more = "", const std::string& assets = TOLVAN_ASSET_DIR)
{
    // The JVM's own options must stand before the class name; what follows it goes to the program
    // in the order writable, assets, notice address, probe library, then more. The parts reach a
    // shell unquoted, so more can hold several arguments, and the folder must end in a slash
    // because "stderr.txt" is joined straight on. The errors are appended, so several runs on one
    // folder keep them all.
    const std::string command = std::string(TOLVAN_JAVA_EXECUTABLE) + " -Xcheck:jni" +
                                " -Djava.library.path=" + TOLVAN_NATIVE_DIR + " -cp " + classPath +
                                " " + mainClass + " " + writable + " " + assets + " " + noticeUrl +
                                " " + TOLVAN_PROBE_LIBRARY + " " + more + " 2>>" + writable +
                                "stderr.txt";
    Transcript t;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        // Leaves exitCode at -1 and no "done" value, so the callers' first checks fail.
        return t;
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line(buffer);
        t.raw += line;
        // fgets keeps the newline. A last line without one is still taken.
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        std::istringstream in(line);
        // The first word is the key and the remainder, less one blank, the value: "gold0 500"
        // gives "gold0" and "500". A key standing alone gets an empty value.
        std::string key;
        in >> key;
        std::string rest;
        std::getline(in, rest);
        if (!rest.empty() && rest.front() == ' ') {
            rest.erase(0, 1);
        }
        if (key == "call" || key == "sound" || key == "clip") {
            // Splits off the phase: "call notice hideAd() @main" puts "hideAd() @main" into the
            // list "notice" of calls. Text keeps its own blanks, as only the first one divides.
            const auto space = rest.find(' ');
            auto& lists = key == "call" ? t.calls : key == "sound" ? t.sounds : t.clips;
            lists[rest.substr(0, space)].push_back(rest.substr(space + 1));
        } else {
            // A key printed twice keeps its last value, so a run gives later readings a name of
            // their own, such as gold0, gold1 and gold2.
            t.values[key] = rest;
        }
    }
    // Waits for the child to end, so once runHost returns its files are complete and a server it
    // used may go.
    const int status = ::pclose(pipe);
    // Only a normal end has an exit code; an end by a signal counts as -1.
    t.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return t;
}

class JvmHostTest : public ::testing::Test {
protected:
    // One run serves all tests of the fixture, so a test reads what was recorded and cannot drive
    // the host further.
    static void SetUpTestSuite()
    {
        folder_ = new engine::test::TempFolder;
        server_ = new engine::test::LocalHttpServer([](const std::string& path) {
            // The usual slot is never kept: every element picks the other one.
            const std::string body =
                path == "/test/test_tolvan.htm" ? R"([{"x":100,"f0":true}])" : "[]";
            return engine::test::LocalHttpServer::reply(200, "OK", body);
        });
        // The server has to be up first, as the run is given its address. The call returns only
        // when the JVM has ended.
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
        // A fatal failure here keeps the test's body from running, so the tests may rely on a
        // finished run. Exit code 0 alone would not tell that the run reached its last line, hence
        // the check for "done".
        ASSERT_EQ(transcript_->exitCode, 0) << transcript_->raw;
        ASSERT_EQ(transcript_->values["done"], "yes") << transcript_->raw;
    }

    Transcript& t() { return *transcript_; }

    // Static because gtest makes a new fixture object for each test while the run has to outlast
    // them all.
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
    // The JNI version holds the major number in its upper 16 bits and the minor in its lower: 1.4
    // is 0x10004. As number() reads decimal, the transcript has to say 65540.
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
    // Without this, two runs of the renderer's start that both found no scene would count as the
    // same scene.
    EXPECT_NE(t().number("scene"), 0);
    EXPECT_EQ(t().values["scene2"], t().values["scene"]);
    EXPECT_EQ(t().values["layer2"], t().values["layer"]);
    EXPECT_EQ(t().values["children2"], t().values["children"]);
    EXPECT_EQ(t().number("foreground"), 1);
    // A second start of the renderer must not record the clear times again, as the first did in
    // the phase "start".
    EXPECT_TRUE(t().callsOf("reinit").empty());
}

TEST_F(JvmHostTest, MissingHostMethodOrClassIsSilent)
{
    // Compared with the word itself, so a reading that was never printed, which is empty, fails
    // too.
    EXPECT_EQ(t().values["missing"], "false");
    EXPECT_EQ(t().values["missingclass"], "false");
    EXPECT_TRUE(t().callsOf("missing").empty());
}

TEST_F(JvmHostTest, PurchaseFromAnotherJavaThreadIsCreditedOnceOnTheMainThread)
{
    // Later amounts are reckoned from this one, so the test does not depend on what a new game
    // starts with.
    const long gold = t().number("gold0");
    // The billing thread only queued it: nothing changed until the next frame.
    EXPECT_EQ(t().number("gold1"), gold);
    EXPECT_EQ(t().number("gold2"), gold + 3000);
    // The display shows the last five digits: 98000 and 3000 more would be shown as 1000.
    EXPECT_EQ(t().number("shown2"), (gold + 3000) % 100000);
    // Read after the credit: the same amount again shows that the purchase was not credited a
    // second time.
    EXPECT_EQ(t().number("gold3"), gold + 3000);
    // The whole log is compared, so a second credit or one on another thread would change the
    // text.
    EXPECT_EQ(t().values["credits"], "buyGoldTier1@main");
}

TEST_F(JvmHostTest, PurchaseRequestIsAnsweredByTheHostsBillingThread)
{
    EXPECT_EQ(t().values["waiting"], "true");
    // Follows on from gold3 of the purchase before, since both belong to one run; this tier brings
    // 10000.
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
    // The touches of the run make no call to the host.
    EXPECT_TRUE(t().callsOf("touch").empty());
}

// The engine shell's sound class in a real JVM: a save at closing time, the title, a tap on its
// continue button and the night that follows.
class JvmSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new engine::test::TempFolder;
        // No server is started for this fixture; the address only fills the place of the notice
        // argument.
        transcript_ = new Transcript(runHost(folder_->path(), "http://127.0.0.1:1/",
                                             TOLVAN_SOUND_CLASSPATH, "hosttest.SoundRun"));
    }

    static void TearDownTestSuite()
    {
        delete transcript_;
        delete folder_;
    }

    void SetUp() override
    {
        ASSERT_EQ(transcript_->exitCode, 0) << transcript_->raw;
        ASSERT_EQ(transcript_->values["done"], "yes") << transcript_->raw;
    }

    Transcript& t() { return *transcript_; }

    static engine::test::TempFolder* folder_;
    static Transcript* transcript_;
};

engine::test::TempFolder* JvmSoundTest::folder_ = nullptr;
Transcript* JvmSoundTest::transcript_ = nullptr;

TEST_F(JvmSoundTest, EveryFileIsPreloadedAndTheTitleMusicLoops)
{
    const Calls& start = t().soundsOf("start");
    // Has to stop the test: the comparison below takes the first six entries, and a shorter list
    // has no begin() + 6. The seventh is the least that leaves a different entry for the end.
    ASSERT_GE(start.size(), 7u) << t().raw;
    // The host's volumes reach the shell as the audio engine takes the backend.
    EXPECT_EQ(Calls(start.begin(), start.begin() + 6),
              (Calls{"setVolumes(100, 100) @main", R"(preloadBackgroundMusic("opening.mp3") @main)",
                     R"(preloadBackgroundMusic("bgm_1.mp3") @main)",
                     R"(preloadBackgroundMusic("bgm_2.mp3") @main)",
                     R"(preloadBackgroundMusic("bgm_3.mp3") @main)",
                     R"(preloadBackgroundMusic("bgm_ending.mp3") @main)"}));
    // Searched for anywhere in the list, so the order among the effects is left open, unlike that
    // of the music.
    EXPECT_NE(std::find(start.begin(), start.end(), R"(preloadEffect("tap_1.wav") @main)"),
              start.end());
    // Being last, the title's music starts only after everything was preloaded.
    EXPECT_EQ(start.back(), R"(playBackgroundMusic("opening.mp3", true) @main)");
}

TEST_F(JvmSoundTest, TheTapSoundsAndTheNightBringsItsLoopingMusic)
{
    // Continuing stops the title's music; the night's starts as the curtain lifts.
    EXPECT_EQ(t().soundsOf("tap"),
              (Calls{R"(playEffect("tap_1.wav") @main)", "stopBackgroundMusic() @main"}));
    // The complete list of the phase, so the night starts one piece of music and plays no effect.
    EXPECT_EQ(t().soundsOf("battle"), Calls{R"(playBackgroundMusic("bgm_2.mp3", true) @main)"});
}

// "RATE Hz, CHANNELS channels, BITS bits, BYTES bytes" of a PCM WAV file, read from its chunks.
std::string wavClip(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // Reads a little-endian number of size bytes by starting at its highest byte: 44 AC 00 00
    // gives 0xAC44, which is 44100. Reading past the end throws instead of giving a wrong number.
    const auto number = [&bytes](std::size_t at, int size) {
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i) {
            value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
        }
        return value;
    };
    std::string format;
    // The first 12 bytes are "RIFF", a length and "WAVE". Each chunk after them has a four-byte
    // name and a four-byte length before its content, so the next lies 8 plus that length further
    // on. The condition makes sure a whole chunk head is left to read.
    for (std::size_t at = 12; at + 8 <= bytes.size(); at += 8 + number(at + 4, 4)) {
        const std::string id = bytes.substr(at, 4);
        if (id == "fmt ") {
            // The content starts 8 bytes into the chunk with a two-byte format tag, which puts the
            // channels at 10 and the rate at 12. Six bytes of byte rate and block size follow,
            // then the bits per sample at 22.
            format = std::to_string(number(at + 12, 4)) + " Hz, " +
                     std::to_string(number(at + 10, 2)) + " channels, " +
                     std::to_string(number(at + 22, 2)) + " bits, ";
        } else if (id == "data") {
            // Ends the walk with the sample data's length. The format chunk comes before it in a
            // WAV file, so the text is complete by now.
            return format + std::to_string(number(at + 4, 4)) + " bytes";
        }
    }
    // Matches no clip in a transcript, so the comparison fails and names the file.
    return "no data chunk in " + path;
}

TEST_F(JvmSoundTest, TheTapIsPlayedFromItsWavFileOnTheSoundDevice)
{
    // A clip of the file's own samples, started on the shell's sound thread.
    EXPECT_EQ(t().clips["tap"], Calls{wavClip(std::string(TOLVAN_ASSET_DIR) + "/tap_1.wav")});
}

TEST_F(JvmSoundTest, LeavingForTheBackgroundPausesTheMusicAndComingBackResumesIt)
{
    // Both calls fall in one phase, so the list also fixes that the pause comes before the resume.
    EXPECT_EQ(t().soundsOf("away"),
              (Calls{"pauseBackgroundMusic() @main", "resumeBackgroundMusic() @main"}));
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
        // Read only after the run, as runHost has waited for the JVM to end and the file is then
        // complete.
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
        // Here the error text is printed as well, because in these runs the JVM's standard error
        // says what the host threw.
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
        // Splits at the commas: two credits joined by one comma give two entries, and an empty log
        // gives none, not one empty entry.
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
    // showOtherAd is in the list although it threw: the call did reach the host.
    EXPECT_EQ(t().callsOf("notice"), (Calls{"hideAd() @main", "showOtherAd() @main"}));
    EXPECT_NE(errors().find("showOtherAd threw java.lang.IllegalStateException: the "
                            "advertisement service is gone"),
              std::string::npos)
        << errors();
    // The frames went on, and the second fetch made its calls again.
    EXPECT_EQ(t().callsOf("resume"), (Calls{"hideAd() @main", "showOtherAd() @main"}));
}

TEST_F(JvmHostFaultTest, AMissingSoundClassIsSaidOnceAndTheGamePlaysSilently)
{
    // Once at start-up, not at every effect the frames played after.
    const auto count = [this](const std::string& line) {
        int found = 0;
        for (auto at = errors().find(line); at != std::string::npos;
             at = errors().find(line, at + 1)) {
            ++found;
        }
        return found;
    };
    EXPECT_EQ(count("class com/pemzo/tolvan/TolvanSound not found"), 1) << errors();
    EXPECT_EQ(count("sound class com/pemzo/tolvan/TolvanSound missing; playing silently"), 1)
        << errors();
}

TEST_F(JvmHostFaultTest, PurchaseTheHostThrewOnLeavesNoOverlayWaiting)
{
    EXPECT_EQ(t().callsOf("purchase"), Calls{"tapGoldTier3() @main"});
    EXPECT_NE(errors().find("tapGoldTier3 threw java.lang.SecurityException"), std::string::npos)
        << errors();
    // The purchase will never be completed, as the host threw on the request, so the game must not
    // go on waiting for it.
    EXPECT_EQ(t().values["waiting"], "false");
}

TEST_F(JvmHostFaultTest, CompletionsFromManyThreadsAtOnceAreEachCreditedOnceOnTheMainThread)
{
    const long gold = t().number("gold0");
    // Read after the completions but before a frame has run, so nothing may have changed yet.
    EXPECT_EQ(t().number("gold1"), gold) << "credited off the main thread";
    // Eight completions of 3000 make 24000; one lost or credited twice would be off by 3000.
    EXPECT_EQ(t().number("gold2"), gold + 8 * 3000);
    // Eight equal entries: every credit must carry "@main", whichever thread brought its
    // completion.
    EXPECT_EQ(credits("credits2"), std::vector<std::string>(8, "buyGoldTier1@main"));
}

TEST_F(JvmHostFaultTest, CompletionsWhileInTheBackgroundAreCreditedOnceOnReturn)
{
    // Starts from gold2, which already holds the eight credits of the test before; six more of
    // 3000 make 18000 on return.
    const long gold = t().number("gold2");
    // Still the old amount while the game is away, as the credits wait for a frame.
    EXPECT_EQ(t().number("gold3"), gold);
    EXPECT_EQ(t().number("gold4"), gold + 6 * 3000);
    EXPECT_EQ(credits("credits4"), std::vector<std::string>(6, "buyGoldTier1@main"));
}

// The phone's drawing: a real JVM drives the library in a real GL context (Mesa's EGL) through
// the opening pages and the guided day, and its pictures are the headless runner's.
class JvmGlHostTest : public ::testing::Test {
protected:
    static constexpr const char* kScript = TOLVAN_SOURCE_DIR "/tests/web/opening.script";

    static void SetUpTestSuite()
    {
        folder_ = new engine::test::TempFolder;
        server_ = new engine::test::LocalHttpServer([](const std::string&) {
            return engine::test::LocalHttpServer::reply(200, "OK", "[]");
        });
        const std::string shots = folder_->path() + "gl/";
        // The folders for the pictures are made before each player starts, and end in a slash so
        // that a file name can be joined on.
        std::filesystem::create_directories(shots);
        // The script and the picture folder travel as one string and are parted by the shell into
        // two arguments.
        transcript_ =
            new Transcript(runHost(folder_->path(), server_->url("/notice"), TOLVAN_HOST_CLASSPATH,
                                   "hosttest.GlPlayRun", std::string(kScript) + " " + shots));
        // The headless runner plays the same script with the same seed, writing its shots into
        // the folder it runs in.
        const std::string native = folder_->path() + "native/";
        std::filesystem::create_directories(native);
        // Goes into the folder first, and because of && the runner is not started if that fails;
        // the status is then not 0. The dummy video driver lets it run without a display, and its
        // save lies apart from the JVM's.
        const std::string command = "cd " + native + " && SDL_VIDEODRIVER=dummy " +
                                    TOLVAN_EXECUTABLE + " --headless --seed 5 --script " + kScript +
                                    " --save-dir " + folder_->path() + "native-save >/dev/null";
        runnerStatus_ = std::system(command.c_str());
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
        // A run can reach "done" and still report a failure, as with a picture that cannot be
        // decoded, so this is asked separately.
        ASSERT_EQ(transcript_->values["failure"], "") << transcript_->raw;
        ASSERT_EQ(runnerStatus_, 0);
    }

    static engine::Image picture(const std::string& path)
    {
        std::optional<engine::Image> image = engine::ImageCodec::decodeFile(path);
        // A picture that is missing or cannot be decoded becomes an empty image, which the
        // callers' size checks then report.
        return image ? *image : engine::Image{};
    }

    Transcript& t() { return *transcript_; }
    std::string path(const std::string& name) { return folder_->path() + name; }

    static engine::test::TempFolder* folder_;
    static engine::test::LocalHttpServer* server_;
    static Transcript* transcript_;
    static int runnerStatus_;
};

engine::test::TempFolder* JvmGlHostTest::folder_ = nullptr;
engine::test::LocalHttpServer* JvmGlHostTest::server_ = nullptr;
Transcript* JvmGlHostTest::transcript_ = nullptr;
// Not 0 until the runner has been started, so SetUp cannot take a run that never took place for a
// good one.
int JvmGlHostTest::runnerStatus_ = -1;

TEST_F(JvmGlHostTest, EveryShotIsTheHeadlessRunnersPicture)
{
    std::ifstream script(kScript);
    int shots = 0;
    for (std::string line; std::getline(script, line);) {
        std::istringstream words(line);
        std::string command;
        std::string name;
        // Only lines of the form "shot NAME" count; blank lines and other commands of the script
        // are passed over.
        if (!(words >> command >> name) || command != "shot") {
            continue;
        }
        ++shots;
        const engine::Image gl = picture(path("gl/" + name));
        const engine::Image native = picture(path("native/" + name));
        // Both sizes are required first, so that two pictures that failed to load cannot pass as
        // alike.
        ASSERT_EQ(gl.width, 640) << name;
        ASSERT_EQ(native.width, 640) << name;
        // Two different renderers drew these, so a small share of differing pixels is allowed
        // rather than equal bytes demanded.
        EXPECT_LE(engine::test::differingShare(gl, native), engine::test::kDifferingShare) << name;
    }
    // Without the count, a script that could not be opened would pass with nothing compared. It
    // has to follow the number of shots in the script.
    EXPECT_EQ(shots, 10);
}

TEST_F(JvmGlHostTest, LostContextDrawsTheSamePictureAndRebuildsNothing)
{
    const engine::Image before = picture(path("gl/before-loss.png"));
    const engine::Image after = picture(path("gl/after-loss.png"));
    ASSERT_EQ(before.width, 640);
    // Equal to the byte, unlike the comparison with the runner, since the same renderer drew both.
    // The size of the first was checked, so they are not equal by both being empty.
    EXPECT_EQ(after.rgba, before.rgba);
    EXPECT_NE(t().number("scene"), 0);
    EXPECT_EQ(t().values["scene2"], t().values["scene"]);
    EXPECT_EQ(t().values["layer2"], t().values["layer"]);
    EXPECT_EQ(t().values["children2"], t().values["children"]);
    EXPECT_EQ(t().number("foreground"), 1);
}

TEST_F(JvmGlHostTest, ShareScreenshotIsAJpegOfTheSharePicture)
{
    ASSERT_EQ(t().values["screenshot"], "true");
    std::ifstream file(path("screenshot.jpg"), std::ios::binary);
    // A JPEG file begins with the bytes FF D8. get() returns an int, so the byte 0xFF stays apart
    // from the end of the file, which is -1.
    ASSERT_EQ(file.get(), 0xFF);
    ASSERT_EQ(file.get(), 0xD8);
    const engine::Image shot = picture(path("screenshot.jpg"));
    ASSERT_EQ(shot.width, 528);
    ASSERT_EQ(shot.height, 255);
    // The share picture drawn from its lower left corner: its bottom 255 rows, left 528 columns.
    const engine::Image share = picture(std::string(TOLVAN_ASSET_DIR) + "/twitter.png");
    // The copy below takes 255 rows of 528 pixels, so the share picture must have at least that
    // many.
    ASSERT_GE(share.width, 528);
    ASSERT_GE(share.height, 255);
    engine::Image expected{528, 255, {}};
    // Rows are stored from the top, so the bottom 255 are the last ones: of a picture 600 high,
    // rows 345 to 599.
    for (int y = share.height - 255; y < share.height; ++y) {
        // Four bytes a pixel: row y starts at y * width * 4, and its left 528 pixels are the 2112
        // bytes from there.
        const auto row = share.rgba.begin() + static_cast<long>(y) * share.width * 4;
        expected.rgba.insert(expected.rgba.end(), row, row + 528 * 4);
    }
    // JPEG does not keep exact colours, so here too a small share may differ.
    EXPECT_LE(engine::test::differingShare(shot, expected), engine::test::kDifferingShare);
}

TEST_F(JvmGlHostTest, UndecodablePictureStopsTheStartAndTellsTheHost)
{
    // Every asset but the title picture, which is not a PNG at all.
    engine::test::TempFolder broken;
    const std::string assets = broken.path() + "assets/";
    std::filesystem::create_directories(assets);
    for (const auto& entry : std::filesystem::directory_iterator(TOLVAN_ASSET_DIR)) {
        if (entry.path().filename() != "title.png") {
            // A link's target is kept as given and a relative one would be looked up from the new
            // folder, so the asset folder has to be an absolute path.
            std::filesystem::create_symlink(entry.path(),
                                            assets + entry.path().filename().string());
        }
    }
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the JVM starts.
    std::ofstream(assets + "title.png") << "not a picture at all";
    // Writes to its own folder, so its errors do not mix with those of the fixture's run; only the
    // server is shared.
    Transcript run =
        runHost(broken.path(), server_->url("/notice"), TOLVAN_HOST_CLASSPATH, "hosttest.GlPlayRun",
                std::string(kScript) + " " + broken.path(), assets);
    // The start is given up in good order: the process ends normally and reports the failure,
    // instead of crashing.
    EXPECT_EQ(run.exitCode, 0) << run.raw;
    EXPECT_EQ(run.values["done"], "yes") << run.raw;
    // The message names the full path, so it must be the replaced title and no other asset that
    // stopped the start.
    EXPECT_NE(run.values["failure"].find("cannot load picture " + assets + "title.png"),
              std::string::npos)
        << run.raw;
    std::ifstream err(broken.path() + "stderr.txt");
    const std::string errors{std::istreambuf_iterator<char>(err), {}};
    EXPECT_NE(errors.find("cannot load picture " + assets + "title.png"), std::string::npos)
        << errors;
}

// The billing sheet pauses the activity; the purchase completes on the billing thread while the
// game is in the background, and the system then ends the process before a frame could credit
// it. The next start credits it, and the one after does not again.
TEST(JvmHostPurchaseRestartTest, PausedCompletionEndedWithTheProcessIsCreditedOnceAtTheNextStart)
{
    // The three runs share this folder, which is the only thing that carries the purchase from one
    // process to the next.
    engine::test::TempFolder folder;
    const std::string notice = "http://127.0.0.1:9/notice";
    // One whole process from start to end; the mode is passed on as the last argument.
    const auto life = [&](const char* mode) {
        return runHost(folder.path(), notice, TOLVAN_HOST_CLASSPATH, "hosttest.PurchaseRestartRun",
                       mode);
    };
    Transcript paused = life("pause");
    ASSERT_EQ(paused.values["done"], "yes") << paused.raw;
    // Every later amount is measured from this one, taken in the first process.
    const long gold = paused.number("gold");
    EXPECT_EQ(paused.number("goldPaused"), gold) << "credited while in the background";
    Transcript next = life("start");
    ASSERT_EQ(next.values["done"], "yes") << next.raw;
    // The purchase left over from the first process is credited here, exactly once.
    EXPECT_EQ(next.number("gold"), gold + 3000);
    Transcript after = life("start");
    ASSERT_EQ(after.values["done"], "yes") << after.raw;
    // Still 3000 above the first amount: credited again, it would be 6000. This needs the second
    // run to have recorded that the purchase was dealt with.
    EXPECT_EQ(after.number("gold"), gold + 3000);
}

}  // namespace
