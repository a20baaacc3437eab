// The JVM host's backends: OpenGL ES 2 in the host's GL context, recorded audio, the SQLite
// store in the folder the host gives, curl for HTTP. Host calls go through JNI, set when the
// library loads.
#include "game/app/NativeHost.h"

#include <memory>

#include "engine/backend/curl/CurlHttpBackend.h"
#include "engine/backend/gles/GlesRenderer.h"
#include "engine/backend/null/RecordingAudio.h"
#include "engine/backend/sqlite/SqliteSettingsStore.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Application.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/HttpClient.h"
#include "engine/core/UserDefault.h"

void NativeHost::prepare(const std::string& writablePath, const std::string& assetPath)
{
    // The director drains the pool when it is destroyed at exit, so the pool must be made
    // first (and therefore destroyed last).
    engine::AutoreleasePool::sharedInstance();
    engine::FileUtils& files = engine::FileUtils::sharedInstance();
    files.setWritablePath(writablePath);
    files.setSearchPaths({assetPath});

    if (auto store = engine::SqliteSettingsStore::openInFolder(files.getWritablePath())) {
        engine::UserDefault::sharedInstance().setStore(std::move(store));
    } else {
        engine::Log::error("host", "no save store in %s; progress is kept in memory only",
                           files.getWritablePath().c_str());
    }
    // The director keeps a plain pointer: the renderer lives as long as the process. It makes
    // no GL call before the host's first renderer init, when the host's context is current.
    static engine::GlesRenderer renderer;
    engine::Director::sharedInstance().setRenderBackend(&renderer);
    engine::AudioEngine::sharedInstance().setBackend(std::make_unique<engine::RecordingAudio>());
    engine::HttpClient::sharedInstance().setBackend(std::make_unique<engine::CurlHttpBackend>());
    engine::Application::setTargetPlatform(engine::Application::Platform::Android);
}
