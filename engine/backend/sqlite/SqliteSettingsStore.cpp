// The settings store on SQLite. WAL journal: a commit is in the WAL (in the OS's file cache) when
// it returns, so a killed process never loses it. The disk syncs come after: the store's own
// thread flushes the WAL to the disk at the latest a second after the first commit it does not
// hold yet (and at once when asked: the game going to the background, a purchase), so a power cut
// takes back at most the last second or two; the database stays consistent either way. With the
// thread the main connection runs synchronous=OFF, so that not even the WAL's header sync when it
// starts over (NORMAL's one sync) holds a commit: what makes that safe is that the checkpoints,
// on the thread's connection, sync the WAL before they copy it and the database before the WAL
// can start over.
#include "engine/backend/sqlite/SqliteSettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

#include "engine/base/LocalTime.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// WAL length (pages, one or two per commit) from which the checkpointer is woken.
constexpr int kCheckpointPages = 1000;
// How long a write waits for the checkpointer's locks before it fails.
constexpr int kBusyWaitMs = 250;
// Rest between two checkpoints.
constexpr std::chrono::milliseconds kCheckpointPause{50};
// From the first commit not yet on the disk to the sync that puts it there. With the sync's own
// time this keeps every commit older than two seconds safe from a power cut.
constexpr std::chrono::milliseconds kSyncDelay{1000};
// A sync waits for a pause in the commits this long (a frame's commits come together), so that
// no commit meets it: on ext4 a write that grows the file, or a truncation, waits for the
// journal commit a sync starts. At most kMostPostponed later it syncs all the same.
constexpr std::chrono::milliseconds kQuiet{3};
constexpr std::chrono::milliseconds kMostPostponed{400};
// How long addDurably waits for the main thread's open writes (a frame step's at most).
constexpr int kSideBusyWaitMs = 5000;

// The process holds the file lock for as long as the store is open, so a commit takes no file
// locks (they were a third of its cost); a second copy of the game finds the store busy.
constexpr const char* kVfs = "unix-excl";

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
    bool empty = false;  // no schema yet: a new store
    std::int32_t saveId = 0;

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

// The schema the store creates, as SQLite keeps its text.
constexpr const char* kSchemaText =
    "CREATE TABLE user_default ("
    "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";

// A settings store holds no schema yet, or exactly the store's own table: anything else (another
// program's tables, a view, a trigger or index that would run or be kept on every commit, our
// table with other columns or constraints) is not a save the store can trust. Sets `empty`.
bool checkSchema(Opening& opening)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(opening.db, "SELECT type, name, sql FROM sqlite_schema", -1, &stmt,
                                nullptr);
    std::string foreign;
    opening.empty = true;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(stmt)) != SQLITE_ROW) {
            break;
        }
        const auto text = [stmt](int column) {
            const unsigned char* t = sqlite3_column_text(stmt, column);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        const bool ours = text(0) == "table" && text(1) == "user_default" && text(2) == kSchemaText;
        opening.empty = false;
        if (!ours && foreign.empty()) {
            foreign = text(0) + " " + text(1);
        }
    }
    if (rc != SQLITE_DONE) {
        opening.fail(verdictOf(rc), sqliteMessage(opening.db, rc));
        sqlite3_finalize(stmt);
        return false;
    }
    sqlite3_finalize(stmt);
    if (!foreign.empty()) {
        opening.fail(Verdict::kDamaged, "not a settings store: the schema holds " +
                                            (foreign == "table user_default"
                                                 ? std::string("another user_default table")
                                                 : foreign));
        return false;
    }
    return true;
}

// A random save id: positive, so that 0 keeps meaning "none yet".
std::int32_t newSaveId()
{
    std::uint32_t bits = 0;
    while ((bits & 0x7FFFFFFFu) == 0) {
        sqlite3_randomness(sizeof bits, &bits);
    }
    return static_cast<std::int32_t>(bits & 0x7FFFFFFFu);
}

