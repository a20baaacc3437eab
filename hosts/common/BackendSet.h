// What a host runs the game on: one engine backend of each kind (renderer, audio, store, HTTP,
// host calls). Each host's whole choice is one function below, and the set it returns is handed
// to the engine at once by installBackends, at start-up, before the first renderer init.
// NOTE: each function is defined in a file of its own (WindowBackends.cpp, HeadlessBackends.cpp,
// BrowserBackends.cpp, PhoneBackends.cpp), so a build links only the backends its host picks:
// the phone's library has no SDL, the browser no libcurl and no JVM.
#pragma once

#include <memory>
#include <string>

#include "engine/core/AudioEngine.h"
#include "engine/core/HostCalls.h"
#include "engine/core/HttpClient.h"
#include "engine/core/RenderBackend.h"
#include "engine/core/UserDefault.h"

namespace engine {
class NativeTableHostCalls;
class RecordingHostCalls;
}  // namespace engine

namespace common {

class HostRenderer;

struct BackendSet {
    engine::RenderBackend* renderer = nullptr;  // not owned: it outlives the game's frames
    std::unique_ptr<engine::AudioBackend> audio;
    std::unique_ptr<engine::SettingsStore> store;  // null: a store in memory, saving nothing
    engine::SaveState saveState = engine::SaveState::kSaving;
    std::unique_ptr<engine::HttpBackend> http;  // null: no network, every fetch fails at once
    // Null: the host calls the library installed when it was loaded (JNI_OnLoad's).
    std::unique_ptr<engine::HostCallsBackend> hostCalls;
};

// Hands every backend of the set to the engine's services; HostSetup::shutdown lets go of them.
void installBackends(BackendSet set);

// The window game: the window's renderer under the host's overlay, SDL_mixer, the SQLite store in
// `saveFolder`, libcurl, and the host calls answered by the stand-ins' table.
BackendSet windowBackends(HostRenderer& renderer, const std::string& saveFolder,
                          std::unique_ptr<engine::NativeTableHostCalls> standIns);

// The headless runner: the software renderer, sound recorded and never played, the store the
// session prepared (a save folder's or one in memory, watched and traced), the host calls
// recorded (`recorded` answers the purchases and clear times), and libcurl only when the run
// names a notice address, so that a run without one never touches the network.
BackendSet headlessBackends(HostRenderer& renderer, std::unique_ptr<engine::SettingsStore> store,
                            std::unique_ptr<engine::RecordingHostCalls> recorded, bool network);

// The browser page: the OpenGL ES 2 renderer on the canvas (WebGL) under the host's overlay,
// SDL_mixer (WebAudio), the store the page prepared on IndexedDB, the browser's fetch, and the
// stand-ins' table.
BackendSet browserBackends(HostRenderer& renderer, std::unique_ptr<engine::SettingsStore> store,
                           engine::SaveState saveState,
                           std::unique_ptr<engine::NativeTableHostCalls> standIns);

// A phone, and the JVM host that loads the library as one does: the renderer for the host's GL
// surface, sound through the engine shell's Java class `soundClass`, the SQLite store in
// `saveFolder`, libcurl, and the JNI host calls that JNI_OnLoad installed. Call it on a Java
// thread: the sound class is looked up through its class loader.
BackendSet phoneBackends(const std::string& saveFolder, const std::string& soundClass);

}  // namespace common
