// A backend set handed to the engine.
#include "hosts/common/BackendSet.h"

#include "engine/core/Director.h"
#include "engine/core/MemorySettingsStore.h"

namespace common {

// Moves the set's backends into the engine's services, which own them from then on; the renderer
// alone passes as a plain pointer. A null store is replaced first, while null host calls leave the
// installed ones untouched.
void installBackends(BackendSet set)
{
    if (!set.store) {
        set.store = std::make_unique<engine::MemorySettingsStore>();
    }
    engine::UserDefault::sharedInstance().setStore(std::move(set.store), set.saveState);
    engine::Director::sharedInstance().setRenderBackend(set.renderer);
    engine::AudioEngine::sharedInstance().setBackend(std::move(set.audio));
    engine::HttpClient::sharedInstance().setBackend(std::move(set.http));
    if (set.hostCalls) {
        engine::HostCalls::sharedInstance().setBackend(std::move(set.hostCalls));
    }
}

}  // namespace common
