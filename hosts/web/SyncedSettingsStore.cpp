// The IndexedDB copy after each commit.
#include "hosts/web/SyncedSettingsStore.h"

#include <emscripten.h>

#include <utility>

// One copy at a time: a request while one runs is folded into a single copy after it.
// Module.tolvanSaves counts the copies finished, for the page's tests.
// clang-format off
EM_JS(void, tolvan_sync_save, (), {
    if (Module.tolvanSyncing) {
        Module.tolvanSyncAgain = true;
        return;
    }
    Module.tolvanSyncing = true;
    const copy = () => FS.syncfs(false, (error) => {
        if (error) {
            err("tolvan: the save could not be copied to the browser's storage: " + error);
        }
        if (Module.tolvanSyncAgain) {
            Module.tolvanSyncAgain = false;
            copy();
            return;
        }
        Module.tolvanSyncing = false;
        Module.tolvanSaves = (Module.tolvanSaves || 0) + 1;
    });
    copy();
});
// clang-format on

namespace web {

SyncedSettingsStore::SyncedSettingsStore(std::unique_ptr<engine::SettingsStore> inner)
    : inner_(std::move(inner))
{
}

std::optional<std::int32_t> SyncedSettingsStore::read(const std::string& key)
{
    return inner_->read(key);
}

void SyncedSettingsStore::write(const std::string& key, std::int32_t value)
{
    inner_->write(key, value);
}

bool SyncedSettingsStore::commit()
{
    const bool committed = inner_->commit();
    if (committed) {
        syncNow();
    }
    return committed;
}

std::string SyncedSettingsStore::failure() const
{
    return inner_->failure();
}

std::vector<std::pair<std::string, std::int32_t>> SyncedSettingsStore::entries()
{
    return inner_->entries();
}

void SyncedSettingsStore::syncNow()
{
    tolvan_sync_save();
}

}  // namespace web
