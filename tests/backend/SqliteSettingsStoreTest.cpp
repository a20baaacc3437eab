// The SQLite settings store: round trips through UserDefault, damaged and foreign files that are
// moved aside, saves that cannot be opened or written and are kept, values of the wrong type,
// killed writers and purchases.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "ChildProcess.h"
#include "TempFolder.h"
#include "engine/backend/sqlite/SqliteSettingsStore.h"
#include "engine/base/Log.h"
#include "engine/core/MemorySettingsStore.h"

// Checks the SQLite settings store against real files in a temporary folder. One group of tests
// writes through UserDefault or the store itself, closes or replaces the store, and opens the same
// path again to see what reached the disk. Another damages the files first and expects the open to
// rename them and start empty. The last spawns a separate writer process, kills it over and over,
// and compares the stored counter with what came through a pipe. UserDefault is shared by the
// whole process, so the fixture swaps in a memory store after each test.
extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::ChildOutcome;
using test::runInChild;

// Reads the whole file unformatted; a file that cannot be opened gives an empty string, not an
// error.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Names, without the folder, of the files moved aside, including any "-wal" companions. Directory
// order is unspecified; sorting puts a database name before the same name with "-wal" added, which
// lets callers take front() as the database.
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

// Runs SQL on the file through a plain connection, as another program would.
void execSql(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// Every file of the folder with its bytes ("<folder>" for a folder).
std::map<std::string, std::string> folderContents(const std::string& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        contents[entry.path().filename().string()] =
            entry.is_directory() ? "<folder>" : readBytes(entry.path().string());
    }
    return contents;
}

std::vector<std::string> storeLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> found;
    for (const auto& line : lines) {
        if (line.rfind("store: ", 0) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

const char* stateName(SaveState state)
{
    switch (state) {
        case SaveState::kSaving:
            return "saving";
        case SaveState::kInUse:
            return "in use";
        case SaveState::kCannotOpen:
            return "cannot open";
        case SaveState::kCannotWrite:
            return "cannot write";
    }
    return "?";
}

constexpr const char* kRootKept =
    "running as root, and root could not be given up: permission bits would stop nothing";

class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Runs before folder_ is destroyed, so UserDefault has let go of the store by the time its
        // files are deleted.
        UserDefault::sharedInstance().setStore(std::make_unique<MemorySettingsStore>());
        Log::setRecording(false);
    }

    std::string storePath() const { return folder_.path() + SqliteSettingsStore::kDefaultFileName; }

    // Opens the store before handing it over, so on a second call the previous store is still open
    // on the same file until setStore replaces it. A failed ASSERT here only returns from this
    // helper, not from the test.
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

    // Covers both ends of the 32-bit range, though INT32_MAX is overwritten below and only
    // INT32_MIN is read back after the reopen.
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
    // Entries come back in key order with booleans as 0 or 1. IS_WRITED_REVIEW is missing because
    // reading a key with a default does not store it.
    EXPECT_EQ(settings.store().entries(),
              (std::vector<std::pair<std::string, std::int32_t>>{
                  {"GAME_STATUS", 7}, {"GOLD", 1234}, {"IS_FIRST_PLAY", 0}, {"LOW", INT32_MIN}}));
    EXPECT_TRUE(asideFiles(folder_.path()).empty());
}

