// The settings store on SQLite: one row per key in a WAL database of the writable folder.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/UserDefault.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSettingsStore : public SettingsStore {
public:
    static constexpr const char* kDefaultFileName = "UserDefault.sqlite";

    // Opens (or creates) the store at `path`. A file that cannot be opened or fails its
    // integrity check is moved aside under a dated name and a fresh store starts; null only
    // when not even a fresh store can be created there.
    static std::unique_ptr<SqliteSettingsStore> open(const std::string& path);
    // The store in the writable folder (`folder` ends with '/').
    static std::unique_ptr<SqliteSettingsStore> openInFolder(const std::string& folder);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    std::optional<std::int32_t> read(const std::string& key) override;
    void write(const std::string& key, std::int32_t value) override;
    bool commit() override;
    std::vector<std::pair<std::string, std::int32_t>> entries() override;

    const std::string& path() const { return path_; }

private:
    SqliteSettingsStore(std::string path, sqlite3* db);

    bool prepareStatements();
    bool beginIfNeeded();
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
    bool inTransaction_ = false;

    // Checkpoints copy the WAL back into the database and sync both files; they run on their
    // own thread and connection so that no commit on the main thread waits for a disk sync.
    std::thread checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    std::atomic<bool> checkpointWanted_{false};
    bool stopping_ = false;
};

}  // namespace engine
