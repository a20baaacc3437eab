// The settings store on SQLite. WAL journal with synchronous=NORMAL: a commit is in the WAL (in
// the OS's file cache) when it returns, so a killed process never loses it; only a power cut may
// drop the last commits, and the database stays consistent either way.
#include "engine/backend/sqlite/SqliteSettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {

// WAL length (pages, one or two per commit) from which the checkpointer is woken.
constexpr int kCheckpointPages = 1000;
// How long a write waits for the checkpointer's locks before it fails.
constexpr int kBusyWaitMs = 250;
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

// What an attempt to open the store found.
enum class Verdict { kOpened, kInUse, kDamaged, kCannotOpen };

// Only SQLite's own word that the bytes are no database, or a broken one, is damage; busy or
// locked means another process has the store open; anything else (permissions, I/O, no room)
// says nothing about the file, which is therefore kept.
Verdict verdictOf(int code)
{
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Verdict::kInUse;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Verdict::kDamaged;
        default:
            return Verdict::kCannotOpen;
    }
}

struct Opening {
    sqlite3* db = nullptr;
    Verdict verdict = Verdict::kOpened;
    std::string why;

    bool failed() const { return verdict != Verdict::kOpened; }
    void fail(Verdict v, std::string reason)
    {
        verdict = v;
        why = std::move(reason);
    }
};

