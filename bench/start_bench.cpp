// How long the game takes to show its first frame, and how much memory it takes, each beside a
// bare SDL2 program doing only that much (the floor): the window under a private Xvfb display
// at scale 1 (start to the first presented frame), and the headless runner (start to the end
// of the first frame step) beside SDL's offscreen driver presenting once. Every run is a whole
// process, from fork to the moment it says so through a pipe; the figures are the medians of
// several runs, as the time of one run swings with the machine's load. Peak memory is the
// process's peak resident size after three seconds on the title (the pictures decoded ahead
// are in by then), or at once for the floors.
#include <SDL.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/VirtualDisplay.h"
#include "hosts/common/HostOptions.h"
#include "hosts/desktop/DesktopGame.h"
#include "hosts/desktop/HeadlessSession.h"

namespace {

constexpr int kRuns = 7;
constexpr Uint32 kOnTitleMs = 3000;
constexpr int kTitleSteps = 180;

void tell(int fd)
{
    const char byte = 'x';
    if (write(fd, &byte, 1) != 1) {
        _exit(3);
    }
}

Uint32 quitSoon(Uint32, void*)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
}

// A private home: the player's own save, config and pictures stay untouched.
std::filesystem::path privateHome()
{
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("tolvan-start-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"}) {
        unsetenv(variable);
    }
    return home;
}

int window(int fd)
{
    const std::filesystem::path home = privateHome();
    common::HostOptions options;
    options.scale = 1.0f;
    options.seed = 7;
    options.noAds = true;
    // Nothing listens on the discard port: the notice fetch fails at once.
    options.noticeUrl = "http://127.0.0.1:9/notice";
    options.firstFrameShown = [fd] {
        tell(fd);
        SDL_AddTimer(kOnTitleMs, &quitSoon, nullptr);
    };
    std::ostringstream out;
    std::ostringstream err;
    const int status = desktop::DesktopGame::run(options, out, err);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    if (status != 0) {
        std::fprintf(stderr, "start_bench: the window game failed: %s\n", err.str().c_str());
    }
    return status;
}

int headless(int fd)
{
    common::HostOptions options;
    options.headless = true;
    options.seed = 1;
    options.assetsDir = TOLVAN_ASSET_DIR;
    std::ostringstream err;
    desktop::HeadlessSession session;
    desktop::HeadlessSession::StartUp startUp;
    startUp.options = &options;
    startUp.err = &err;
    if (!session.start(startUp)) {
        std::fprintf(stderr, "start_bench: the headless game failed: %s\n", err.str().c_str());
        return 1;
    }
    session.step();
    tell(fd);
    for (int i = 0; i < kTitleSteps; ++i) {
        session.step();
    }
    return 0;
}

// The floor: SDL2 opens a window of the game's size on the current video driver and presents
// one cleared frame.
int bareWindow(int fd)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "start_bench: no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* shown = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         640, 1136, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        shown ? SDL_CreateRenderer(shown, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
              : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "start_bench: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    tell(fd);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(shown);
    SDL_Quit();
    return 0;
}

int child(const std::string& mode, int fd)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (mode == "window") {
        return window(fd);
    }
    if (mode == "headless") {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        return headless(fd);
    }
    if (mode == "bare-offscreen") {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    return bareWindow(fd);
}

struct Run {
    double ms = 0.0;
    double peakMib = 0.0;
};

bool runChild(const char* self, const char* mode, Run& run)
{
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execl(self, self, "--child", mode, fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char byte = 0;
    const bool told = read(fds[0], &byte, 1) == 1;
    run.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakMib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return told && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool measure(const char* self, const char* mode, Run& median)
{
    std::vector<double> times;
    std::vector<double> peaks;
    for (int i = 0; i < kRuns; ++i) {
        Run run;
        if (!runChild(self, mode, run)) {
            std::fprintf(stderr, "start_bench: the %s run failed\n", mode);
            return false;
        }
        times.push_back(run.ms);
        peaks.push_back(run.peakMib);
    }
    std::sort(times.begin(), times.end());
    std::sort(peaks.begin(), peaks.end());
    median = {times[kRuns / 2], peaks[kRuns / 2]};
    std::printf("%s: %.0f to %.0f ms, %.0f to %.0f MiB\n", mode, times.front(), times.back(),
                peaks.front(), peaks.back());
    return true;
}

void figures(const char* name, const char* peakName, const Run& game, const Run& floor)
{
    std::printf("figure %s %.0f ms\n", name, game.ms);
    std::printf("figure %s_floor %.0f ms\n", name, floor.ms);
    std::printf("figure %s_ratio %.1f\n", name, game.ms / floor.ms);
    std::printf("figure %s %.0f MiB\n", peakName, game.peakMib);
    std::printf("figure %s_floor %.0f MiB\n", peakName, floor.peakMib);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        return child(argv[2], std::atoi(argv[3]));
    }
    Run headlessGame;
    Run headlessFloor;
    if (!measure(argv[0], "headless", headlessGame) ||
        !measure(argv[0], "bare-offscreen", headlessFloor)) {
        return 1;
    }
    const bench::VirtualDisplay display;
    if (!display.ok()) {
        std::fprintf(stderr, "start_bench: Xvfb did not start\n");
        return 1;
    }
    Run windowGame;
    Run windowFloor;
    if (!measure(argv[0], "window", windowGame) || !measure(argv[0], "bare-window", windowFloor)) {
        return 1;
    }
    figures("start_first_frame_ms", "peak_rss_mib_window", windowGame, windowFloor);
    figures("headless_start_ms", "peak_rss_mib_headless", headlessGame, headlessFloor);
    return 0;
}
