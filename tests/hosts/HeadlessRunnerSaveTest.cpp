// The headless runner on a save it cannot keep: one it cannot open stops it with a clear line
// and stays as it is; one it cannot write plays on and says so once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "backend/ChildProcess.h"
#include "backend/TempFolder.h"
#include "engine/backend/sqlite/SqliteSettingsStore.h"
#include "hosts/desktop/HeadlessRunner.h"

namespace {

namespace fs = std::filesystem;
using desktop::HeadlessRunner;

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string> folderContents(const std::string& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        contents[entry.path().filename().string()] =
            entry.is_directory() ? "<folder>" : readBytes(entry.path().string());
    }
    return contents;
}

void saveGold(const std::string& folder)
{
    auto store = engine::SqliteSettingsStore::openInFolder(folder);
    ASSERT_TRUE(store);
    store->write("GOLD", 5);
    ASSERT_TRUE(store->commit());
}

// Holds the store in the folder open from another process, as a second copy of the game does.
class OtherCopy {
public:
    explicit OtherCopy(const std::string& folder)
    {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            auto store = engine::SqliteSettingsStore::openInFolder(folder);
            // A read forces the store's lock, then the copy waits until it is let go.
            const char answer = store && store->read("GOLD") ? 'y' : 'n';
            char ignored;
            if (::write(ready[1], &answer, 1) == 1) {
                while (::read(release[0], &ignored, 1) > 0) {
                }
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char answer = 'n';
        holding_ = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    ~OtherCopy()
    {
        ::close(release_);
        if (pid_ > 0) {
            ::waitpid(pid_, nullptr, 0);
        }
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    bool holding() const { return holding_; }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};

struct RunResult {
    bool rootKept = false;  // the child could not give up root and ran nothing
    int status = -1;
    std::string out;
    std::vector<std::string> errLines;
};

// Plays the script on the save in `folder`, in a child process (without root where asked, so
// that permission bits bind it); GOLD is preset to 7.
RunResult play(const std::string& folder, bool withoutRoot)
{
    const engine::test::ChildOutcome child = engine::test::runInChild(
        [&folder] {
            common::HostOptions options;
            options.headless = true;
            options.saveDir = folder;
            options.assetsDir = TOLVAN_ASSET_DIR;
            options.presets = {{"GOLD", 7}};
            std::vector<desktop::RunnerCommand> commands;
            std::string error;
            desktop::RunnerScript::parse("frames 2\ndump\n", commands, error);
            std::ostringstream out;
            std::ostringstream err;
            const int status = HeadlessRunner::play(options, commands, "test", "", out, err);
            return std::to_string(status) + "\n" + out.str() + '\x1f' + err.str();
        },
        withoutRoot);
    RunResult result;
    result.rootKept = child.rootKept;
    EXPECT_TRUE(child.exited || child.rootKept);
    const std::size_t newline = child.text.find('\n');
    const std::size_t split = child.text.find('\x1f');
    if (newline == std::string::npos || split == std::string::npos) {
        return result;
    }
    result.status = std::stoi(child.text.substr(0, newline));
    result.out = child.text.substr(newline + 1, split - newline - 1);
    std::istringstream err(child.text.substr(split + 1));
    for (std::string line; std::getline(err, line);) {
        result.errLines.push_back(line);
    }
    return result;
}

constexpr const char* kRootKept =
    "running as root, and root could not be given up: permission bits would stop nothing";

int linesWith(const std::vector<std::string>& lines, const std::string& text)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&text](const auto& line) {
        return line.find(text) != std::string::npos;
    }));
}

class HeadlessRunnerSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The child without root must reach the folder; the save's own bits are the test's.
        fs::permissions(temp_.path(), fs::perms::all);
        folder_ = temp_.path();
    }
    std::string savePath() const { return folder_ + "UserDefault.sqlite"; }

    engine::test::TempFolder temp_;
    std::string folder_;
};

TEST_F(HeadlessRunnerSaveTest, ASaveItCannotOpenStopsTheRunAndIsLeftAsItIs)
{
    struct Case {
        const char* name;
        // Else a healthy save whose permissions deny all, which binds only a child without root.
        bool folderAtThePath;
    };
    const Case cases[] = {{"a folder where the save belongs", true}, {"an unreadable save", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(savePath());
        if (c.folderAtThePath) {
            fs::create_directory(savePath());
        } else {
            saveGold(folder_);
        }
        const auto before = folderContents(folder_);
        if (!c.folderAtThePath) {
            fs::permissions(savePath(), fs::perms::none);
        }

        const RunResult run = play(folder_, !c.folderAtThePath);
        if (!c.folderAtThePath) {
            fs::permissions(savePath(), fs::perms::owner_read | fs::perms::owner_write);
        }
        if (run.rootKept) {
            GTEST_SKIP() << kRootKept;
        }
        EXPECT_EQ(run.status, HeadlessRunner::kStartFailed);
        EXPECT_EQ(linesWith(run.errLines, "tolvan: cannot start: the save in " + folder_ +
                                              " cannot be opened; it is left as it is"),
                  1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(folderContents(folder_), before);
    }
}

TEST_F(HeadlessRunnerSaveTest, ASaveAnotherCopyHoldsStopsTheRun)
{
    saveGold(folder_);
    OtherCopy other(folder_);
    ASSERT_TRUE(other.holding());
    const RunResult run = play(folder_, false);
    EXPECT_EQ(run.status, HeadlessRunner::kStartFailed);
    EXPECT_EQ(linesWith(run.errLines, "tolvan: cannot start: the save in " + folder_ +
                                          " is in use by another copy of the game"),
              1);
}

TEST_F(HeadlessRunnerSaveTest, AReadOnlySavePlaysOnAndSaysOnceThatNothingIsSaved)
{
    saveGold(folder_);
    fs::permissions(savePath(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string saved = readBytes(savePath());

    const RunResult run = play(folder_, true);
    if (run.rootKept) {
        GTEST_SKIP() << kRootKept;
    }
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(linesWith(run.errLines, "Not saving"), 1);
    EXPECT_EQ(linesWith(run.errLines,
                        "tolvan: Not saving: the save in " + folder_ + " cannot be written"),
              1);
    // The dump lists the save, which still holds the gold from before the preset.
    EXPECT_NE(run.out.find("GOLD=5\n"), std::string::npos) << run.out;
    EXPECT_EQ(readBytes(savePath()), saved);
}

}  // namespace
