// The settings store on SQLite: one row per key in a WAL database of the writable folder.
#pragma once

#include <atomic>
#include <condition_variable>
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

    // Who copies the WAL back into the database once it has grown: a thread of the store's own
    // with its own connection, so that no commit waits for a disk sync; or, where no thread may
    // be started (the browser), the committing connection itself, right after the commit that
    // passed the mark. The same passive checkpoint either way.
    enum class Checkpoints { kOwnThread, kAfterCommit };

    // Opens (or creates) the store at `path`. Only a damaged file is moved aside under a dated
    // name, and a fresh store starts: one that SQLite finds no database in or a malformed one, that
    // fails its integrity check, or whose tables are not a settings store's. Every other failure
    // (permissions, another process holding it, no room) leaves the file as it is. Null when no
    // store could be opened; `failed`, when given, then says why (kInUse or kCannotOpen).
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

    const std::string& path() const { return path_; }

private:
    SqliteSettingsStore(std::string path, sqlite3* db, Checkpoints checkpoints);

    bool prepareStatements();
    bool beginIfNeeded();
    // The value in the statement's column when it is a 32-bit integer; anything else is warned
    // about once per key and reads as nothing, so that the caller's default applies.
    std::optional<std::int32_t> integerValue(sqlite3_stmt* stmt, int column,
                                             const std::string& key);
    // Called by SQLite after each commit with the WAL's length in pages.
    static int onWalCommit(void* self, sqlite3* db, const char* name, int pages);
    void runCheckpointer();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectStmt_ = nullptr;
    sqlite3_stmt* upsertStmt_ = nullptr;
    sqlite3_stmt* entriesStmt_ = nullptr;
    sqlite3_stmt* beginStmt_ = nullptr;
    sqlite3_stmt* commitStmt_ = nullptr;
    sqlite3_stmt* rollbackStmt_ = nullptr;
    bool inTransaction_ = false;
    // The first write of the open transaction that failed; the commit then rolls it all back.
    std::string writeFailure_;
    std::string failure_;                 // why the last commit failed
    std::set<std::string> reportedKeys_;  // keys whose value was not an integer

    // Checkpoints copy the WAL back into the database and sync both files; with kOwnThread they
    // run on this thread and its own connection.
    std::thread checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    std::atomic<bool> checkpointWanted_{false};
    bool stopping_ = false;
};

}  // namespace engine
