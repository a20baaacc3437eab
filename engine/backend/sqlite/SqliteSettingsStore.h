// The settings store on SQLite: one row per key in a WAL database of the writable folder.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/core/UserDefault.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSettingsStore : public SettingsStore {
public:
    static constexpr const char* kDefaultFileName = "UserDefault.sqlite";

    // Who syncs the commits to the disk (at the latest a second after the first one not yet
    // synced, and when asked) and copies the WAL back into the database once it has grown: a
    // thread of the store's own with its own connection, so that no commit waits for a disk
    // sync; or, where no thread may be started (the browser), the committing call itself.
    enum class Checkpoints { kOwnThread, kAfterCommit };

    // Opens (or creates) the store at `path`. Only a damaged file is moved aside under a dated
    // name, and a fresh store starts: one that SQLite finds no database in or a malformed one, that
    // fails its integrity check, or whose schema holds anything but the store's own table. A WAL
    // that belongs to another database (its first frame does not carry this save's id) is moved
    // aside alone, before SQLite could apply it, and the database opens without it. Every other
    // failure (permissions, another process holding it, no room) leaves the file as it is. Null
    // when no store could be opened; `failed`, when given, then says why (kInUse or kCannotOpen).
    static std::unique_ptr<SqliteSettingsStore> open(
        const std::string& path, SaveState* failed = nullptr,
        Checkpoints checkpoints = Checkpoints::kOwnThread);
    // The store in the writable folder (`folder` ends with '/').
    static std::unique_ptr<SqliteSettingsStore> openInFolder(
        const std::string& folder, SaveState* failed = nullptr,
        Checkpoints checkpoints = Checkpoints::kOwnThread);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    std::optional<std::int32_t> read(const std::string& key) override;
    void write(const std::string& key, std::int32_t value) override;
    bool commit() override;
    std::string failure() const override { return failure_; }
    std::vector<std::pair<std::string, std::int32_t>> entries() override;
    void sync(Durability durability) override;
    // On a connection of its own, behind a lock, so that it never joins the main thread's open
    // writes.
    std::optional<std::int32_t> addDurably(const std::string& key, std::int32_t delta) override;

    const std::string& path() const { return path_; }

    // The random id written into the database header (user_version) when the store is created,
    // and into the WAL with every commit: a WAL whose first frame carries another id is
    // another save's.
    std::int32_t saveId() const { return saveId_; }

private:
    SqliteSettingsStore(std::string path, sqlite3* db, std::int32_t saveId,
                        Checkpoints checkpoints);

    bool prepareStatements();
    bool beginIfNeeded();
    // The value in the statement's column when it is a 32-bit integer; anything else is warned
    // about once per key and reads as nothing, so that the caller's default applies.
    std::optional<std::int32_t> integerValue(sqlite3_stmt* stmt, int column,
                                             const std::string& key);
    // Called by SQLite after each commit with the WAL's length in pages.
    static int onWalCommit(void* self, sqlite3* db, const char* name, int pages);
    // After each commit that wrote: the sync is due a second after the first unsynced one.
    void noteCommit();
    // Flushes the WAL file to the disk (every commit in it is then safe from a power cut).
    bool syncWal();
    void runSyncThread();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectStmt_ = nullptr;
    sqlite3_stmt* upsertStmt_ = nullptr;
    sqlite3_stmt* entriesStmt_ = nullptr;
    sqlite3_stmt* beginStmt_ = nullptr;
    sqlite3_stmt* commitStmt_ = nullptr;
    sqlite3_stmt* rollbackStmt_ = nullptr;
    sqlite3_stmt* saveIdStmt_ = nullptr;  // stamps the save id into page 1, in every transaction
    std::int32_t saveId_ = 0;
    Checkpoints checkpoints_;
    bool inTransaction_ = false;
    // The first write of the open transaction that failed; the commit then rolls it all back.
    std::string writeFailure_;
    std::string failure_;                 // why the last commit failed
    std::set<std::string> reportedKeys_;  // keys whose value was not an integer

    // The connection of addDurably, opened at its first call.
    std::mutex sideMutex_;
    sqlite3* sideDb_ = nullptr;
    sqlite3_stmt* sideAddStmt_ = nullptr;

    // Syncs and checkpoints (which copy the WAL back into the database and sync both files);
    // with kOwnThread they run on this thread and its own connection.
    std::thread syncThread_;
    std::mutex syncMutex_;
    std::condition_variable syncWake_;
    std::atomic<bool> checkpointWanted_{false};
    std::atomic<bool> unsynced_{false};  // a commit is not yet synced
    std::chrono::steady_clock::time_point syncDue_;
    std::atomic<std::chrono::steady_clock::rep> lastCommit_{0};  // the last commit's time
    bool stopping_ = false;
};

}  // namespace engine
