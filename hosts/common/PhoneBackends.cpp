// The phone library's backend set.
#include "engine/backend/curl/CurlHttpBackend.h"
#include "engine/backend/gles/GlesRenderer.h"
#include "engine/backend/jni/JniAudio.h"
#include "engine/backend/sqlite/SqliteSettingsStore.h"
#include "engine/base/Log.h"
#include "hosts/common/BackendSet.h"

namespace common {

BackendSet phoneBackends(const std::string& saveFolder, const std::string& soundClass)
{
    // As long as the process: the director keeps a plain pointer. It makes no GL call before
    // the host's first renderer init, when the host's context is current.
    static engine::GlesRenderer renderer;
    BackendSet set;
    set.renderer = &renderer;
    set.audio = std::make_unique<engine::JniAudio>(soundClass);
    set.store = engine::SqliteSettingsStore::openInFolder(saveFolder, &set.saveState);
    if (!set.store) {
        engine::Log::error("host", "no save store in %s; progress is kept in memory only",
                           saveFolder.c_str());
    }
    set.http = std::make_unique<engine::CurlHttpBackend>();
    return set;
}

}  // namespace common