TEST_F(SqliteSettingsStoreTest, KeysAreDataNotSql)
{
    // Pasted into SQL text, this key would close the string and the statement and then drop the
    // table.
    const std::string hostile = "ROOM'); DROP TABLE user_default; --";
    {
        // The inner scope destroys this store, so the reads below come from a newly opened one.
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
    // A key cut off at its quote would turn up under this name.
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
    // Closes the old store first; assigning directly would open the new one while the old one
    // still held the file.
    store.reset();
    store = SqliteSettingsStore::open(storePath());
    ASSERT_TRUE(store);
    const auto entries = store->entries();
    ASSERT_EQ(entries.size(), 350u);
    for (int key = 0; key < 350; ++key) {
        // The last i below 3000 that falls on this key. For key 200: 2999 - 2799 % 350 = 2999 -
        // 349 = 2650, and 2650 % 350 is 200 again.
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
    // Without a WAL this large to begin with, the shrink checked below would prove nothing.
    ASSERT_GT(fs::file_size(wal), 1024u * 1024u);
    // The checkpointer catches up in the pause; the next commit then starts the WAL over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int change = 0;
    // Sleeping alone would not shrink the file, since it takes a commit to start the WAL over, so
    // each round pauses and then commits. The deadline turns a WAL that never shrinks into a
    // failed check instead of a hang.
    while (fs::file_size(wal) > 512u * 1024u && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Negative values cannot be confused with those of the first loop, which are zero or more.
        store->write("KEY_0", --change);
        ASSERT_TRUE(store->commit());
    }
    EXPECT_LE(fs::file_size(wal), 512u * 1024u);
    EXPECT_EQ(store->read("KEY_0"), change);
    // 2799 = 7 * 350 + 349 is the last value the first loop gave this key.
    EXPECT_EQ(store->read("KEY_349"), 2799);
}

// Threads of this process, as the kernel lists them.
std::size_t threadCount()
{
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

TEST_F(SqliteSettingsStoreTest, CheckpointsAfterTheCommitStartNoThreadAndKeepTheWalShort)
{
    // As the browser runs it: the commit that fills the WAL to the mark copies it back itself.
    const std::size_t before = threadCount();
    auto store = SqliteSettingsStore::open(storePath(), nullptr,
                                           SqliteSettingsStore::Checkpoints::kAfterCommit);
    ASSERT_TRUE(store);
    EXPECT_EQ(threadCount(), before);
    const std::string wal = storePath() + "-wal";
    // A thousand pages of 1 KiB with their frame headers, and the WAL's own header.
    constexpr std::uintmax_t kWalAtTheMark = 1001u * (1024u + 24u) + 32u;
    std::uintmax_t largest = 0;
    for (int i = 0; i < 3000; ++i) {
        store->write("KEY_" + std::to_string(i % 350), i);
        ASSERT_TRUE(store->commit());
        largest = std::max(largest, fs::file_size(wal));
    }
    EXPECT_LE(largest, kWalAtTheMark);
    store.reset();
    store = SqliteSettingsStore::open(storePath());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->entries().size(), 350u);
    EXPECT_EQ(store->read("KEY_349"), 2799);
    EXPECT_EQ(store->read("KEY_0"), 2800);
}

struct DamageCase {
    const char* name;
    // Leaves a damaged store at the path.
    void (*damage)(const std::string& path);
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

void writeGarbage(const std::string& path)
{
    std::string bytes;
    // The fixed seed gives the same garbage in every run.
    std::mt19937 random(7);
    for (int i = 0; i < 8192; ++i) {
        bytes.push_back(static_cast<char>(random()));
    }
    writeBytes(path, bytes);
    writeBytes(path + "-wal", "not a wal either");
}

// Damages a real store behind its start: bytes 4096 to 12287 are overwritten, while the first
// 4096, which hold SQLite's file header, stay intact. The file therefore still looks like a
// database when opened.
void overwritePages(const std::string& path)
{
    {
        auto store = SqliteSettingsStore::open(path);
        for (int i = 0; i < 2000; ++i) {
            store->write("FILLER_KEY_NUMBER_" + std::to_string(i), i);
        }
        // The store must be closed before the file is read as bytes; closing the last connection
        // lets SQLite move the WAL's content into the main file.
        store->commit();
    }
    std::string bytes = readBytes(path);
    ASSERT_GT(bytes.size(), 4u * 4096u);
    std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xAB');
    writeBytes(path, bytes);
}

// Valid SQLite files that are not a settings store: the store could never write to them.
void missingColumn(const std::string& path)
{
    execSql(path,
            "CREATE TABLE user_default (key TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;"
            "INSERT INTO user_default VALUES ('GOLD')");
}

void viewInsteadOfTable(const std::string& path)
{
    execSql(path,
            "CREATE TABLE saved (key TEXT PRIMARY KEY, value INTEGER);"
            "INSERT INTO saved VALUES ('GOLD', 5);"
            "CREATE VIEW user_default AS SELECT key, value FROM saved");
}

void noUniqueKey(const std::string& path)
{
    execSql(path,
            "CREATE TABLE user_default (key TEXT NOT NULL, value INTEGER NOT NULL);"
            "INSERT INTO user_default VALUES ('GOLD', 5)");
}

void anotherProgramsTables(const std::string& path)
{
    execSql(path,
            "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
            "INSERT INTO notes (body) VALUES ('not a save')");
}

// A save that carries SQL of its own, which would run (or be kept) on every commit.
void saveWithExtra(const std::string& path, const char* extra)
{
    {
        auto store = SqliteSettingsStore::open(path);
        ASSERT_TRUE(store);
        store->write("GOLD", 5);
        ASSERT_TRUE(store->commit());
    }
    execSql(path, extra);
}

void triggerOnTheTable(const std::string& path)
{
    saveWithExtra(path,
                  "CREATE TRIGGER party_gone AFTER UPDATE ON user_default BEGIN "
                  "DELETE FROM user_default WHERE key LIKE 'PARTY%'; END");
}

void viewBesideTheTable(const std::string& path)
{
    saveWithExtra(path, "CREATE VIEW rich AS SELECT * FROM user_default WHERE value > 1000");
}

void indexOnTheTable(const std::string& path)
{
    saveWithExtra(path, "CREATE INDEX by_value ON user_default (value)");
}

void tableWithAConstraint(const std::string& path)
{
    execSql(path,
            "CREATE TABLE user_default (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL "
            "CHECK (value < 100)) WITHOUT ROWID");
}

class DamagedStoreTest : public SqliteSettingsStoreTest,
                         public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreWorks)
{
    const std::string path = storePath();
    GetParam().damage(path);
    // Copies are taken before the open, because opening renames the damaged files and puts a fresh
    // one at this path.
    const std::string damagedBytes = readBytes(path);
    const bool hadWal = fs::exists(path + "-wal");
    const std::string damagedWal = hadWal ? readBytes(path + "-wal") : "";

    Log::setRecording(true);
    // Throws away lines recorded earlier, so the ones taken after the open belong to that open
    // alone.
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

    // Other log lines are allowed; exactly one may come from the store, and it must give the full
    // path of the moved file.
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
    // Opening the fresh store again must not move anything else aside.
    EXPECT_EQ(asideFiles(folder_.path()), aside);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreTest,
    ::testing::Values(DamageCase{"GarbageBytes", &writeGarbage},
                      DamageCase{"OverwrittenPages", &overwritePages},
                      DamageCase{"MissingColumn", &missingColumn},
                      DamageCase{"ViewInsteadOfTable", &viewInsteadOfTable},
                      DamageCase{"NoUniqueKey", &noUniqueKey},
                      DamageCase{"AnotherProgramsTables", &anotherProgramsTables},
                      DamageCase{"TriggerOnTheTable", &triggerOnTheTable},
                      DamageCase{"ViewBesideTheTable", &viewBesideTheTable},
                      DamageCase{"IndexOnTheTable", &indexOnTheTable},
                      DamageCase{"TableWithAConstraint", &tableWithAConstraint}),
    [](const auto& info) { return std::string(info.param.name); });

// The files of an open store as they are on the disk now: what a crash, or a copy taken then,
// leaves (the WAL hot, not yet folded into the database).
void copyOpenStore(const std::string& from, const std::string& to)
{
    for (const char* suffix : {"", "-wal"}) {
        fs::remove(to + suffix);
        if (fs::exists(from + suffix)) {
            fs::copy_file(from + suffix, to + suffix);
        }
    }
}

// Save A (gold 1) beside save B's hot WAL (gold 2, B_ONLY): a backup restored over the database,
// a copy from another device. The stray WAL is moved aside before SQLite could apply it; the
// database opens as it is, and A's own hot WAL is applied as ever.
TEST_F(SqliteSettingsStoreTest, WalOfAnotherSaveIsMovedAsideAndNeverApplied)
{
    const std::string path = storePath();
    const std::string other = folder_.path() + "other.sqlite";
    {
        auto a = SqliteSettingsStore::open(path);
        a->write("GOLD", 1);
        ASSERT_TRUE(a->commit());
        auto b = SqliteSettingsStore::open(other);
        ASSERT_NE(a->saveId(), b->saveId());
        b->write("GOLD", 2);
        b->write("B_ONLY", 3);
        ASSERT_TRUE(b->commit());
        a->write("A_LATER", 4);
        ASSERT_TRUE(a->commit());
        copyOpenStore(path, folder_.path() + "a-copy.sqlite");
        copyOpenStore(other, folder_.path() + "b-copy.sqlite");
    }
    copyOpenStore(folder_.path() + "a-copy.sqlite", path);
    {
        // Its own hot WAL: applied.
        auto a = SqliteSettingsStore::open(path);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->read("A_LATER"), 4);
        EXPECT_TRUE(asideFiles(folder_.path()).empty());
    }
    fs::remove(path + "-wal");
    fs::copy_file(folder_.path() + "b-copy.sqlite-wal", path + "-wal");
    const std::string strayWal = readBytes(path + "-wal");
    Log::setRecording(true);
    Log::takeRecorded();
    auto a = SqliteSettingsStore::open(path);
    const auto lines = storeLines(Log::takeRecorded());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->read("GOLD"), 1);
    EXPECT_EQ(a->read("B_ONLY"), std::nullopt);
    const auto aside = asideFiles(folder_.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].rfind("UserDefault.sqlite.corrupt-", 0), 0u) << aside[0];
    EXPECT_EQ(aside[0].substr(aside[0].size() - 4), "-wal") << aside[0];
    EXPECT_EQ(readBytes(folder_.path() + aside[0]), strayWal);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("WAL from another save"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("moved aside to " + folder_.path() + aside[0]), std::string::npos)
        << lines[0];
}

