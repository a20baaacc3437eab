// The bot and replays: a brand-new game played by the bot for a few days is recorded; played
// back it comes out the same, while a changed rule or a changed record is caught at the frame
// where the save first differs. Each run is a child process, as `tolvan` would be.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "backend/ChildProcess.h"
#include "backend/TempFolder.h"
#include "engine/core/Director.h"
#include "engine/core/MemorySettingsStore.h"
#include "engine/core/UserDefault.h"
#include "engine/input/TouchDispatcher.h"
#include "game/battle/WaveGenerater.h"
#include "hosts/common/HostOptions.h"
#include "hosts/desktop/HeadlessRunner.h"
#include "hosts/desktop/Recording.h"

namespace {

using desktop::HeadlessRunner;

struct ChildRun {
    int status = -1;
    std::string out;
    std::string err;
};

common::HostOptions headless()
{
    common::HostOptions options;
    options.headless = true;
    options.assetsDir = TOLVAN_ASSET_DIR;
    return options;
}

ChildRun inChild(const std::function<int(std::ostream&, std::ostream&)>& body)
{
    const engine::test::ChildOutcome child = engine::test::runInChild(
        [&body] {
            std::ostringstream out;
            std::ostringstream err;
            const int status = body(out, err);
            return std::to_string(status) + "\n" + out.str() + '\x1f' + err.str();
        },
        false);
    ChildRun run;
    const std::size_t newline = child.text.find('\n');
    const std::size_t split = child.text.find('\x1f');
    EXPECT_TRUE(child.exited);
    if (newline == std::string::npos || split == std::string::npos) {
        return run;
    }
    run.status = std::stoi(child.text.substr(0, newline));
    run.out = child.text.substr(newline + 1, split - newline - 1);
    run.err = child.text.substr(split + 1);
    return run;
}

ChildRun replay(const std::string& path, const std::function<void()>& afterStart = nullptr)
{
    return inChild([&](std::ostream& out, std::ostream& err) {
        common::HostOptions options = headless();
        options.replay = path;
        return HeadlessRunner::replay(options, out, err, afterStart);
    });
}

desktop::Recording load(const std::string& path)
{
    std::ifstream file(path);
    desktop::Recording recording;
    std::string error;
    EXPECT_TRUE(desktop::Recording::load(file, recording, error)) << error;
    return recording;
}

// The frame of the first write of KEY=VALUE in the recording.
std::uint64_t firstWrite(const desktop::Recording& recording, const std::string& key, int value)
{
    for (const desktop::Recording::Write& write : recording.writes) {
        if (write.key == key && write.value == value) {
            return write.frame;
        }
    }
    ADD_FAILURE() << "no write " << key << "=" << value;
    return 0;
}

std::uint64_t divergedAt(const ChildRun& run)
{
    std::smatch found;
    EXPECT_TRUE(std::regex_search(run.out, found, std::regex("diverged (\\d+)"))) << run.err;
    return found.empty() ? 0 : std::stoull(found[1]);
}

class BotReplayTest : public ::testing::Test {
protected:
    // Three days from a brand-new game: the opening, the difficulty, the guided day and two
    // days of chapter 1 onwards, recorded once for every case.
    static void SetUpTestSuite()
    {
        folder_ = new engine::test::TempFolder();
        recordingPath_ = folder_->path() + "bot.rec";
        const ChildRun run = inChild([](std::ostream& out, std::ostream& err) {
            common::HostOptions options = headless();
            options.bot = true;
            options.days = 3;
            options.seed = 7;
            options.record = recordingPath_;
            options.report = folder_->path() + "report.csv";
            return HeadlessRunner::runBot(options, out, err);
        });
        ASSERT_EQ(run.status, 0) << run.err;
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }

    static engine::test::TempFolder* folder_;
    static std::string recordingPath_;
};

engine::test::TempFolder* BotReplayTest::folder_ = nullptr;
std::string BotReplayTest::recordingPath_;

TEST_F(BotReplayTest, TheBotsDaysAreReportedFromTheGuidedDayOn)
{
    std::ifstream file(folder_->path() + "report.csv");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("chapter,day,difficulty,result,waves_beaten,door_hp,", 0), 0u);
    // The guided night is lost by design; chapter 1 follows it.
    EXPECT_EQ(lines[1].rfind("0,0,normal,lost,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("1,1,normal,", 0), 0u) << lines[2];
}

TEST_F(BotReplayTest, ARecordingPlaysBackToTheSameSaveAndPicture)
{
    const desktop::Recording recorded = load(recordingPath_);
    EXPECT_EQ(recorded.seed, 7);
    EXPECT_GT(recorded.inputs.size(), 100u);
    const ChildRun run = replay(recordingPath_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("the same save and picture"), std::string::npos) << run.out;
}

TEST_F(BotReplayTest, AChangedRuleIsCaughtInTheFirstNightItActsOn)
{
    // One monster a night instead of the wave table: the first night (the guided one) ends
    // otherwise, and nothing before it can tell.
    const desktop::Recording recorded = load(recordingPath_);
    const std::uint64_t nightFalls = firstWrite(recorded, "GAME_STATUS", 11);
    const std::uint64_t nightEnds = firstWrite(recorded, "GAME_STATUS", 13);
    const ChildRun run = replay(recordingPath_, [] { WaveGenerater::setDebugMode(true); });
    EXPECT_EQ(run.status, HeadlessRunner::kReplayDiverged);
    const std::uint64_t frame = divergedAt(run);
    EXPECT_GT(frame, nightFalls);
    EXPECT_LE(frame, nightEnds);
    EXPECT_NE(run.err.find("diverges at frame " + std::to_string(frame)), std::string::npos);
}

TEST_F(BotReplayTest, AChangedRecordIsNamedByItsFrame)
{
    // The gold the third lodging of chapter 1 paid, made one more: exactly that frame is named.
    desktop::Recording recorded = load(recordingPath_);
    const std::uint64_t chapterOne = firstWrite(recorded, "CURRENT_STAGE", 1);
    int golds = 0;
    std::uint64_t changedAt = 0;
    for (desktop::Recording::Write& write : recorded.writes) {
        if (write.frame > chapterOne && write.key == "GOLD" && ++golds == 3) {
            write.value += 1;
            changedAt = write.frame;
            break;
        }
    }
    ASSERT_GT(changedAt, 0u);
    const std::string changedPath = folder_->path() + "changed.rec";
    {
        std::ofstream file(changedPath);
        recorded.save(file);
    }
    const ChildRun run = replay(changedPath);
    EXPECT_EQ(run.status, HeadlessRunner::kReplayDiverged);
    EXPECT_EQ(divergedAt(run), changedAt) << run.err;
}

TEST(BotTest, TheLastChaptersWonNightLeadsTheBotToTheEnding)
{
    // Chapter 30 from a save past the guided day with bare rooms, one monster a night: the bot
    // loses, grinds earlier chapters, climbs back, wins chapter 30 and goes on through the
    // story into the ending's scroll, where it stops.
    const engine::test::TempFolder folder;
    const std::string report = folder.path() + "report.csv";
    const ChildRun run = inChild([&report](std::ostream& out, std::ostream& err) {
        common::HostOptions options = headless();
        options.bot = true;
        options.report = report;
        options.presets = {{"GAME_STATUS", 6},
                           {"IS_TUTORIAL", 0},
                           {"IS_SELECTRD_GAME_MODE", 1},
                           {"CURRENT_STAGE", 30},
                           {"RELEASE_STAGE", 30},
                           {"SPOKEN_SOTRY", 30},
                           {"GOLD", 2000},
                           {"DAY", 40}};
        const HeadlessRunner::BotRun played =
            HeadlessRunner::playBot(options, err, [] { WaveGenerater::setDebugMode(true); });
        out << (played.ending ? "ending" : "no ending");
        return played.status;
    });
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream file(report);
    const std::string rows{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(run.out, "ending") << rows;
    EXPECT_EQ(rows.rfind("chapter,", 0), 0u);
    EXPECT_EQ(rows.compare(rows.find('\n') + 1, 9, "30,40,nor"), 0) << rows;
    const std::size_t last = rows.rfind('\n', rows.size() - 2) + 1;
    EXPECT_EQ(rows.compare(last, 3, "30,"), 0) << rows;
    EXPECT_NE(rows.find(",normal,won,", last), std::string::npos) << rows;
}

// A bot that gives up says where it stood, although its status is the one a failed start has.
TEST(BotTest, AStuckBotSaysWhereItStood)
{
    const ChildRun run = inChild([](std::ostream& out, std::ostream& err) {
        common::HostOptions options = headless();
        options.bot = true;
        // No tap reaches the game: the title stands still.
        return HeadlessRunner::runBot(options, out, err, [] {
            engine::Director::sharedInstance().getTouchDispatcher().setDispatchEvents(false);
        });
    });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.rfind("bot: careful played 0 days, ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find(" frames; stopped in chapter 0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("tolvan: the bot got stuck: nothing changed for 1200 s in status 2, "
                           "chapter 0; buttons:"),
              std::string::npos)
        << run.err;
}

// A store that keeps nothing from the moment it is installed: every commit fails.
class FrozenStore : public engine::MemorySettingsStore {
public:
    void write(const std::string&, std::int32_t) override {}
    bool commit() override { return false; }
    std::string failure() const override { return "disk full"; }
};

// While the save cannot be written the bot plays on what the game holds, not on the store's
// old values: its days are those of a bot whose game saves.
TEST(BotTest, TheBotReadsTheGameNotAStoreThatCannotWrite)
{
    const auto playTwoDays = [](bool frozen) {
        const engine::test::TempFolder folder;
        const std::string report = folder.path() + "report.csv";
        const ChildRun run = inChild([&](std::ostream& out, std::ostream& err) {
            common::HostOptions options = headless();
            options.bot = true;
            options.days = 2;
            options.seed = 7;
            options.report = report;
            return HeadlessRunner::runBot(options, out, err, [frozen] {
                if (frozen) {
                    engine::UserDefault::sharedInstance().setStore(std::make_unique<FrozenStore>());
                }
            });
        });
        EXPECT_EQ(run.status, 0) << run.err;
        std::ifstream file(report);
        return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    };
    const std::string saving = playTwoDays(false);
    EXPECT_EQ(std::count(saving.begin(), saving.end(), '\n'), 3) << saving;
    EXPECT_EQ(playTwoDays(true), saving);
}

TEST_F(BotReplayTest, AFileThatIsNoRecordingIsRefused)
{
    struct Case {
        const char* name;
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"not a recording", "tap 1 2\n", "not a recording"},
        {"unknown record", "tolvan-recording 1\nseed 1\njump 3\nend 0 0\n", "line 3: unknown"},
        {"no end", "tolvan-recording 1\nseed 1\ntap 0 10 20\n", "no \"end\" record"},
        {"inputs out of order", "tolvan-recording 1\ntap 5 1 1\ntap 4 1 1\nend 9 0\n",
         "line 3: inputs out of frame order"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        desktop::Recording recording;
        std::string error;
        EXPECT_FALSE(desktop::Recording::load(in, recording, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace

// A monkey's drags, several fingers and trips to the background are inputs like a tap: its
// recording replays to the same save and picture.
TEST(MonkeyReplayTest, AMonkeysTouchesArePlayedBack)
{
    engine::test::TempFolder folder;
    const std::string script = folder.path() + "monkey.script";
    const std::string recordingPath = folder.path() + "monkey.rec";
    std::ofstream(script) << "wait 2\nmonkey 3 3000\nwait 1\n";
    const ChildRun run = inChild([&](std::ostream& out, std::ostream& err) {
        common::HostOptions options = headless();
        options.script = script;
        options.record = recordingPath;
        return HeadlessRunner::run(options, out, err);
    });
    ASSERT_EQ(run.status, 0) << run.err;
    const desktop::Recording recorded = load(recordingPath);
    const auto count = [&recorded](desktop::SessionInput::Kind kind) {
        return std::count_if(recorded.inputs.begin(), recorded.inputs.end(),
                             [kind](const auto& input) { return input.kind == kind; });
    };
    EXPECT_GT(count(desktop::SessionInput::Kind::TouchMoved), 0);
    EXPECT_GT(count(desktop::SessionInput::Kind::TouchBegan), 0);
    const ChildRun replayed = replay(recordingPath);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("the same save and picture"), std::string::npos) << replayed.out;
}
