// The settings store's front; values are kept by the backend the host chose.
#include "engine/core/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/core/MemorySettingsStore.h"

namespace engine {

// Settings are read and written straight through to the installed store, while flush decides when
// they are committed. An open Transaction turns flushes into a mark in flushDue_, and the end of
// the outermost one makes the single commit; if nothing asked for a flush, it commits nothing. A
// failed commit changes the save state, which tellSaveState passes to the listener.
UserDefault::Transaction::Transaction(UserDefault& settings)
    : Transaction(Durability::kSoon, settings)
{
}

UserDefault::Transaction::Transaction(Durability durability, UserDefault& settings)
    : settings_(settings)
{
    if (settings_.openTransactions_++ == 0) {
        settings_.dueDurability_ = Durability::kSoon;
    }
    if (durability == Durability::kNow) {
        // Raised but not lowered until the next outermost transaction, so one inner kNow makes the
        // shared commit kNow.
        settings_.dueDurability_ = Durability::kNow;
    }
}

UserDefault::Transaction::~Transaction()
{
    if (--settings_.openTransactions_ == 0 && settings_.flushDue_) {
        settings_.flushDue_ = false;
        // The count is already 0 here, so this flush commits instead of marking itself due again.
        settings_.flush(settings_.dueDurability_);
    }
}

UserDefault& UserDefault::sharedInstance()
{
    static UserDefault instance;
    return instance;
}

void UserDefault::setStore(std::unique_ptr<SettingsStore> store, SaveState state)
{
    store_ = std::move(store);
    state_ = state;
    noticeDue_ = state != SaveState::kSaving;
    tellSaveState();
}

SettingsStore& UserDefault::store()
{
    if (!store_) {
        store_ = std::make_unique<MemorySettingsStore>();
    }
    return *store_;
}

void UserDefault::setSaveNoticeListener(SaveNoticeListener listener)
{
    listener_ = std::move(listener);
    tellSaveState();
}

void UserDefault::tellSaveState()
{
    if (noticeDue_ && listener_) {
        // Cleared before the call, so a listener that flushes or sets a listener is not told
        // twice. Without a listener the notice stays due.
        noticeDue_ = false;
        listener_(state_);
    }
}

std::int32_t UserDefault::getIntegerForKey(const std::string& key, std::int32_t defaultValue)
{
    return store().read(key).value_or(defaultValue);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue)
{
    const auto value = store().read(key);
    // A stored 0 is false and any other number true; the default serves only a missing value.
    return value ? *value != 0 : defaultValue;
}

void UserDefault::setIntegerForKey(const std::string& key, std::int32_t value)
{
    store().write(key, value);
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    store().write(key, value ? 1 : 0);
}

void UserDefault::syncSoon()
{
    store().sync(Durability::kSoon);
}

bool UserDefault::flush(Durability durability)
{
    if (openTransactions_ > 0) {
        flushDue_ = true;
        if (durability == Durability::kNow) {
            dueDurability_ = Durability::kNow;
        }
        // True here means postponed, not saved.
        return true;
    }
    if (store().commit()) {
        if (durability == Durability::kNow) {
            store().sync(Durability::kNow);
        }
        return true;
    }
    Log::error("store", "flush failed, the changes since the last one are not saved: %s",
               store().failure().c_str());
    // A store that lost changes once is no faithful copy any more, whatever later commits do.
    if (state_ == SaveState::kSaving) {
        // Only kSaving changes, so kInUse and kCannotOpen keep their more exact reason.
        state_ = SaveState::kCannotWrite;
        noticeDue_ = true;
        tellSaveState();
    }
    return false;
}

}  // namespace engine
