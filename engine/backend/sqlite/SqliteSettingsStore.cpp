// The settings store on SQLite. WAL journal with synchronous=NORMAL: a commit is in the WAL (in
// the OS's file cache) when it returns, so a killed process never loses it; only a power cut may
// drop the last commits, and the database stays consistent either way.
#include "engine/backend/sqlite/SqliteSettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/base/Log.h"

namespace engine {

namespace {

// WAL length (pages, one or two per commit) from which the checkpointer is woken.
constexpr int kCheckpointPages = 1000;
// Rest between two checkpoints.
constexpr std::chrono::milliseconds kCheckpointPause{50};

// The process holds the file lock for as long as the store is open, so a commit takes no file
// locks (they were a third of its cost); a second copy of the game finds the store busy.
constexpr const char* kVfs = "unix-excl";

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS user_default ("
    "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

bool fileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::string sqliteMessage(sqlite3* db, int code)
{
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

// Busy or locked: another process has the store open; anything else means it is unusable.
bool isBusy(int code)
{
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs one statement that returns at most one text row; that row (or "" for none) in `row`.
bool querySingleText(sqlite3* db, const char* sql, std::string* row, std::string* why, int* code)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        *why = sqliteMessage(db, rc);
        *code = rc;
        return false;
    }
    rc = sqlite3_step(stmt);
    row->clear();
    if (rc == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(stmt, 0)) {
            row->assign(reinterpret_cast<const char*>(text));
        }
        rc = SQLITE_DONE;
    }
    if (rc != SQLITE_DONE) {
        *why = sqliteMessage(db, rc);
        *code = rc;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// Opens the database at `path` and checks it; on failure `why` says what was wrong and `code`
// holds SQLite's result code.
sqlite3* openChecked(const std::string& path, std::string* why, int* code)
{
    sqlite3* db = nullptr;
    *code = sqlite3_open_v2(path.c_str(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, kVfs);
    if (*code != SQLITE_OK) {
        *why = sqliteMessage(db, *code);
        sqlite3_close(db);
        return nullptr;
    }
    // Small pages: a change rewrites one page into the WAL. Only a new database takes it.
    sqlite3_exec(db, "PRAGMA page_size=1024", nullptr, nullptr, nullptr);
    std::string row;
    bool ok = querySingleText(db, "PRAGMA integrity_check", &row, why, code);
    if (ok && row != "ok") {
        // The report lists every damaged page; its first lines say enough for one log line.
        for (char& c : row) {
            c = c == '\n' ? ';' : c;
        }
        *why = "integrity check: " + row.substr(0, 160);
        ok = false;
    }
    ok = ok && querySingleText(db, "PRAGMA journal_mode=WAL", &row, why, code);
    if (ok && row != "wal") {
        Log::warn("store", "%s: WAL journal unavailable, using %s", path.c_str(), row.c_str());
    }
    ok = ok && querySingleText(db, "PRAGMA synchronous=NORMAL", &row, why, code);
    // After a burst of changes the WAL shrinks back to this when it starts over.
    ok = ok && querySingleText(db, "PRAGMA journal_size_limit=262144", &row, why, code);
    if (ok) {
        *code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
        ok = *code == SQLITE_OK;
    }
    if (!ok) {
        if (why->empty()) {
            *why = sqlite3_errmsg(db);
        }
        // Closing must not fold the old WAL into a file that is about to be kept for study.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

std::string dateStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves the database and its WAL and shared-memory files to a dated name; returns that name.
std::string moveAside(const std::string& path)
{
    const std::string base = path + ".corrupt-" + dateStamp();
    std::string target = base;
    for (int n = 2; fileExists(target) || fileExists(target + "-wal"); ++n) {
        target = base + "-" + std::to_string(n);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = path + suffix;
        if (fileExists(from) && std::rename(from.c_str(), (target + suffix).c_str()) != 0) {
            return {};
        }
    }
    return target;
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const std::string& path)
{
    std::string why;
    int code = SQLITE_OK;
    sqlite3* db = openChecked(path, &why, &code);
    if (!db && isBusy(code)) {
        Log::error("store", "settings store %s is in use by another process (%s)", path.c_str(),
                   why.c_str());
        return nullptr;
    }
    if (!db) {
        const std::string aside = moveAside(path);
        if (aside.empty()) {
            Log::error("store", "settings store %s is unusable (%s) and cannot be moved aside",
                       path.c_str(), why.c_str());
            return nullptr;
        }
        Log::error("store", "settings store %s is unusable (%s); moved aside to %s, starting fresh",
                   path.c_str(), why.c_str(), aside.c_str());
        db = openChecked(path, &why, &code);
        if (!db) {
            Log::error("store", "cannot create a fresh settings store %s: %s", path.c_str(),
                       why.c_str());
            return nullptr;
        }
    }
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path, db));
    if (!store->prepareStatements()) {
        Log::error("store", "settings store %s: %s", path.c_str(), sqlite3_errmsg(db));
        return nullptr;
    }
    return store;
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::openInFolder(const std::string& folder)
{
    return open(folder + kDefaultFileName);
}

SqliteSettingsStore::SqliteSettingsStore(std::string path, sqlite3* db)
    : path_(std::move(path)), db_(db)
{
    sqlite3_wal_hook(db_, &SqliteSettingsStore::onWalCommit, this);
    checkpointer_ = std::thread([this] { runCheckpointer(); });
}

SqliteSettingsStore::~SqliteSettingsStore()
{
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWake_.notify_one();
    checkpointer_.join();
    if (inTransaction_) {
        commit();
    }
    for (sqlite3_stmt* stmt : {selectStmt_, upsertStmt_, entriesStmt_, beginStmt_, commitStmt_}) {
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db_);
}

bool SqliteSettingsStore::prepareStatements()
{
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&selectStmt_, "SELECT value FROM user_default WHERE key = ?1"},
        {&upsertStmt_,
         "INSERT INTO user_default (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&entriesStmt_, "SELECT key, value FROM user_default ORDER BY key"},
        {&beginStmt_, "BEGIN"},
        {&commitStmt_, "COMMIT"},
    };
    for (const auto& [stmt, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) !=
            SQLITE_OK) {
            return false;
        }
    }
    return true;
}

std::optional<std::int32_t> SqliteSettingsStore::read(const std::string& key)
{
    sqlite3_bind_text(selectStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<std::int32_t> value;
    const int rc = sqlite3_step(selectStmt_);
    if (rc == SQLITE_ROW) {
        value = sqlite3_column_int(selectStmt_, 0);
    } else if (rc != SQLITE_DONE) {
        Log::warn("store", "reading %s failed: %s", key.c_str(), sqlite3_errmsg(db_));
    }
    sqlite3_reset(selectStmt_);
    sqlite3_clear_bindings(selectStmt_);
    return value;
}

bool SqliteSettingsStore::beginIfNeeded()
{
    if (inTransaction_) {
        return true;
    }
    const int rc = sqlite3_step(beginStmt_);
    sqlite3_reset(beginStmt_);
    inTransaction_ = rc == SQLITE_DONE;
    return inTransaction_;
}

void SqliteSettingsStore::write(const std::string& key, std::int32_t value)
{
    if (!beginIfNeeded()) {
        Log::error("store", "cannot begin a transaction: %s", sqlite3_errmsg(db_));
        return;
    }
    sqlite3_bind_text(upsertStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsertStmt_, 2, value);
    if (sqlite3_step(upsertStmt_) != SQLITE_DONE) {
        Log::error("store", "writing %s failed: %s", key.c_str(), sqlite3_errmsg(db_));
    }
    sqlite3_reset(upsertStmt_);
    sqlite3_clear_bindings(upsertStmt_);
}

bool SqliteSettingsStore::commit()
{
    if (!inTransaction_) {
        return true;
    }
    const int rc = sqlite3_step(commitStmt_);
    sqlite3_reset(commitStmt_);
    // A failed COMMIT may leave the transaction open (busy) or rolled back (I/O error).
    inTransaction_ = sqlite3_get_autocommit(db_) == 0;
    if (rc != SQLITE_DONE) {
        Log::error("store", "commit failed: %s", sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

std::vector<std::pair<std::string, std::int32_t>> SqliteSettingsStore::entries()
{
    std::vector<std::pair<std::string, std::int32_t>> result;
    int rc;
    while ((rc = sqlite3_step(entriesStmt_)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(entriesStmt_, 0));
        result.emplace_back(key ? key : "", sqlite3_column_int(entriesStmt_, 1));
    }
    if (rc != SQLITE_DONE) {
        Log::warn("store", "listing the settings failed: %s", sqlite3_errmsg(db_));
    }
    sqlite3_reset(entriesStmt_);
    return result;
}

int SqliteSettingsStore::onWalCommit(void* self, sqlite3*, const char*, int pages)
{
    auto* store = static_cast<SqliteSettingsStore*>(self);
    // Only the first request wakes the checkpointer; the others find it already asked.
    if (pages >= kCheckpointPages && !store->checkpointWanted_.exchange(true)) {
        std::lock_guard lock(store->checkpointMutex_);
        store->checkpointWake_.notify_one();
    }
    return SQLITE_OK;
}

void SqliteSettingsStore::runCheckpointer()
{
    sqlite3* db = nullptr;
    // A connection learns that the database is in WAL mode when it first reads it.
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, kVfs) !=
            SQLITE_OK ||
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        Log::warn("store", "no checkpoint connection (%s); the WAL grows until closed",
                  sqlite3_errmsg(db));
        sqlite3_close(db);
        db = nullptr;
    }
    std::unique_lock lock(checkpointMutex_);
    while (!stopping_) {
        checkpointWake_.wait(lock, [this] { return stopping_ || checkpointWanted_.load(); });
        if (stopping_) {
            break;
        }
        checkpointWanted_ = false;
        if (db) {
            lock.unlock();
            // Passive: copies what it can without waiting for, or blocking, the writer. The WAL
            // starts over at the first write after a checkpoint that copied all of it.
            const int rc =
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
                Log::warn("store", "checkpoint failed: %s", sqlite3_errmsg(db));
            }
            lock.lock();
        }
        // A burst of changes gets one checkpoint per pause, not one per commit.
        checkpointWake_.wait_for(lock, kCheckpointPause, [this] { return stopping_; });
    }
    lock.unlock();
    sqlite3_close(db);
}

}  // namespace engine
