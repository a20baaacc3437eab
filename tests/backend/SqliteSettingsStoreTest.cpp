// The SQLite settings store: round trips through UserDefault, damaged files, killed writers.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "TempFolder.h"
#include "engine/backend/sqlite/SqliteSettingsStore.h"
#include "engine/base/Log.h"
#include "engine/core/MemorySettingsStore.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> asideFiles(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        UserDefault::sharedInstance().setStore(std::make_unique<MemorySettingsStore>());
        Log::setRecording(false);
    }

    std::string storePath() const { return folder_.path() + SqliteSettingsStore::kDefaultFileName; }

    void useStore()
    {
        auto store = SqliteSettingsStore::openInFolder(folder_.path());
        ASSERT_TRUE(store);
        UserDefault::sharedInstance().setStore(std::move(store));
    }

    test::TempFolder folder_;
};

TEST_F(SqliteSettingsStoreTest, DefaultsRoundTripAndReopen)
{
    useStore();
    UserDefault& settings = UserDefault::sharedInstance();
    EXPECT_EQ(settings.getIntegerForKey("GAME_STATUS", 2), 2);
    EXPECT_TRUE(settings.getBoolForKey("IS_FIRST_PLAY", true));
    EXPECT_FALSE(settings.getBoolForKey("IS_WRITED_REVIEW", false));

    settings.setIntegerForKey("GAME_STATUS", 7);
    settings.setBoolForKey("IS_FIRST_PLAY", false);
    settings.setIntegerForKey("GOLD", INT32_MAX);
    settings.setIntegerForKey("LOW", INT32_MIN);
    settings.setIntegerForKey("GOLD", 1234);  // the later write wins
    // Written keys read back at once, before the flush.
    EXPECT_EQ(settings.getIntegerForKey("GAME_STATUS", 2), 7);
    settings.flush();

    useStore();
    EXPECT_EQ(settings.getIntegerForKey("GAME_STATUS", 2), 7);
    EXPECT_FALSE(settings.getBoolForKey("IS_FIRST_PLAY", true));
    EXPECT_EQ(settings.getIntegerForKey("GOLD", 0), 1234);
    EXPECT_EQ(settings.getIntegerForKey("LOW", 0), INT32_MIN);
    EXPECT_EQ(settings.getIntegerForKey("NEVER_WRITTEN", -3), -3);
    EXPECT_EQ(settings.store().entries(),
              (std::vector<std::pair<std::string, std::int32_t>>{
                  {"GAME_STATUS", 7}, {"GOLD", 1234}, {"IS_FIRST_PLAY", 0}, {"LOW", INT32_MIN}}));
    EXPECT_TRUE(asideFiles(folder_.path()).empty());
}

TEST_F(SqliteSettingsStoreTest, KeysAreDataNotSql)
{
    const std::string hostile = "ROOM'); DROP TABLE user_default; --";
    {
        auto store = SqliteSettingsStore::open(storePath());
        ASSERT_TRUE(store);
        store->write(hostile, 5);
        store->write("PLAIN", 6);
        ASSERT_TRUE(store->commit());
    }
    auto store = SqliteSettingsStore::open(storePath());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->read(hostile), 5);
    EXPECT_EQ(store->read("PLAIN"), 6);
    EXPECT_EQ(store->read("ROOM"), std::nullopt);
}

TEST_F(SqliteSettingsStoreTest, ManyCommitsAndCheckpointsKeepEveryValue)
{
    // Enough commits to wake the checkpointer several times while writing goes on.
    auto store = SqliteSettingsStore::open(storePath());
    ASSERT_TRUE(store);
    constexpr int kChanges = 3000;
    for (int i = 0; i < kChanges; ++i) {
        store->write("KEY_" + std::to_string(i % 350), i);
        ASSERT_TRUE(store->commit());
    }
    store.reset();
    store = SqliteSettingsStore::open(storePath());
    ASSERT_TRUE(store);
    const auto entries = store->entries();
    ASSERT_EQ(entries.size(), 350u);
    for (int key = 0; key < 350; ++key) {
        const int last = kChanges - 1 - (kChanges - 1 - key) % 350;
        EXPECT_EQ(store->read("KEY_" + std::to_string(key)), last);
    }
}

TEST_F(SqliteSettingsStoreTest, WalShrinksOnceWritingPauses)
{
    auto store = SqliteSettingsStore::open(storePath());
    ASSERT_TRUE(store);
    for (int i = 0; i < 3000; ++i) {
        store->write("KEY_" + std::to_string(i % 350), i);
        ASSERT_TRUE(store->commit());
    }
    const std::string wal = storePath() + "-wal";
    ASSERT_GT(fs::file_size(wal), 1024u * 1024u);
    // The checkpointer catches up in the pause; the next commit then starts the WAL over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int change = 0;
    while (fs::file_size(wal) > 512u * 1024u && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        store->write("KEY_0", --change);
        ASSERT_TRUE(store->commit());
    }
    EXPECT_LE(fs::file_size(wal), 512u * 1024u);
    EXPECT_EQ(store->read("KEY_0"), change);
    EXPECT_EQ(store->read("KEY_349"), 2799);
}

