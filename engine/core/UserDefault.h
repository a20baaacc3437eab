// The key-value settings store: 32-bit integers and booleans with defaults, written through.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Whether the player's changes are being kept, and if not, why: what a host tells the player.
enum class SaveState {
    kSaving,       // the store keeps every change
    kInUse,        // another process holds the save; a store in memory stands in
    kCannotOpen,   // the save could not be opened or created and is left as it is; memory stands in
    kCannotWrite,  // the store is open but a commit failed: changes from then on may be lost
};

// When a commit is to reach the disk itself, beyond the reach of a power cut: within the store's
// bound (two seconds), without holding the caller; or before the call returns.
enum class Durability { kSoon, kNow };

// A backend that keeps the values (SQLite on devices and desktop, memory in tests).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Nothing for a key the store does not hold as a 32-bit integer.
    virtual std::optional<std::int32_t> read(const std::string& key) = 0;
    // One statement; becomes durable at the next commit.
    virtual void write(const std::string& key, std::int32_t value) = 0;
    // Makes every write since the last commit durable: all of them, or none when one of them or
    // the commit itself failed. False then, and failure() says why.
    virtual bool commit() = 0;
    // Why the last commit failed; empty after one that succeeded.
    virtual std::string failure() const = 0;
    // Every key with its value, sorted by key; keys read() answers nothing for are left out.
    virtual std::vector<std::pair<std::string, std::int32_t>> entries() = 0;
    // Every commit made so far reaches the disk: soon, off the caller's thread where the store
    // has one, or now. A store that keeps nothing on a disk has nothing to do.
    virtual void sync(Durability) {}
    // The one operation that is safe from any thread, even while the main thread has writes
    // open: adds `delta` to the value under `key` (absent counts as 0) and commits that alone,
    // durable when it returns. The new value, or nothing when it could not be saved.
    virtual std::optional<std::int32_t> addDurably(const std::string& key, std::int32_t delta) = 0;
};

class UserDefault {
public:
    using SaveNoticeListener = std::function<void(SaveState)>;

    // NOTE: while one lives, flushes only mark that a commit is due, and the last one to end
    // commits once: the writes made meanwhile persist together or not at all (a kill before its
    // end keeps none of them). They nest. Outside one, every flush commits.
    // One that asks for Durability::kNow makes the commit at the end durable before it returns.
    class Transaction {
    public:
        explicit Transaction(UserDefault& settings = UserDefault::sharedInstance());
        explicit Transaction(Durability durability,
                             UserDefault& settings = UserDefault::sharedInstance());
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        UserDefault& settings_;
    };

    static UserDefault& sharedInstance();

    // Chosen once by the host at start-up; until then an in-memory store answers. `state` says
    // why the host installs a store that keeps nothing, when it does.
    void setStore(std::unique_ptr<SettingsStore> store, SaveState state = SaveState::kSaving);
    SettingsStore& store();

    // kCannotWrite from the first failed flush on, for as long as the store is installed.
    SaveState saveState() const { return state_; }
    // Told once per store whose state is not kSaving, on the main thread: at once when the state
    // is already known, else at the failed flush that makes it known. Null stops the telling.
    void setSaveNoticeListener(SaveNoticeListener listener);

    std::int32_t getIntegerForKey(const std::string& key, std::int32_t defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setIntegerForKey(const std::string& key, std::int32_t value);
    void setBoolForKey(const std::string& key, bool value);
    // False when the commit failed; that is logged once per failed flush. Inside a Transaction
    // the commit waits for its end, and this answers true.
    bool flush(Durability durability = Durability::kSoon);
    // Every commit so far reaches the disk soon, without holding the caller (the game going to
    // the background).
    void syncSoon();

private:
    void tellSaveState();

    std::unique_ptr<SettingsStore> store_;
    SaveState state_ = SaveState::kSaving;
    bool noticeDue_ = false;
    SaveNoticeListener listener_;
    int openTransactions_ = 0;
    bool flushDue_ = false;
    Durability dueDurability_ = Durability::kSoon;
};

}  // namespace engine