// A WAL with no database beside it would make SQLite build the other save from it.
TEST_F(SqliteSettingsStoreTest, WalWithoutItsDatabaseIsMovedAside)
{
    const std::string other = folder_.path() + "other.sqlite";
    {
        auto b = SqliteSettingsStore::open(other);
        b->write("B_ONLY", 3);
        ASSERT_TRUE(b->commit());
        fs::copy_file(other + "-wal", storePath() + "-wal");
    }
    auto store = SqliteSettingsStore::open(storePath());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(asideFiles(folder_.path()).size(), 1u);
}

// Completions counted from many threads at once while the main thread commits on: each lands
// once, none joins or breaks the main thread's transactions, and all survive a reopen.
TEST_F(SqliteSettingsStoreTest, AddDurablyFromOtherThreadsBesideTheMainThreadsWrites)
{
    auto store = SqliteSettingsStore::open(storePath());
    ASSERT_TRUE(store);
    constexpr int kThreads = 6;
    constexpr int kAdds = 20;
    std::atomic<bool> go{false};
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            while (!go) {
                std::this_thread::yield();
            }
            for (int i = 0; i < kAdds; ++i) {
                failed += store->addDurably("RECEIVED", 1) ? 0 : 1;
            }
        });
    }
    go = true;
    for (int i = 0; i < 300; ++i) {
        store->write("MAIN_A", i);
        store->write("MAIN_B", i);
        ASSERT_TRUE(store->commit()) << store->failure();
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(store->read("RECEIVED"), kThreads * kAdds);
    store.reset();
    store = SqliteSettingsStore::open(storePath());
    EXPECT_EQ(store->read("RECEIVED"), kThreads * kAdds);
    EXPECT_EQ(store->read("MAIN_A"), 299);
    EXPECT_EQ(store->addDurably("RECEIVED", INT32_MAX), INT32_MAX) << "saturates";
}

