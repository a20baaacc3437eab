// The IndexedDB copy after each commit.
#include "hosts/web/SyncedSettingsStore.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

// One copy at a time: a request while one runs is folded into a single copy after it.
// Module.tolvanSaves counts the copies finished, for the page's tests; a failed copy leaves its
// error in Module.tolvanSyncError for the next commit to report.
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
            Module.tolvanSyncError = String(error);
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

// The error of a failed copy since the last call, in memory the caller frees; null for none.
EM_JS(char*, tolvan_take_sync_error, (), {
    const error = Module.tolvanSyncError;
    if (!error) {
        return 0;
    }
    Module.tolvanSyncError = "";
    const bytes = lengthBytesUTF8(error) + 1;
    const text = _malloc(bytes);
    stringToUTF8(error, text, bytes);
    return text;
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
    if (!inner_->commit()) {
        failure_ = inner_->failure();
        return false;
    }
    failure_.clear();
    if (char* error = tolvan_take_sync_error()) {
        // The values are in the page's files, but a reload would not find what the refused
        // copy held: the flush is reported as failed, and the copy tried again.
        failure_ = std::string("the browser's storage refused a copy of the save: ") + error;
        std::free(error);
    }
    syncNow();
    return failure_.empty();
}

std::string SyncedSettingsStore::failure() const
{
    return failure_;
}

std::vector<std::pair<std::string, std::int32_t>> SyncedSettingsStore::entries()
{
    return inner_->entries();
}

void SyncedSettingsStore::sync(engine::Durability durability)
{
    inner_->sync(durability);
    syncNow();
}

std::optional<std::int32_t> SyncedSettingsStore::addDurably(const std::string& key,
                                                            std::int32_t delta)
{
    const auto value = inner_->addDurably(key, delta);
    if (value) {
        syncNow();
    }
    return value;
}

EM_JS(int, tolvan_storage_missing, (), { return Module.tolvanNoStorage ? 1 : 0; });

bool SyncedSettingsStore::storageMissing()
{
    return tolvan_storage_missing() != 0;
}

void SyncedSettingsStore::syncNow()
{
    tolvan_sync_save();
}

}  // namespace web
