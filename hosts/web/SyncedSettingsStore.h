// The save in the browser: the SQLite store on the page's IndexedDB file system, written back to
// IndexedDB after every commit, so that a closed tab keeps whatever the game had flushed.
#pragma once

#include <memory>
#include <string>

#include "engine/core/UserDefault.h"

namespace web {

class SyncedSettingsStore : public engine::SettingsStore {
public:
    // `inner` holds the values in files of the mounted folder; not null.
    explicit SyncedSettingsStore(std::unique_ptr<engine::SettingsStore> inner);

    std::optional<std::int32_t> read(const std::string& key) override;
    void write(const std::string& key, std::int32_t value) override;
    // The inner commit, then (when it succeeded) the folder goes to IndexedDB. The copy runs
    // after this returns; a commit meanwhile asks for one more copy when it ends. A copy that
    // failed makes the next commit fail too, so that the player hears of it.
    bool commit() override;
    std::string failure() const override;
    std::vector<std::pair<std::string, std::int32_t>> entries() override;
    // The page has no other thread: both run in the caller, and the folder goes to IndexedDB.
    void sync(engine::Durability durability) override;
    std::optional<std::int32_t> addDurably(const std::string& key, std::int32_t delta) override;

    // Copies the mounted folder to IndexedDB now (going to the background, the tab closing).
    static void syncNow();

    // True when the page found no storage to mount the save's folder on (save.js).
    static bool storageMissing();

private:
    std::unique_ptr<engine::SettingsStore> inner_;
    std::string failure_;
};

}  // namespace web
