// The headless runner as a player's script meets it: `tolvan --headless` run as a program, its
// exit status, what it prints and what it refuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "backend/TempFolder.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Plays `script` with the extra arguments; every run gets a fresh save.
Outcome runHeadless(const std::string& script, const std::string& arguments = "")
{
    const engine::test::TempFolder folder;
    const std::string scriptPath = folder.path() + "script.txt";
    std::ofstream(scriptPath) << script;
    const std::string command = std::string(TOLVAN_EXECUTABLE) + " --headless --script " +
                                scriptPath + " --save-dir " + folder.path() + "save " + arguments +
                                " >" + folder.path() + "out.txt 2>" + folder.path() + "err.txt";
    Outcome run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readAll(folder.path() + "out.txt");
    run.err = readAll(folder.path() + "err.txt");
    return run;
}

// A save past the tutorial, continued from the title and walked down to the living quarters,
// where the first chest opens the gold exchange.
constexpr const char* kSaveInPreparation =
    "--set GAME_STATUS=6 --set IS_TUTORIAL=0 --set IS_SELECTRD_GAME_MODE=1 --set GOLD=5000";
constexpr const char* kToTheExchange =
    "wait 1.5\n"
    "tap 540 510\n"  // continue
    "wait 3\n"
    "tap 320 128\n"  // the inn's main door, down to the living quarters
    "wait 3\n"
    "tap 440 768\n"  // the first chest
    "wait 1\n";
constexpr const char* kAskForPackOne = "tap 447 685\n";

struct PurchaseCase {
    const char* name;
    std::string script;
    int status;
    const char* mentions;  // in the output when the run succeeds, else in the error
};

TEST(HeadlessRunnerTest, PurchasesCompleteOnlyWhatTheGameAskedFor)
{
    const std::string there = kToTheExchange;
    const PurchaseCase cases[] = {
        {"asked and bought", there + kAskForPackOne + "buy 1\nframes 1\ndump\n", 0, "GOLD=8000"},
        {"asked and cancelled", there + kAskForPackOne + "cancel\nframes 1\ndump\n", 0,
         "GOLD=5000"},
        {"nothing asked", there + "buy 1\n", 2, "line 8: buy with no gold purchase pending"},
        {"cancel with nothing asked", there + "cancel\n", 2,
         "line 8: cancel with no gold purchase pending"},
        {"another tier", there + kAskForPackOne + "buy 3\n", 2,
         "line 9: buy 3 while the pending purchase is tier 1"},
        {"bought twice", there + kAskForPackOne + "buy 1\nframes 1\nbuy 1\n", 2,
         "line 11: buy with no gold purchase pending"},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = runHeadless(c.script, kSaveInPreparation);
        EXPECT_EQ(run.status, c.status) << run.err;
        const std::string& said = c.status == 0 ? run.out : run.err;
        EXPECT_NE(said.find(c.mentions), std::string::npos) << said;
        if (c.status != 0) {
            EXPECT_NE(run.err.find("tolvan: "), std::string::npos) << run.err;
        }
    }
}

// The monkey answers the purchase the game asked for, as a host would, before it hands back:
// after it no purchase is pending, and the gold is the pack's or untouched.
TEST(HeadlessRunnerTest, TheMonkeyAnswersThePurchaseTheGameAskedFor)
{
    const std::string script = std::string(kToTheExchange) + kAskForPackOne +
                               "background\nmonkey 3 700\nforeground\nframes 1\ndump\ncancel\n";
    const Outcome run = runHeadless(script, kSaveInPreparation);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("cancel with no gold purchase pending"), std::string::npos) << run.err;
    const bool bought = run.out.find("GOLD=8000\n") != std::string::npos;
    const bool cancelled = run.out.find("GOLD=5000\n") != std::string::npos;
    EXPECT_TRUE(bought || cancelled) << run.out;
}

