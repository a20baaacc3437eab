// The OpenGL ES 2 renderer on the battle's busiest night (the scene battle_step_bench times),
// under Mesa's software GL (llvmpipe, surfaceless EGL): the draw calls of its frames and the
// time to draw one, against SDL's software renderer (the headless runner's) on the same frame,
// after checking that both draw the same picture of it.
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/scenes/BenchEngine.h"
#include "bench/scenes/BusiestNight.h"
#include "engine/backend/gles/GlesRenderer.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Director.h"
#include "hosts/jvm/glview/EglContext.h"
#include "tests/backend/PixelMatch.h"

namespace {

constexpr int kBusySteps = 120;  // frames of the busy stretch whose draw calls are counted
constexpr int kWarmUpFrames = 10;
constexpr int kTimedFrames = 60;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main()
{
    std::string error;
    const auto context = jvmhost::EglContext::create(640, 1136, error);
    if (!context) {
        std::fprintf(stderr, "gles_frame_bench: %s\n", error.c_str());
        return 1;
    }
    // The night is played on the null renderer; each backend then loads the pictures in turn.
    engine::NullRenderer null;
    engine::GlesRenderer gles;
    const std::unique_ptr<engine::SdlRenderer> sdl = engine::SdlRenderer::createHeadless();
    if (!sdl) {
        return 1;
    }
    BenchEngine bench(&null);
    engine::Director& director = engine::Director::sharedInstance();

    const std::unique_ptr<BusiestNight> night = BusiestNight::prepare(bench.scene(), error);
    if (!night) {
        std::fprintf(stderr, "gles_frame_bench: %s (assets in %s)\n", error.c_str(),
                     TOLVAN_ASSET_DIR);
        return 1;
    }

    // Draw calls: every frame of the busy stretch drawn by the GL renderer; the busiest counts.
    director.setRenderBackend(&gles);
    const engine::Viewport& viewport = director.getViewport();
    int mostDrawCalls = 0;
    std::size_t quadsThen = 0;
    for (int i = 0; i < kBusySteps && night->isBusy(); ++i) {
        night->step();
        const engine::QuadList& quads = director.buildQuads();
        gles.drawFrame(quads, viewport);
        if (gles.drawCallsLastFrame() > mostDrawCalls) {
            mostDrawCalls = gles.drawCallsLastFrame();
            quadsThen = quads.size();
        }
    }

    // Time: the same frame (the scene as it now stands) drawn over and over by each; the GL
    // renderer's time runs until llvmpipe has finished the frame.
    using Clock = std::chrono::steady_clock;
    const auto timeMs = [](auto&& draw) {
        std::vector<double> times;
        for (int i = 0; i < kWarmUpFrames + kTimedFrames; ++i) {
            const auto start = Clock::now();
            draw();
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (i >= kWarmUpFrames) {
                times.push_back(ms);
            }
        }
        return median(times);
    };
    const engine::QuadList glQuads = director.buildQuads();
    const double glMs = timeMs([&] {
        gles.drawFrame(glQuads, viewport);
        glFinish();
    });
    // Saved before the pictures move to the SDL renderer, which takes them from this one.
    const std::string glShot = (bench.writable() / "gl.png").string();
    const std::optional<engine::Image> glPicture =
        gles.saveFrame(glShot) ? engine::ImageCodec::decodeFile(glShot) : std::nullopt;
    director.setRenderBackend(sdl.get());
    const engine::QuadList sdlQuads = director.buildQuads();
    const double sdlMs = timeMs([&] { sdl->drawFrame(sdlQuads, viewport); });

    // Batching moves quads only past those they do not touch: the picture must be SDL's.
    const std::string sdlShot = (bench.writable() / "sdl.png").string();
    const std::optional<engine::Image> sdlPicture =
        sdl->saveFrame(sdlShot) ? engine::ImageCodec::decodeFile(sdlShot) : std::nullopt;
    const double differing =
        glPicture && sdlPicture ? engine::test::differingShare(*glPicture, *sdlPicture) : 1.0;
    if (differing > engine::test::kDifferingShare) {
        std::fprintf(stderr,
                     "gles_frame_bench: the two renderers draw different pictures (%.2f %%)\n",
                     differing * 100);
        return 1;
    }

    std::printf(
        "wave %d of chapter %d on chaos: %zu quads in the frame of the most draw calls, "
        "%zu in the timed frame\n",
        night->wave(), BusiestNight::chapter(), quadsThen, glQuads.size());
    std::printf("figure gles_draw_calls %d\n", mostDrawCalls);
    std::printf("figure gles_frame_ms_llvmpipe %.3f ms\n", glMs);
    std::printf("figure sdl_software_frame_ms %.3f ms\n", sdlMs);
    std::printf("figure gles_vs_sdl_frame_ratio %.3f x\n", glMs / sdlMs);
    std::printf("figure gles_vs_sdl_differing_pixels %.3f %%\n", differing * 100);
    return 0;
}