// Opens the database at `path` and checks it; on failure the verdict says what kind of failure
// it was and `why` what SQLite said. `synchronous` is the main connection's sync level.
Opening openChecked(const std::string& path, const char* synchronous)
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
    // A save is data: nothing its schema names (a function in a default or a check) may run with
    // the store's rights.
    sqlite3_db_config(opening.db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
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
         querySingleText(opening, "PRAGMA user_version", &row);
    if (ok) {
        opening.saveId = static_cast<std::int32_t>(std::strtol(row.c_str(), nullptr, 10));
    }
    if (ok && opening.saveId <= 0) {
        // A new store gets its id before it turns to WAL, so that the database file holds it
        // from the start; a store from before ids gets one in its next commit.
        opening.saveId = newSaveId();
        const std::string stamp = "PRAGMA user_version=" + std::to_string(opening.saveId);
        const int stamped = sqlite3_exec(opening.db, stamp.c_str(), nullptr, nullptr, nullptr);
        if (stamped != SQLITE_OK) {
            opening.fail(verdictOf(stamped), sqlite3_errmsg(opening.db));
            ok = false;
        }
    }
    ok = ok && querySingleText(opening, "PRAGMA journal_mode=WAL", &row);
    if (ok && row != "wal") {
        Log::warn("store", "%s: WAL journal unavailable, using %s", path.c_str(), row.c_str());
    }
    ok = ok &&
         querySingleText(opening, (std::string("PRAGMA synchronous=") + synchronous).c_str(), &row);
    // After a burst of changes the WAL shrinks back to this when it starts over.
    ok = ok && querySingleText(opening, "PRAGMA journal_size_limit=262144", &row);
    if (ok && opening.empty) {
        const int created = sqlite3_exec(opening.db, kSchemaText, nullptr, nullptr, nullptr);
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

// Moves the database and its WAL and shared-memory files to a dated name; returns that name.
// Only the WAL and shared-memory files when `walOnly`.
std::string moveAside(const std::string& path, bool walOnly = false)
{
    const std::string base = path + ".corrupt-" + LocalTime::now("%Y%m%d-%H%M%S");
    std::string target = base;
    for (int n = 2; fileExists(target) || fileExists(target + "-wal"); ++n) {
        target = base + "-" + std::to_string(n);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = path + suffix;
        if (walOnly && *suffix == '\0') {
            continue;
        }
        if (fileExists(from) && std::rename(from.c_str(), (target + suffix).c_str()) != 0) {
            return {};
        }
    }
    return target;
}

std::string readPrefix(const std::string& path, std::size_t bytes)
{
    std::ifstream in(path, std::ios::binary);
    std::string data(bytes, '\0');
    in.read(data.data(), static_cast<std::streamsize>(bytes));
    data.resize(static_cast<std::size_t>(in.gcount()));
    return data;
}

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The WAL's running checksum over `length` bytes (a multiple of 8) from `at`, as SQLite's file
// format defines it: 32-bit words in the byte order the WAL's magic names.
void walChecksum(const std::string& bytes, std::size_t at, std::size_t length, bool bigEndianWords,
                 std::array<std::uint32_t, 2>& sum)
{
    const auto word = [&](std::size_t i) {
        const std::uint32_t big = bigEndian32(bytes, i);
        return bigEndianWords ? big : __builtin_bswap32(big);
    };
    for (std::size_t i = at; i < at + length; i += 8) {
        sum[0] += word(i) + sum[1];
        sum[1] += word(i + 4) + sum[0];
    }
}

// Whose the WAL beside the database is, read before SQLite can apply it: every commit of the store
// stamps page 1 (which carries the save id) first into the WAL, so a WAL's first frame holds the
// id of the save it belongs to. A header or first frame whose checksums fail is one SQLite would
// ignore too, and proves nothing; so does a database whose header cannot be read (a power cut may
// have torn it, and its WAL mends it) or that has no id yet (made before ids). Empty when the WAL
// may be applied; else why it may not.
std::string foreignWal(const std::string& path)
{
    constexpr std::size_t kWalHeader = 32;
    constexpr std::size_t kFrameHeader = 24;
    const std::string wal = readPrefix(path + "-wal", kWalHeader + kFrameHeader + 65536);
    if (wal.size() < kWalHeader + kFrameHeader) {
        return {};
    }
    const std::uint32_t magic = bigEndian32(wal, 0);
    const std::uint32_t pageSize = bigEndian32(wal, 8);
    if ((magic & 0xFFFFFFFEu) != 0x377F0682u || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0 || wal.size() < kWalHeader + kFrameHeader + pageSize) {
        return {};
    }
    const bool bigEndianWords = (magic & 1) != 0;
    std::array<std::uint32_t, 2> sum{0, 0};
    walChecksum(wal, 0, 24, bigEndianWords, sum);
    if (sum[0] != bigEndian32(wal, 24) || sum[1] != bigEndian32(wal, 28)) {
        return {};
    }
    const std::size_t frame = kWalHeader;
    if (bigEndian32(wal, frame + 8) != bigEndian32(wal, 16) ||
        bigEndian32(wal, frame + 12) != bigEndian32(wal, 20)) {
        return {};
    }
    walChecksum(wal, frame, 8, bigEndianWords, sum);
    walChecksum(wal, frame + kFrameHeader, pageSize, bigEndianWords, sum);
    if (sum[0] != bigEndian32(wal, frame + 16) || sum[1] != bigEndian32(wal, frame + 20)) {
        return {};
    }
    const std::string database = readPrefix(path, 100);
    if (database.empty()) {
        return "a WAL with no database";
    }
    if (database.size() < 100 ||
        database.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0 ||
        bigEndian32(database, 60) == 0) {
        return {};
    }
    const std::uint32_t saveId = bigEndian32(database, 60);
    const std::uint32_t firstPage = bigEndian32(wal, frame);
    if (firstPage != 1) {
        return "the WAL starts with page " + std::to_string(firstPage) + ", not the save's id";
    }
    const std::uint32_t walId = bigEndian32(wal, frame + kFrameHeader + 60);
    if (walId != saveId) {
        return "the WAL is of save " + std::to_string(walId) + ", the database of save " +
               std::to_string(saveId);
    }
    return {};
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
    // Without a thread of its own the store syncs in the committing call: SQLite's FULL.
    const char* synchronous = checkpoints == Checkpoints::kOwnThread ? "OFF" : "FULL";
    if (const std::string why = foreignWal(path); !why.empty()) {
        const std::string aside = moveAside(path, true);
        if (aside.empty()) {
            Log::error("store",
                       "settings store %s has a WAL from another save (%s) that cannot "
                       "be moved aside",
                       path.c_str(), why.c_str());
            return fail(SaveState::kCannotOpen);
        }
        Log::error("store",
                   "settings store %s has a WAL from another save (%s); moved aside to "
                   "%s-wal, the database opens without it",
                   path.c_str(), why.c_str(), aside.c_str());
    }
    Opening opening = openChecked(path, synchronous);
    if (opening.verdict == Verdict::kDamaged) {
        const std::string aside = moveAside(path);
        if (aside.empty()) {
            Log::error("store", "settings store %s is damaged (%s) and cannot be moved aside",
                       path.c_str(), opening.why.c_str());
            return fail(SaveState::kCannotOpen);
        }
        Log::error("store", "settings store %s is damaged (%s); moved aside to %s, starting fresh",
                   path.c_str(), opening.why.c_str(), aside.c_str());
        opening = openChecked(path, synchronous);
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
        new SqliteSettingsStore(path, opening.db, opening.saveId, checkpoints));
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

SqliteSettingsStore::SqliteSettingsStore(std::string path, sqlite3* db, std::int32_t saveId,
                                         Checkpoints checkpoints)
    : path_(std::move(path)), db_(db), saveId_(saveId), checkpoints_(checkpoints)
{
    if (checkpoints == Checkpoints::kAfterCommit) {
        // SQLite's own hook: a passive checkpoint on this connection once the WAL has that many
        // pages, run by the commit that reached them.
        sqlite3_wal_autocheckpoint(db_, kCheckpointPages);
        return;
    }
    sqlite3_wal_hook(db_, &SqliteSettingsStore::onWalCommit, this);
    syncThread_ = std::thread([this] { runSyncThread(); });
}

SqliteSettingsStore::~SqliteSettingsStore()
{
    {
        std::lock_guard lock(syncMutex_);
        stopping_ = true;
    }
    syncWake_.notify_one();
    if (syncThread_.joinable()) {
        syncThread_.join();
    }
    if (inTransaction_ || !writeFailure_.empty()) {
        commit();
    }
    for (sqlite3_stmt* stmt : {selectStmt_, upsertStmt_, entriesStmt_, beginStmt_, commitStmt_,
                               rollbackStmt_, saveIdStmt_, sideAddStmt_}) {
        sqlite3_finalize(stmt);
    }
    sqlite3_close(sideDb_);
    // The checkpoint of the last connection to close copies the WAL into the database and then
    // deletes it: the database must be on the disk before the WAL is gone.
    sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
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
    const std::string stamp = "PRAGMA user_version=" + std::to_string(saveId_);
    if (sqlite3_prepare_v3(db_, stamp.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &saveIdStmt_,
                           nullptr) != SQLITE_OK) {
        return false;
    }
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
    int rc = sqlite3_step(beginStmt_);
    sqlite3_reset(beginStmt_);
    inTransaction_ = rc == SQLITE_DONE;
    if (inTransaction_) {
        // Page 1 first into the WAL, with the save id (see foreignWal).
        rc = sqlite3_step(saveIdStmt_);
        sqlite3_reset(saveIdStmt_);
    }
    return inTransaction_ && rc == SQLITE_DONE;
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
        } else {
            noteCommit();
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

void SqliteSettingsStore::noteCommit()
{
    if (checkpoints_ == Checkpoints::kAfterCommit) {
        return;  // synced by the commit itself
    }
    lastCommit_ = std::chrono::steady_clock::now().time_since_epoch().count();
    // Only the first commit after a sync wakes the thread; it then waits out the delay.
    if (!unsynced_.exchange(true)) {
        {
            std::lock_guard lock(syncMutex_);
            syncDue_ = std::chrono::steady_clock::now() + kSyncDelay;
        }
        syncWake_.notify_one();
    }
}

void SqliteSettingsStore::sync(Durability durability)
{
    if (checkpoints_ == Checkpoints::kAfterCommit) {
        return;  // every commit was synced as it was made
    }
    if (durability == Durability::kNow) {
        syncWal();
        return;
    }
    unsynced_ = true;
    {
        std::lock_guard lock(syncMutex_);
        syncDue_ = std::chrono::steady_clock::now();
    }
    syncWake_.notify_one();
}

bool SqliteSettingsStore::syncWal()
{
    // What the sync will hold from here on; a commit meanwhile asks for the next one.
    unsynced_ = false;
    // Any descriptor of the file flushes all of its data; SQLite takes no locks on the WAL file,
    // so this one may be opened and closed beside SQLite's own.
    const int fd = ::open((path_ + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT;  // no WAL: every commit is in the database, synced
    }
    const bool synced = ::fdatasync(fd) == 0;
    if (!synced) {
        Log::warn("store", "syncing %s-wal failed: %s", path_.c_str(), std::strerror(errno));
    }
    ::close(fd);
    return synced;
}

std::optional<std::int32_t> SqliteSettingsStore::addDurably(const std::string& key,
                                                            std::int32_t delta)
{
    std::lock_guard lock(sideMutex_);
    if (sideDb_ == nullptr) {
        if (sqlite3_open_v2(path_.c_str(), &sideDb_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            kVfs) != SQLITE_OK ||
            sqlite3_db_config(sideDb_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr) != SQLITE_OK ||
            sqlite3_busy_timeout(sideDb_, kSideBusyWaitMs) != SQLITE_OK ||
            sqlite3_exec(sideDb_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) !=
                SQLITE_OK ||
            sqlite3_prepare_v3(
                sideDb_,
                "INSERT INTO user_default (key, value) VALUES (?1, max(min(?2, 2147483647), "
                "-2147483648)) ON CONFLICT (key) DO UPDATE SET value = "
                "max(min(value + excluded.value, 2147483647), -2147483648) RETURNING value",
                -1, SQLITE_PREPARE_PERSISTENT, &sideAddStmt_, nullptr) != SQLITE_OK) {
            Log::error("store", "no connection for %s (%s); it is not saved", key.c_str(),
                       sqlite3_errmsg(sideDb_));
            sqlite3_finalize(sideAddStmt_);
            sideAddStmt_ = nullptr;
            sqlite3_close(sideDb_);
            sideDb_ = nullptr;
            return std::nullopt;
        }
    }
    std::optional<std::int32_t> value;
    int rc = sqlite3_exec(sideDb_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // Page 1 first, as in every commit of the store.
        const std::string stamp = "PRAGMA user_version=" + std::to_string(saveId_);
        rc = sqlite3_exec(sideDb_, stamp.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(sideAddStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(sideAddStmt_, 2, delta);
        if (sqlite3_step(sideAddStmt_) == SQLITE_ROW) {
            value = static_cast<std::int32_t>(sqlite3_column_int64(sideAddStmt_, 0));
        }
        rc = sqlite3_reset(sideAddStmt_);
        sqlite3_clear_bindings(sideAddStmt_);
    }
    if (value && rc == SQLITE_OK) {
        rc = sqlite3_exec(sideDb_, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (!value || rc != SQLITE_OK) {
        Log::error("store", "adding %d to %s failed: %s", delta, key.c_str(),
                   sqlite3_errmsg(sideDb_));
        sqlite3_exec(sideDb_, "ROLLBACK", nullptr, nullptr, nullptr);
        return std::nullopt;
    }
    // The commit itself did not wait for the disk (synchronous=OFF), so the main thread's
    // writes are not held while this one syncs; with kAfterCommit the commit synced already.
    if (checkpoints_ == Checkpoints::kOwnThread && !syncWal()) {
        return std::nullopt;
    }
    return value;
}

int SqliteSettingsStore::onWalCommit(void* self, sqlite3*, const char*, int pages)
{
    auto* store = static_cast<SqliteSettingsStore*>(self);
    // Only the first request wakes the thread; the others find it already asked.
    if (pages >= kCheckpointPages && !store->checkpointWanted_.exchange(true)) {
        std::lock_guard lock(store->syncMutex_);
        store->syncWake_.notify_one();
    }
    return SQLITE_OK;
}

void SqliteSettingsStore::runSyncThread()
{
    sqlite3* db = nullptr;
    // A connection learns that the database is in WAL mode when it first reads it; that read
    // may meet the main connection's lock on a loaded machine, and this thread may wait for it
    // (the passive checkpoints below never wait).
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, kVfs) !=
            SQLITE_OK ||
        sqlite3_busy_timeout(db, kSideBusyWaitMs) != SQLITE_OK ||
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        Log::warn("store", "no checkpoint connection (%s); the WAL grows until closed",
                  sqlite3_errmsg(db));
        sqlite3_close(db);
        db = nullptr;
    }
    using Clock = std::chrono::steady_clock;
    // The moment the commits have paused for kQuiet, or `latest`, whichever comes first.
    const auto quietFrom = [this](Clock::time_point latest) {
        return std::min(Clock::time_point(Clock::duration(lastCommit_.load())) + kQuiet, latest);
    };
    std::unique_lock lock(syncMutex_);
    while (!stopping_) {
        if (checkpointWanted_ && db && Clock::now() < quietFrom(Clock::time_point::max())) {
            syncWake_.wait_until(lock, quietFrom(Clock::time_point::max()));
            continue;
        }
        if (checkpointWanted_.exchange(false) && db) {
            lock.unlock();
            // Passive: copies what it can without waiting for, or blocking, the writer. The WAL
            // starts over at the first write after a checkpoint that copied all of it.
            const int rc =
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
                Log::warn("store", "checkpoint failed: %s", sqlite3_errmsg(db));
            }
            lock.lock();
            // A burst of changes gets one checkpoint per pause, not one per commit.
            syncWake_.wait_for(lock, kCheckpointPause, [this] { return stopping_; });
            continue;
        }
        if (!unsynced_) {
            syncWake_.wait(lock);
        } else if (Clock::now() < syncDue_) {
            // Woken early when the sync is asked for sooner (syncDue_ moved) or a checkpoint.
            syncWake_.wait_until(lock, syncDue_);
        } else if (Clock::now() < quietFrom(syncDue_ + kMostPostponed)) {
            syncWake_.wait_until(lock, quietFrom(syncDue_ + kMostPostponed));
        } else {
            lock.unlock();
            syncWal();
            lock.lock();
        }
    }
    lock.unlock();
    sqlite3_close(db);
}

}  // namespace engine