// The trace has a line for every frame step and each commit's keys before it is made.
TEST(HeadlessRunnerTest, TheTraceTellsEveryFrameStepAndEachCommitBeforeAndAfter)
{
    const engine::test::TempFolder folder;
    const std::string trace = folder.path() + "trace.txt";
    const Outcome run = runHeadless("frames 3\ntap 540 510\nframes 2\n",
                                    std::string(kSaveInPreparation) + " --trace " + trace);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string lines = readAll(trace);
    // The --set values are the first commit; the continue saves the status again.
    EXPECT_EQ(lines.rfind("commit 1 GAME_STATUS=6 IS_TUTORIAL=0 IS_SELECTRD_GAME_MODE=1 GOLD=5000"
                          "\ncommitted 1\n",
                          0),
              0u)
        << lines;
    for (const char* frame : {"frame 1\n", "frame 3\n", "frame 5\n"}) {
        EXPECT_NE(lines.find(frame), std::string::npos) << frame;
    }
    EXPECT_EQ(lines.find("frame 6\n"), std::string::npos);
    const std::size_t status = lines.find(" GAME_STATUS=6", lines.find("frame 3\n"));
    ASSERT_NE(status, std::string::npos) << lines;
    const std::size_t commit = lines.rfind("commit ", status);
    const std::string number = lines.substr(commit + 7, lines.find(' ', commit + 7) - commit - 7);
    EXPECT_NE(lines.find("committed " + number + "\n", status), std::string::npos) << lines;
}

TEST(HeadlessRunnerTest, TheLogCommandPrintsTheGamesLinesTheTerminalGetsOnlyWhenVerbose)
{
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        const Outcome run = runHeadless("frames 1\nlog\n", verbose ? "--verbose" : "");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("STATUS_GAME 2\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.err.find("STATUS_GAME 2\n") != std::string::npos, verbose) << run.err;
    }
}

// The build's pictures, each a link, but for one that the case writes itself.
class AssetsWithOnePicture {
public:
    AssetsWithOnePicture(const std::string& name, const std::string* content)
    {
        for (const auto& entry : std::filesystem::directory_iterator(TOLVAN_ASSET_DIR)) {
            if (entry.path().filename() != name) {
                std::filesystem::create_symlink(entry.path(),
                                                folder_.path() + entry.path().filename().string());
            }
        }
        if (content != nullptr) {
            std::ofstream(folder_.path() + name, std::ios::binary) << *content;
        }
    }
    std::string path() const { return folder_.path(); }

private:
    engine::test::TempFolder folder_;
};

struct BrokenPictureCase {
    const char* name;
    std::optional<std::string> content;  // none: the file is missing
    const char* says;
};

TEST(HeadlessRunnerTest, APictureTheMainScreenNeedsThatCannotBeReadStopsTheStart)
{
    const std::string whole = readAll(std::string(TOLVAN_ASSET_DIR) + "/title.png");
    const BrokenPictureCase cases[] = {
        {"missing", std::nullopt, "the game did not start: picture not found: title.png"},
        {"empty", std::string(), "the game did not start: cannot load picture "},
        {"not a picture", std::string("title, in words"),
         "the game did not start: cannot load picture "},
        {"cut short", whole.substr(0, 200), "the game did not start: cannot load picture "},
    };
    for (const BrokenPictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AssetsWithOnePicture assets("title.png", c.content ? &*c.content : nullptr);
        const Outcome run = runHeadless("wait 1\n", "--assets " + assets.path());
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("tolvan: " + std::string(c.says)), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("title.png"), std::string::npos) << run.err;
    }
}

// Files that are no script or recording, given as one: each run stops at once with one line
// saying why and status 2.
TEST(HeadlessRunnerTest, AFolderAnEndlessFileOrAnEndlessReplayIsRefused)
{
    const engine::test::TempFolder folder;
    const std::string endless = folder.path() + "endless.rec";
    std::ofstream(endless) << "tolvan-recording 1\nseed 1\nend 2147483647 0\n";
    struct Case {
        std::string arguments;
        std::string says;
    };
    const Case cases[] = {
        {"--script " + folder.path(),
         "tolvan: cannot read the script " + folder.path() + ": it is a folder"},
        {"--script /dev/zero",
         "tolvan: cannot read the script /dev/zero: it is longer than 1048576 bytes"},
        {"--script - </dev/zero",
         "tolvan: cannot read the script standard input: it is longer than 1048576 bytes"},
        {"--replay " + folder.path(),
         "tolvan: cannot read the recording " + folder.path() + ": it is a folder"},
        {"--replay " + endless, "tolvan: " + endless +
                                    " line 3: the run ends at frame 2147483647, past the most a "
                                    "replay plays (18000000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string command = std::string(TOLVAN_EXECUTABLE) + " --headless --save-dir " +
                                    folder.path() + "save " + c.arguments + " >" + folder.path() +
                                    "out.txt 2>" + folder.path() + "err.txt";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
        EXPECT_EQ(readAll(folder.path() + "err.txt"), c.says + "\n");
    }
}

}  // namespace
