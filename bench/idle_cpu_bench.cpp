// What the window game costs on a still screen, as a player sees it: the desktop loop runs the
// title in a window at scale 1 on a private Xvfb display, and the process's CPU time over five
// still seconds is set against the wall time. The renderer is the one the game picks;
// SDL_RENDER_DRIVER=software measures the costly case.
// NOTE: the title is not wholly still: its figures move a frame every 0.4 s, and those frames
// are drawn.
#include <SDL.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench/VirtualDisplay.h"
#include "hosts/common/HostOptions.h"
#include "hosts/desktop/DesktopGame.h"

namespace {

// The title's first page has faded in by then and nothing moves.
constexpr Uint32 kSettleMs = 3000;
constexpr Uint32 kMeasuredMs = 5000;

struct Sample {
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
};

double seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Sample sampleNow()
{
    return {seconds(CLOCK_PROCESS_CPUTIME_ID), seconds(CLOCK_MONOTONIC)};
}

Sample settled;
Sample finished;

// Timer callbacks run on SDL's timer thread; pushing an event is safe from there.
Uint32 markSettled(Uint32, void*)
{
    settled = sampleNow();
    return 0;
}

Uint32 markFinishedAndQuit(Uint32, void*)
{
    finished = sampleNow();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
}

}  // namespace

int main()
{
    // A private home: the player's own save, config and pictures stay untouched.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("tolvan-idle-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"}) {
        unsetenv(variable);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bench::VirtualDisplay display;
    if (!display.ok()) {
        std::fprintf(stderr, "idle_cpu_bench: Xvfb did not start\n");
        return 1;
    }

    if (SDL_Init(SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "idle_cpu_bench: no SDL timer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_AddTimer(kSettleMs, &markSettled, nullptr);
    SDL_AddTimer(kSettleMs + kMeasuredMs, &markFinishedAndQuit, nullptr);

    common::HostOptions options;
    options.scale = 1.0f;
    options.seed = 7;
    options.noAds = true;
    // Nothing listens on the discard port: the notice fetch fails at once.
    options.noticeUrl = "http://127.0.0.1:9/notice";
    std::ostringstream out;
    std::ostringstream err;
    const int status = desktop::DesktopGame::run(options, out, err);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    if (status != 0 || finished.wallSeconds <= settled.wallSeconds) {
        std::fprintf(stderr, "idle_cpu_bench: the game did not run (status %d): %s\n", status,
                     err.str().c_str());
        return 1;
    }
    const double percent = 100.0 * (finished.cpuSeconds - settled.cpuSeconds) /
                           (finished.wallSeconds - settled.wallSeconds);
    std::printf("figure idle_cpu_percent %.1f %%\n", percent);
    return 0;
}
