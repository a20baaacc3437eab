// The engine as a benchmark that boots the game in memory needs it: a writable folder of its
// own, the build's pictures, no log, recorded audio and host calls, a store in memory and a
// running scene on the given renderer.
// NOTE: it empties the engine's singletons when it goes, so it must go before the renderer (make
// the renderer first); their destruction at exit would otherwise reach a renderer that is gone.
#pragma once

#include <filesystem>

namespace engine {
class RenderBackend;
class Scene;
}  // namespace engine

class BenchEngine {
public:
    explicit BenchEngine(engine::RenderBackend* renderer);
    ~BenchEngine();
    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;

    engine::Scene* scene() const { return scene_; }
    // Removed with everything in it when the engine goes.
    const std::filesystem::path& writable() const { return writable_; }

private:
    std::filesystem::path writable_;
    engine::Scene* scene_ = nullptr;  // the director's running scene
};
