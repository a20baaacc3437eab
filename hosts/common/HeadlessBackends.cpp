// The headless runner's backend set.
#include "engine/backend/curl/CurlHttpBackend.h"
#include "engine/backend/null/RecordingAudio.h"
#include "engine/backend/null/RecordingHostCalls.h"
#include "hosts/common/BackendSet.h"
#include "hosts/common/HostRenderer.h"

namespace common {

// Fills a backend set for a run without a window: the renderer is only borrowed and must outlive
// the set's use, while the store and the recorded host calls change owner.
BackendSet headlessBackends(HostRenderer& renderer, std::unique_ptr<engine::SettingsStore> store,
                            std::unique_ptr<engine::RecordingHostCalls> recorded, bool network)
{
    BackendSet set;
    set.renderer = &renderer;
    set.audio = std::make_unique<engine::RecordingAudio>();
    set.store = std::move(store);
    // Without network, http stays as BackendSet initialises it.
    if (network) {
        set.http = std::make_unique<engine::CurlHttpBackend>();
    }
    set.hostCalls = std::move(recorded);
    return set;
}

}  // namespace common
