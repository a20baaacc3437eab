// The browser page's backend set.
#include "engine/backend/fetch/FetchHttpBackend.h"
#include "engine/backend/null/NativeTableHostCalls.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "hosts/common/BackendSet.h"
#include "hosts/common/HostRenderer.h"

namespace common {

BackendSet browserBackends(HostRenderer& renderer, std::unique_ptr<engine::SettingsStore> store,
                           engine::SaveState saveState,
                           std::unique_ptr<engine::NativeTableHostCalls> standIns)
{
    BackendSet set;
    set.renderer = &renderer;
    // The browser keeps the sound suspended until the page's first tap or key; then it starts.
    set.audio = std::make_unique<engine::SdlAudio>();
    set.store = std::move(store);
    set.saveState = saveState;
    set.http = std::make_unique<engine::FetchHttpBackend>();
    set.hostCalls = std::move(standIns);
    return set;
}

}  // namespace common
