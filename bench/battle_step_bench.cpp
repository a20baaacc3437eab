// Times the heaviest battle step of the headless game: the largest wave of the last chapter on
// chaos in the corridor, every room's party out, eight placed magicians and eight placed
// warriors, and the torii, the cannon ball, the summon and the trap all at work. A step is the
// battle's update and the actions it drives (walks, projectiles, delayed hits); the drawing is
// left out.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/scenes/BenchEngine.h"
#include "bench/scenes/BusiestNight.h"
#include "engine/backend/null/NullRenderer.h"

namespace {

constexpr int kMostTimedSteps = 1200;

}  // namespace

int main()
{
    engine::NullRenderer renderer;
    BenchEngine bench(&renderer);

    std::string error;
    const std::unique_ptr<BusiestNight> night = BusiestNight::prepare(bench.scene(), error);
    if (!night) {
        std::fprintf(stderr, "battle_step_bench: %s (assets in %s)\n", error.c_str(),
                     TOLVAN_ASSET_DIR);
        return 1;
    }

    // Timed while the ball or the summon is still on its way up the corridor.
    std::vector<double> times;
    times.reserve(kMostTimedSteps);
    while (static_cast<int>(times.size()) < kMostTimedSteps && night->isBusy()) {
        const auto start = std::chrono::steady_clock::now();
        night->step();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    if (times.empty()) {
        std::fprintf(stderr, "battle_step_bench: neither the ball nor the summon flew\n");
        return 1;
    }
    const std::size_t middle = times.size() / 2;
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(middle),
                     times.end());
    const double median = times[middle];

    std::printf("wave %d of chapter %d on chaos: %zu monsters in the lane, %zu timed steps\n",
                night->wave(), BusiestNight::chapter(), night->monsters(), times.size());
    std::printf("figure battle_step_us %.3f\n", median);

    return 0;
}
