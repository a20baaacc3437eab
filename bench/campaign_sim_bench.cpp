// The bot's whole campaign on normal in one process, from a brand-new game to the ending:
// game time played over wall time. Seed 4 is one on which the careful bot reaches the ending
// (on day 300); the bench fails if it no longer does, as its figure would then be of another
// run.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "hosts/common/HostOptions.h"
#include "hosts/desktop/HeadlessRunner.h"

int main()
{
    common::HostOptions options;
    options.headless = true;
    options.bot = true;
    options.seed = 4;
    options.assetsDir = TOLVAN_ASSET_DIR;
    std::ostringstream err;
    const auto start = std::chrono::steady_clock::now();
    const desktop::HeadlessRunner::BotRun run = desktop::HeadlessRunner::playBot(options, err);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (run.status != 0 || run.frames == 0 || !run.ending) {
        std::cerr << "campaign_sim_bench: the bot's run failed: " << err.str() << run.stuck
                  << std::endl;
        return 1;
    }
    const double played = static_cast<double>(run.frames) / 60.0;
    std::printf("%zu days, %.0f s of game time in %.2f s; %s (chapter %d)\n", run.days, played,
                wall, run.ending ? "the ending reached" : "no ending", run.lastChapter);
    std::printf("figure campaign_sim_speedup %.0f\n", played / wall);
    return 0;
}