// Runs one statement that returns at most one text row; that row (or "" for none) in `row`.
// A failure is recorded in `opening`.
bool querySingleText(Opening& opening, const char* sql, std::string* row)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(opening.db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        opening.fail(verdictOf(rc), sqliteMessage(opening.db, rc));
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
        opening.fail(verdictOf(rc), sqliteMessage(opening.db, rc));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// A settings store holds no table yet, or ours: exactly the columns key (the primary key, which
// the upsert's conflict target needs) and value. Anything else is another program's database.
bool checkSchema(Opening& opening)
{
    std::string row;
    if (!querySingleText(opening, "SELECT count(*) FROM sqlite_schema", &row)) {
        return false;
    }
    if (row == "0") {
        return true;
    }
    if (!querySingleText(opening,
                         "SELECT type FROM sqlite_schema WHERE type IN ('table', 'view') "
                         "AND name = 'user_default' COLLATE NOCASE",
                         &row)) {
        return false;
    }
    if (row != "table") {
        opening.fail(Verdict::kDamaged, row.empty()
                                            ? "not a settings store: no user_default table"
                                            : "not a settings store: user_default is a " + row);
        return false;
    }
    if (!querySingleText(opening,
                         "SELECT group_concat(column, ' ') FROM (SELECT lower(name) || ':' || pk "
                         "AS column FROM pragma_table_info('user_default') ORDER BY cid)",
                         &row)) {
        return false;
    }
    if (row != "key:1 value:0") {
        // Each column as name:position in the primary key.
        opening.fail(Verdict::kDamaged,
                     "not a settings store: user_default has the columns " + row);
        return false;
    }
    return true;
}

// Opens the database at `path` and checks it; on failure the verdict says what kind of failure
// it was and `why` what SQLite said.
Opening openChecked(const std::string& path)
{
    Opening opening;
    const int rc =
        sqlite3_open_v2(path.c_str(), &opening.db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, kVfs);
    if (rc != SQLITE_OK) {
        opening.fail(verdictOf(rc), sqliteMessage(opening.db, rc));
        sqlite3_close(opening.db);
        opening.db = nullptr;
        return opening;
    }
    // The store's own checkpointer holds the WAL's locks for a moment at a time; a write that
    // meets them waits instead of failing.
    sqlite3_busy_timeout(opening.db, kBusyWaitMs);
    // Small pages: a change rewrites one page into the WAL. Only a new database takes it.
    sqlite3_exec(opening.db, "PRAGMA page_size=1024", nullptr, nullptr, nullptr);
    std::string row;
    // Until the file is known to be a sound settings store nothing may change it: a file that is
    // moved aside must be the very file that was found.
    bool ok = querySingleText(opening, "PRAGMA query_only=1", &row) &&
              querySingleText(opening, "PRAGMA integrity_check", &row);
    if (ok && row != "ok") {
        // The report lists every damaged page; its first lines say enough for one log line.
        for (char& c : row) {
            c = c == '\n' ? ';' : c;
        }
        opening.fail(Verdict::kDamaged, "integrity check: " + row.substr(0, 160));
        ok = false;
    }
    ok = ok && checkSchema(opening) && querySingleText(opening, "PRAGMA query_only=0", &row) &&
         querySingleText(opening, "PRAGMA journal_mode=WAL", &row);
    if (ok && row != "wal") {
        Log::warn("store", "%s: WAL journal unavailable, using %s", path.c_str(), row.c_str());
    }
    ok = ok && querySingleText(opening, "PRAGMA synchronous=NORMAL", &row);
    // After a burst of changes the WAL shrinks back to this when it starts over.
    ok = ok && querySingleText(opening, "PRAGMA journal_size_limit=262144", &row);
    if (ok) {
        const int created = sqlite3_exec(opening.db, kSchema, nullptr, nullptr, nullptr);
        if (created != SQLITE_OK) {
            opening.fail(verdictOf(created), sqlite3_errmsg(opening.db));
        }
    }
    if (opening.failed()) {
        // Closing must not fold the old WAL into a file that is about to be kept for study.
        sqlite3_db_config(opening.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(opening.db);
        opening.db = nullptr;
    }
    return opening;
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

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const std::string& path,
                                                               SaveState* failed,
                                                               Checkpoints checkpoints)
{
    const auto fail = [failed](SaveState state) {
        if (failed) {
            *failed = state;
        }
        return nullptr;
    };
    Opening opening = openChecked(path);
    if (opening.verdict == Verdict::kDamaged) {
        const std::string aside = moveAside(path);
        if (aside.empty()) {
            Log::error("store", "settings store %s is damaged (%s) and cannot be moved aside",
                       path.c_str(), opening.why.c_str());
            return fail(SaveState::kCannotOpen);
        }
        Log::error("store", "settings store %s is damaged (%s); moved aside to %s, starting fresh",
                   path.c_str(), opening.why.c_str(), aside.c_str());
        opening = openChecked(path);
    }
    switch (opening.verdict) {
        case Verdict::kOpened:
            break;
        case Verdict::kInUse:
            Log::error("store", "settings store %s is in use by another process (%s)", path.c_str(),
                       opening.why.c_str());
            return fail(SaveState::kInUse);
        case Verdict::kDamaged:
        case Verdict::kCannotOpen:
            Log::error("store", "settings store %s cannot be %s (%s); it is left as it is",
                       path.c_str(), fileExists(path) ? "opened" : "created", opening.why.c_str());
            return fail(SaveState::kCannotOpen);
    }
    std::unique_ptr<SqliteSettingsStore> store(
        new SqliteSettingsStore(path, opening.db, checkpoints));
    if (!store->prepareStatements()) {
        Log::error("store", "settings store %s: %s", path.c_str(), sqlite3_errmsg(opening.db));
        return fail(SaveState::kCannotOpen);
    }
    return store;
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::openInFolder(const std::string& folder,
                                                                       SaveState* failed,
                                                                       Checkpoints checkpoints)
{
    return open(folder + kDefaultFileName, failed, checkpoints);
}

SqliteSettingsStore::SqliteSettingsStore(std::string path, sqlite3* db, Checkpoints checkpoints)
    : path_(std::move(path)), db_(db)
{
    if (checkpoints == Checkpoints::kAfterCommit) {
        // SQLite's own hook: a passive checkpoint on this connection once the WAL has that many
        // pages, run by the commit that reached them.
        sqlite3_wal_autocheckpoint(db_, kCheckpointPages);
        return;
    }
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
    if (checkpointer_.joinable()) {
        checkpointer_.join();
    }
    if (inTransaction_ || !writeFailure_.empty()) {
        commit();
    }
    for (sqlite3_stmt* stmt :
         {selectStmt_, upsertStmt_, entriesStmt_, beginStmt_, commitStmt_, rollbackStmt_}) {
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
        {&rollbackStmt_, "ROLLBACK"},
    };
    for (const auto& [stmt, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) !=
            SQLITE_OK) {
            return false;
        }
    }
    return true;
}

std::optional<std::int32_t> SqliteSettingsStore::integerValue(sqlite3_stmt* stmt, int column,
                                                              const std::string& key)
{
    // The type first: reading the value as a number would convert it, and then report that.
    const int type = sqlite3_column_type(stmt, column);
    std::string held;
    if (type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, column);
        if (value >= INT32_MIN && value <= INT32_MAX) {
            return static_cast<std::int32_t>(value);
        }
        held = std::to_string(value);
    } else {
        held = type == SQLITE_TEXT ? "a text" : type == SQLITE_FLOAT ? "a real" : "a blob or null";
    }
    if (reportedKeys_.insert(key).second) {
        Log::warn("store", "%s holds %s, not a 32-bit integer; read as unset", key.c_str(),
                  held.c_str());
    }
    return std::nullopt;
}

std::optional<std::int32_t> SqliteSettingsStore::read(const std::string& key)
{
    sqlite3_bind_text(selectStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<std::int32_t> value;
    const int rc = sqlite3_step(selectStmt_);
    if (rc == SQLITE_ROW) {
        value = integerValue(selectStmt_, 0, key);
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
    // Once a write of the transaction is lost the commit drops all of them; and without a
    // transaction a write would commit on its own, apart from the writes it belongs with.
    if (!writeFailure_.empty()) {
        return;
    }
    if (!beginIfNeeded()) {
        writeFailure_ = std::string("cannot begin a transaction: ") + sqlite3_errmsg(db_);
        return;
    }
    sqlite3_bind_text(upsertStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsertStmt_, 2, value);
    if (sqlite3_step(upsertStmt_) != SQLITE_DONE) {
        writeFailure_ = "writing " + key + ": " + sqlite3_errmsg(db_);
    }
    sqlite3_reset(upsertStmt_);
    sqlite3_clear_bindings(upsertStmt_);
}

bool SqliteSettingsStore::commit()
{
    failure_ = std::exchange(writeFailure_, {});
    if (failure_.empty() && inTransaction_) {
        const int rc = sqlite3_step(commitStmt_);
        sqlite3_reset(commitStmt_);
        if (rc != SQLITE_DONE) {
            failure_ = std::string("commit: ") + sqlite3_errmsg(db_);
        }
    }
    // A failed COMMIT may leave the transaction open (busy) or rolled back (I/O error); either
    // way none of its writes may persist apart from the others.
    if (!failure_.empty() && sqlite3_get_autocommit(db_) == 0) {
        sqlite3_step(rollbackStmt_);
        sqlite3_reset(rollbackStmt_);
    }
    inTransaction_ = sqlite3_get_autocommit(db_) == 0;
    return failure_.empty();
}

std::vector<std::pair<std::string, std::int32_t>> SqliteSettingsStore::entries()
{
    std::vector<std::pair<std::string, std::int32_t>> result;
    int rc;
    while ((rc = sqlite3_step(entriesStmt_)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(entriesStmt_, 0));
        std::string key = text ? text : "";
        if (const auto value = integerValue(entriesStmt_, 1, key)) {
            result.emplace_back(std::move(key), *value);
        }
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
