// The command line of `tolvan`: the window game's flags and the headless runner's; the browser
// page takes the same flags from its address.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace common {

struct HostOptions {
    // What draws the window: SDL's renderer, or the phone's OpenGL ES 2 renderer in a GL context.
    enum class Renderer { Sdl, Gles };

    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    bool noAds = false;
    bool verbose = false;  // the game's debug lines on the terminal too
    float scale = 0.0f;    // window size per design point; 0 = as large as fits
    Renderer renderer = Renderer::Sdl;
    std::optional<long> seed;
    std::string saveDir;    // empty = the default folder (window) or none (headless)
    std::string noticeUrl;  // empty = the game's own
    std::string assetsDir;  // empty = the build's assets folder
    std::string script;     // headless: a file, or "-" for standard input
    std::string trace;      // headless: where frame steps and commits are traced, or empty
    std::vector<std::pair<std::string, int>> presets;  // headless --set KEY=VALUE, in order
    // The bot (headless --bot) and replays.
    bool bot = false;
    std::optional<long> days;  // --days: days the bot plays; none = to the ending
    int level = 0;             // --level: the difficulty the bot chooses on a new game
    std::string botPolicy = "careful";
    std::string report;  // --report FILE.csv
    std::string record;  // --record FILE: the run's seed, start-up save and inputs
    std::string replay;  // --replay FILE: plays a recording back and checks it
    // Not on the command line: called once, when the window has presented its first frame of
    // the game (the start-up benchmark times the start with it).
    std::function<void()> firstFrameShown;

    // Reads argv; false with `error` set ("--scale needs a number") on a bad command line.
    static bool parse(int argc, const char* const* argv, HostOptions& out, std::string& error);
    static const char* helpText();
};

}  // namespace common
