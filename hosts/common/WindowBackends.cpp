// The window game's backend set.
#include "engine/backend/curl/CurlHttpBackend.h"
#include "engine/backend/null/NativeTableHostCalls.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sqlite/SqliteSettingsStore.h"
#include "hosts/common/BackendSet.h"
#include "hosts/common/HostRenderer.h"

namespace common {

// Gathers the SDL, SQLite and curl backends, the caller's renderer and the host-call table into
// one set; the renderer is only pointed to, so it must outlive the set, while the table passes
// into the set's ownership.
BackendSet windowBackends(HostRenderer& renderer, const std::string& saveFolder,
                          std::unique_ptr<engine::NativeTableHostCalls> standIns)
{
    BackendSet set;
    set.renderer = &renderer;
    set.audio = std::make_unique<engine::SdlAudio>();
    set.store = engine::SqliteSettingsStore::openInFolder(saveFolder, &set.saveState);
    set.http = std::make_unique<engine::CurlHttpBackend>();
    set.hostCalls = std::move(standIns);
    return set;
}

}  // namespace common