struct DamageCase {
    const char* name;
    // Leaves a damaged store at the path.
    void (*damage)(const std::string& path);
    friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

void writeGarbage(const std::string& path)
{
    std::string bytes;
    std::mt19937 random(7);
    for (int i = 0; i < 8192; ++i) {
        bytes.push_back(static_cast<char>(random()));
    }
    writeBytes(path, bytes);
    writeBytes(path + "-wal", "not a wal either");
}

void overwritePages(const std::string& path)
{
    {
        auto store = SqliteSettingsStore::open(path);
        for (int i = 0; i < 2000; ++i) {
            store->write("FILLER_KEY_NUMBER_" + std::to_string(i), i);
        }
        store->commit();
    }
    std::string bytes = readBytes(path);
    ASSERT_GT(bytes.size(), 4u * 4096u);
    std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xAB');
    writeBytes(path, bytes);
}

class DamagedStoreTest : public SqliteSettingsStoreTest,
                         public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreWorks)
{
    const std::string path = storePath();
    GetParam().damage(path);
    const std::string damagedBytes = readBytes(path);
    const bool hadWal = fs::exists(path + "-wal");
    const std::string damagedWal = hadWal ? readBytes(path + "-wal") : "";

    Log::setRecording(true);
    Log::takeRecorded();
    auto store = SqliteSettingsStore::open(path);
    const auto lines = Log::takeRecorded();
    ASSERT_TRUE(store);

    const auto aside = asideFiles(folder_.path());
    ASSERT_FALSE(aside.empty());
    const std::string asidePath = folder_.path() + aside.front();
    EXPECT_EQ(aside.front().rfind("UserDefault.sqlite.corrupt-", 0), 0u) << aside.front();
    EXPECT_EQ(readBytes(asidePath), damagedBytes);
    if (hadWal) {
        EXPECT_EQ(readBytes(asidePath + "-wal"), damagedWal);
    }

    std::vector<std::string> storeErrors;
    for (const auto& line : lines) {
        if (line.rfind("store: ", 0) == 0) {
            storeErrors.push_back(line);
        }
    }
    ASSERT_EQ(storeErrors.size(), 1u);
    EXPECT_NE(storeErrors[0].find("moved aside to " + asidePath), std::string::npos)
        << storeErrors[0];

    EXPECT_TRUE(store->entries().empty());
    store->write("GOLD", 50);
    ASSERT_TRUE(store->commit());
    store.reset();
    store = SqliteSettingsStore::open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->read("GOLD"), 50);
    EXPECT_EQ(asideFiles(folder_.path()), aside);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedStoreTest,
                         ::testing::Values(DamageCase{"GarbageBytes", &writeGarbage},
                                           DamageCase{"OverwrittenPages", &overwritePages}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsStoreTest, SecondDamageSameSecondGetsItsOwnName)
{
    const std::string path = storePath();
    writeBytes(path, std::string(5000, 'x'));
    ASSERT_TRUE(SqliteSettingsStore::open(path));
    writeBytes(path, std::string(5000, 'y'));
    ASSERT_TRUE(SqliteSettingsStore::open(path));
    const auto aside = asideFiles(folder_.path());
    ASSERT_EQ(aside.size(), 2u);
    std::set<std::string> contents;
    for (const auto& name : aside) {
        contents.insert(readBytes(folder_.path() + name));
    }
    EXPECT_EQ(contents, (std::set<std::string>{std::string(5000, 'x'), std::string(5000, 'y')}));
}

// A child process writes and commits a counter as fast as it can, reporting every committed
// value through a pipe; it is killed at a random moment after its first commit, and the store
// must open cleanly with at least the last reported value.
TEST_F(SqliteSettingsStoreTest, KilledWriterNeverLosesACommittedChange)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    const std::string path = storePath();
    int lastReported = 0;
    int runsWithCommits = 0;

    for (int run = 0; run < 200; ++run) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        char* argv[] = {const_cast<char*>(TOLVAN_STORE_WRITER_CHILD),
                        const_cast<char*>(path.c_str()), nullptr};
        pid_t child = 0;
        ASSERT_EQ(::posix_spawn(&child, argv[0], &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);

        // The kill lands at a random moment after the writer's first commit, however long a
        // loaded machine takes to start it.
        std::string reports;
        char buffer[4096];
        ssize_t got = ::read(pipeFds[0], buffer, sizeof(std::int32_t));
        if (got > 0) {
            reports.append(buffer, static_cast<std::size_t>(got));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;

        while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
            reports.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(pipeFds[0]);
        if (reports.size() >= sizeof(std::int32_t)) {
            std::int32_t value = 0;
            const std::size_t whole = reports.size() / sizeof value * sizeof value;
            std::memcpy(&value, reports.data() + whole - sizeof value, sizeof value);
            ASSERT_GE(value, lastReported);
            lastReported = value;
            ++runsWithCommits;
        }

        auto store = SqliteSettingsStore::open(path);
        ASSERT_TRUE(store) << "run " << run;
        ASSERT_TRUE(asideFiles(folder_.path()).empty()) << "run " << run;
        const int counter = store->read("COUNTER").value_or(0);
        // Committed but killed before its report: one more than reported at most.
        ASSERT_GE(counter, lastReported) << "run " << run;
        ASSERT_LE(counter, lastReported + 1) << "run " << run;
        // Both keys of a change are committed together.
        EXPECT_EQ(store->read("SLOT_" + std::to_string(counter % 350)).value_or(0), counter);
        lastReported = counter;
    }
    EXPECT_GT(runsWithCommits, 100);
    EXPECT_GT(lastReported, 1000);
}

}  // namespace
}  // namespace engine