TEST_F(SqliteSettingsStoreTest, SecondDamageSameSecondGetsItsOwnName)
{
    const std::string path = storePath();
    writeBytes(path, std::string(5000, 'x'));
    // The returned store is a temporary that is gone after this statement, so the next write does
    // not hit a file that is still open.
    ASSERT_TRUE(SqliteSettingsStore::open(path));
    writeBytes(path, std::string(5000, 'y'));
    ASSERT_TRUE(SqliteSettingsStore::open(path));
    const auto aside = asideFiles(folder_.path());
    ASSERT_EQ(aside.size(), 2u);
    std::set<std::string> contents;
    for (const auto& name : aside) {
        contents.insert(readBytes(folder_.path() + name));
    }
    // Two different contents show that the second move did not replace the first file, even when
    // both names carry the same time.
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

// Saves that fail to open for a reason other than damage: the file stays as it is and the
// opener learns that it cannot keep a save there.
struct UnopenableCase {
    const char* name;
    // Leaves at the path a save that holds GOLD = 5, or something that is no save at all.
    void (*make)(const std::string& path);
    // The file ("" the save, "-wal" its WAL) whose permissions then deny all, or null.
    const char* unreadable;
    friend void PrintTo(const UnopenableCase& c, std::ostream* out) { *out << c.name; }
};

void saveGold(const std::string& path)
{
    auto store = SqliteSettingsStore::open(path);
    ASSERT_TRUE(store);
    store->write("GOLD", 5);
    ASSERT_TRUE(store->commit());
}

void folderAtThePath(const std::string& path)
{
    fs::create_directory(path);
    writeBytes(path + "/inside", "a folder, not a save");
}

// The change lives in the WAL only: copied while the store is open, as after a crash.
void saveGoldInTheWalOnly(const std::string& path)
{
    const std::string source = path + ".source";
    {
        auto store = SqliteSettingsStore::open(source);
        ASSERT_TRUE(store);
        store->write("GOLD", 5);
        ASSERT_TRUE(store->commit());
        ASSERT_TRUE(fs::exists(source + "-wal"));
        writeBytes(path, readBytes(source));
        writeBytes(path + "-wal", readBytes(source + "-wal"));
    }
    fs::remove(source);
}

class UnopenableStoreTest : public SqliteSettingsStoreTest,
                            public ::testing::WithParamInterface<UnopenableCase> {};

// Permission bits bind only a process without root: the opening runs in a child that gives
// root up (ChildProcess.h), so the case is real whoever runs the tests; it is skipped, saying
// why, only where root cannot be given up.
TEST_P(UnopenableStoreTest, IsLeftAsItIsAndReportedAsCannotOpen)
{
    const std::string path = storePath();
    GetParam().make(path);
    const auto before = folderContents(folder_.path());
    // The folder and the save are open to all; only the one file is not.
    fs::permissions(folder_.path(), fs::perms::all);
    const char* unreadable = GetParam().unreadable;
    if (unreadable) {
        fs::permissions(path, fs::perms::all);
        fs::permissions(path + unreadable, fs::perms::none);
    }

    const ChildOutcome child = runInChild(
        [&path] {
            Log::setRecording(true);
            Log::takeRecorded();
            SaveState failed = SaveState::kSaving;
            const bool opened = SqliteSettingsStore::open(path, &failed) != nullptr;
            std::string text =
                std::string(opened ? "opened" : "not opened") + ", " + stateName(failed) + "\n";
            for (const std::string& line : storeLines(Log::takeRecorded())) {
                text += line + "\n";
            }
            return text;
        },
        true);
    if (child.rootKept) {
        GTEST_SKIP() << kRootKept;
    }
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.text.substr(0, child.text.find('\n')), "not opened, cannot open");
    const std::string lines = child.text.substr(child.text.find('\n') + 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_NE(lines.find("cannot be opened"), std::string::npos) << lines;
    EXPECT_NE(lines.find("it is left as it is"), std::string::npos) << lines;

    if (unreadable) {
        fs::permissions(path + unreadable, fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(folderContents(folder_.path()), before);
    EXPECT_TRUE(asideFiles(folder_.path()).empty());
    if (fs::is_regular_file(path)) {
        auto store = SqliteSettingsStore::open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->read("GOLD"), 5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, UnopenableStoreTest,
    ::testing::Values(UnopenableCase{"FolderAtThePath", &folderAtThePath, nullptr},
                      UnopenableCase{"UnreadableSave", &saveGold, ""},
                      UnopenableCase{"UnreadableWal", &saveGoldInTheWalOnly, "-wal"}),
    [](const auto& info) { return std::string(info.param.name); });

// A save the player may read but not write, in a folder they may write: it opens, and every
// flush fails and says so, instead of each commit reporting success while nothing is kept.
// Run without root, as above.
TEST_F(SqliteSettingsStoreTest, ReadOnlySaveOpensAndEveryFlushFails)
{
    const std::string path = storePath();
    saveGold(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder_.path(), fs::perms::all);
    const std::string saved = readBytes(path);

    const ChildOutcome child = runInChild(
        [this] {
            Log::setRecording(true);
            auto store = SqliteSettingsStore::openInFolder(folder_.path());
            if (!store) {
                return std::string("not opened");
            }
            UserDefault& settings = UserDefault::sharedInstance();
            settings.setStore(std::move(store));
            Log::takeRecorded();
            std::string text = "gold " + std::to_string(settings.getIntegerForKey("GOLD", 0));
            for (int gold : {7, 8}) {
                settings.setIntegerForKey("GOLD", gold);
                text += settings.flush() ? ", flushed" : ", flush failed";
            }
            text += std::string(", ") + stateName(settings.saveState()) + "\n";
            for (const std::string& line : storeLines(Log::takeRecorded())) {
                text += line + "\n";
            }
            return text;
        },
        true);
    if (child.rootKept) {
        GTEST_SKIP() << kRootKept;
    }
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.text.substr(0, child.text.find('\n')),
              "gold 5, flush failed, flush failed, cannot write");
    const std::string lines = child.text.substr(child.text.find('\n') + 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << "one line per failed flush";
    EXPECT_NE(lines.find("readonly"), std::string::npos) << lines;

    EXPECT_EQ(readBytes(path), saved);
    EXPECT_TRUE(asideFiles(folder_.path()).empty());
}

// A write the database refuses (here a trigger, as a full disk would) inside a purchase: the
// commit drops the purchase's other write too, and the flush reports it.
TEST_F(SqliteSettingsStoreTest, AFailedWriteDropsEveryWriteOfItsTransaction)
{
    const std::string path = storePath();
    {
        auto store = SqliteSettingsStore::open(path);
        ASSERT_TRUE(store);
        store->write("GOLD", 500);
        store->write("DOOR_LEVEL", 1);
        ASSERT_TRUE(store->commit());
    }
    // A save with a trigger does not open; one made while the store is open refuses the write.
    useStore();
    execSql(path,
            "CREATE TRIGGER refuse_door BEFORE UPDATE ON user_default WHEN NEW.key = 'DOOR_LEVEL' "
            "BEGIN SELECT RAISE(ABORT, 'the door is refused'); END");
    UserDefault& settings = UserDefault::sharedInstance();
    Log::setRecording(true);
    Log::takeRecorded();
    {
        const UserDefault::Transaction purchase;
        settings.setIntegerForKey("GOLD", 200);
        settings.flush();
        settings.setIntegerForKey("DOOR_LEVEL", 2);
        settings.flush();
    }
    const auto lines = storeLines(Log::takeRecorded());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the door is refused"), std::string::npos) << lines[0];
    EXPECT_EQ(settings.saveState(), SaveState::kCannotWrite);
    EXPECT_EQ(settings.getIntegerForKey("GOLD", 0), 500);
    EXPECT_EQ(settings.getIntegerForKey("DOOR_LEVEL", 0), 1);

    // The store goes on: a change of its own commits.
    settings.setIntegerForKey("DAY", 3);
    EXPECT_TRUE(settings.flush());
    execSql(path, "DROP TRIGGER refuse_door");
    useStore();
    EXPECT_EQ(settings.store().entries(), (std::vector<std::pair<std::string, std::int32_t>>{
                                              {"DAY", 3}, {"DOOR_LEVEL", 1}, {"GOLD", 500}}));
}

// A purchase killed at each moment: inside its transaction nothing of it persists, after it
// everything; without one, a kill between the two writes keeps the gold and not the upgrade.
TEST_F(SqliteSettingsStoreTest, KilledPurchaseKeepsBothOfItsKeysOrNeither)
{
    struct Case {
        const char* name;
        bool inTransaction;
        int killAfter;  // 1: the gold's flush, 2: the level's flush, 3: the purchase's end
        std::int32_t gold;
        std::int32_t level;
    };
    const Case cases[] = {
        {"killed after the gold", true, 1, 500, 1},
        {"killed after the level, before the end", true, 2, 500, 1},
        {"killed after the end", true, 3, 200, 2},
        {"no transaction, killed after the gold", false, 1, 200, 1},
    };
    const std::string path = storePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            auto store = SqliteSettingsStore::open(path);
            ASSERT_TRUE(store);
            store->write("GOLD", 500);
            store->write("DOOR_LEVEL", 1);
            ASSERT_TRUE(store->commit());
        }
        const ChildOutcome child = runInChild(
            [&] {
                auto store = SqliteSettingsStore::open(path);
                if (!store) {
                    return std::string("not opened");
                }
                UserDefault& settings = UserDefault::sharedInstance();
                settings.setStore(std::move(store));
                const auto killAt = [&c](int moment) {
                    if (c.killAfter == moment) {
                        ::raise(SIGKILL);
                    }
                };
                {
                    std::optional<UserDefault::Transaction> purchase;
                    if (c.inTransaction) {
                        purchase.emplace();
                    }
                    settings.setIntegerForKey("GOLD", 200);
                    settings.flush();
                    killAt(1);
                    settings.setIntegerForKey("DOOR_LEVEL", 2);
                    settings.flush();
                    killAt(2);
                }
                killAt(3);
                return std::string("not killed");
            },
            false);
        ASSERT_TRUE(child.killed) << child.text;
        auto store = SqliteSettingsStore::open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->read("GOLD"), c.gold);
        EXPECT_EQ(store->read("DOOR_LEVEL"), c.level);
        EXPECT_TRUE(asideFiles(folder_.path()).empty());
    }
}

// Values SQLite holds in a column of integer affinity without turning them into integers; read
// as numbers they would silently become 0, 2 or the low 32 bits.
TEST_F(SqliteSettingsStoreTest, ValueOfTheWrongTypeReadsAsTheDefaultWithOneWarningPerKey)
{
    struct Case {
        const char* sqlValue;
        const char* held;
    };
    const Case cases[] = {
        {"'many'", "a text"},          {"'12 gold'", "a text"},      {"2.5", "a real"},
        {"x'00ff'", "a blob or null"}, {"4294967301", "4294967301"}, {"-2147483649", "-2147483649"},
    };
    const std::string path = storePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sqlValue);
        {
            auto store = SqliteSettingsStore::open(path);
            ASSERT_TRUE(store);
            store->write("GOLD", 1);
            store->write("DAY", 3);
            ASSERT_TRUE(store->commit());
        }
        execSql(path, ("UPDATE user_default SET value = " + std::string(c.sqlValue) +
                       " WHERE key = 'GOLD'")
                          .c_str());
        useStore();
        UserDefault& settings = UserDefault::sharedInstance();
        Log::setRecording(true);
        Log::takeRecorded();

        EXPECT_EQ(settings.getIntegerForKey("GOLD", 500), 500);
        EXPECT_TRUE(settings.getBoolForKey("GOLD", true));
        EXPECT_EQ(settings.store().read("GOLD"), std::nullopt);
        EXPECT_EQ(settings.store().entries(),
                  (std::vector<std::pair<std::string, std::int32_t>>{{"DAY", 3}}));
        EXPECT_EQ(settings.getIntegerForKey("DAY", 0), 3);
        const auto lines = storeLines(Log::takeRecorded());
        ASSERT_EQ(lines.size(), 1u) << "one warning however often the key is read";
        EXPECT_EQ(lines[0], std::string("store: GOLD holds ") + c.held +
                                ", not a 32-bit integer; read as unset");

        settings.setIntegerForKey("GOLD", 40);
        ASSERT_TRUE(settings.flush());
        EXPECT_EQ(settings.getIntegerForKey("GOLD", 500), 40);
    }
}

}  // namespace
}  // namespace engine
