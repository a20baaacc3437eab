// The busiest night drawn in the browser at the page's own pace: per animation frame the game's
// own frame step (its update runs the battle step that battle_step_bench times, then the
// actions, then the whole frame is drawn by the GLES renderer on WebGL). Its frames per second over
// the busiest stretch are printed as the figure web_battle_fps (bench/web_battle_fps.mjs opens the
// page in headless Chromium and reads it).
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/scenes/BusiestNight.h"
#include "engine/backend/null/RecordingAudio.h"
#include "engine/backend/null/RecordingHostCalls.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/base/Log.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/HostCalls.h"
#include "engine/core/MemorySettingsStore.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/Scene.h"

namespace {

// The first frames compile shaders and upload textures: they are left out of the figure.
constexpr int kWarmUpFrames = 30;
constexpr int kMostTimedFrames = 1200;

struct Run {
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<BusiestNight> night;
    int frames = 0;
    Uint64 start = 0;
};

void report(const Run& run)
{
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - run.start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    const int timed = run.frames - kWarmUpFrames;
    std::printf("wave %d of chapter %d on chaos: %zu monsters in the lane, %d frames drawn\n",
                run.night->wave(), BusiestNight::chapter(), run.night->monsters(), timed);
    std::printf("figure web_battle_fps %.1f fps\n", timed / seconds);
    std::fflush(stdout);
}

void frame(void* data)
{
    Run& run = *static_cast<Run*>(data);
    engine::Director::sharedInstance().step(engine::Director::kFixedStep);
    ++run.frames;
    if (run.frames == kWarmUpFrames) {
        run.start = SDL_GetPerformanceCounter();
    }
    if (run.frames > kWarmUpFrames &&
        (!run.night->isBusy() || run.frames - kWarmUpFrames >= kMostTimedFrames)) {
        report(run);
        emscripten_cancel_main_loop();
        EM_ASM(Module.tolvanBenchDone = true;);
    }
}

}  // namespace

int main()
{
    auto* run = new Run;  // the page keeps it: the main loop outlives main
    // As the game's page draws: the GLES renderer on WebGL.
    run->window = engine::SdlWindow::create("Tolvan: the busiest night", 1.0f, false, false,
                                            engine::SdlWindow::Drawing::Gles);
    if (!run->window) {
        std::printf("web_battle_fps: no WebGL to draw with\n");
        return 1;
    }
    engine::FileUtils::sharedInstance().setSearchPaths({"/assets/"});
    engine::FileUtils::sharedInstance().setWritablePath("/tmp/");
    engine::Log::setSink([](engine::Log::Level, const std::string&, const std::string&) {});
    engine::AudioEngine::sharedInstance().setBackend(std::make_unique<engine::RecordingAudio>());
    engine::HostCalls::sharedInstance().setBackend(std::make_unique<engine::RecordingHostCalls>());
    engine::UserDefault::sharedInstance().setStore(std::make_unique<engine::MemorySettingsStore>());

    engine::Director& director = engine::Director::sharedInstance();
    director.setRenderBackend(&run->window->renderer());
    director.setFrameSize(static_cast<float>(run->window->drawableWidth()),
                          static_cast<float>(run->window->drawableHeight()));
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    std::string error;
    run->night = BusiestNight::prepare(scene, error);
    if (!run->night) {
        std::printf("web_battle_fps: %s\n", error.c_str());
        return 1;
    }
    emscripten_set_main_loop_arg(frame, run, 0, false);
    return 0;
}
