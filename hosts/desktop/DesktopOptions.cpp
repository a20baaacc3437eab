// Command-line parsing of `tolvan`.
#include "hosts/desktop/DesktopOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace desktop {

namespace {

// Turns the command line into a DesktopOptions value or one error sentence. The parser walks the
// arguments once, left to right; an option with a value also consumes the argument after it, and
// numbers pass through strict helpers that write their result only on success. Rules about which
// options belong together are checked after the walk, so the order on the command line does not
// matter to them. A repeated single-value option keeps its last value, while presets add up. The
// help text is kept by hand beside the parser.
bool parseLong(const std::string& text, long& out)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so a value left by an earlier call would
    // make a good number look out of range.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be used up: "12x" stops at 'x' and is refused, and so is "abc", where
    // nothing converts and `end` stays at the start. Leading blanks and a sign are accepted, as
    // strtol allows them.
    if (errno != 0 || *end != '\0') {
        return false;
    }
    out = value;
    return true;
}

bool parseScale(const std::string& text, float& out)
{
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // Empty text needs its own test, because `end` then already points at the terminator. "nan"
    // would pass both range comparisons, which are false for it, so isfinite has to stop it.
    // Exactly 8 is accepted, 0 is not.
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0.0f || value > 8.0f) {
        return false;
    }
    out = value;
    return true;
}

// "KEY=VALUE" with an integer value (booleans are 0 and 1 in the store).
bool parsePreset(const std::string& text, std::pair<std::string, int>& out)
{
    // Splits at the first '=': "a=b=3" gives the key "a" and the value "b=3", which parseLong then
    // refuses. "=3" fails for its empty key and "a=" for its empty value.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        return false;
    }
    long value = 0;
    // Where long has 64 bits, a value such as 3000000000 parses well but does not fit an int; the
    // range test keeps the cast below from changing it.
    if (!parseLong(text.substr(equals + 1), value) || value < INT32_MIN || value > INT32_MAX) {
        return false;
    }
    out = {text.substr(0, equals), static_cast<int>(value)};
    return true;
}

}  // namespace

// Starts at argv[1], skipping the program's name, and stops at the first mistake. On false `error`
// says what was wrong and `out` may be half filled, so use it only after true; on true `error` is
// left untouched.
bool DesktopOptions::parse(int argc, const char* const* argv, DesktopOptions& out,
                           std::string& error)
{
    out = DesktopOptions{};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Options with a value take the next argument.
        const auto value = [&](std::string& into) {
            // `i` is captured by reference, so taking a value also moves the outer loop past it:
            // with "--seed 5 --verbose", i goes from 1 to 2 here and the loop resumes at 3. The
            // next argument is taken whatever it looks like, which lets "-" and negative numbers
            // through, but also makes "--save-dir --verbose" name a folder "--verbose".
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--no-ads") {
            out.noAds = true;
        } else if (arg == "--verbose") {
            out.verbose = true;
        } else if (arg == "--scale") {
            if (!value(text)) {
                return false;
            }
            // The raw text stays in `text` so that the message can quote what was typed.
            if (!parseScale(text, out.scale)) {
                error = "--scale needs a number above 0 and at most 8, not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--seed") {
            long seed = 0;
            if (!value(text)) {
                return false;
            }
            if (!parseLong(text, seed)) {
                error = "--seed needs a whole number, not \"" + text + "\"";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--save-dir") {
            if (!value(out.saveDir)) {
                return false;
            }
        } else if (arg == "--notice-url") {
            if (!value(out.noticeUrl)) {
                return false;
            }
        } else if (arg == "--assets") {
            if (!value(out.assetsDir)) {
                return false;
            }
        } else if (arg == "--script") {
            if (!value(out.script)) {
                return false;
            }
        } else if (arg == "--trace") {
            if (!value(out.trace)) {
                return false;
            }
        } else if (arg == "--set") {
            std::pair<std::string, int> preset;
            if (!value(text)) {
                return false;
            }
            if (!parsePreset(text, preset)) {
                error = "--set needs KEY=INTEGER, not \"" + text + "\"";
                return false;
            }
            // The same key given twice stays in the list twice, in command-line order.
            out.presets.push_back(std::move(preset));
        } else {
            error = "unknown option \"" + std::string(arg) + "\" (see --help)";
            return false;
        }
    }
    // Only the resulting strings are tested, so an option given an empty value counts as absent
    // here. "--script a --headless" passes, since the check waits until every argument is read.
    if (!out.headless && (!out.script.empty() || !out.presets.empty() || !out.trace.empty())) {
        error = "--script, --set and --trace belong to --headless";
        return false;
    }
    // Asking for help or the version lifts the need for a script, so "--headless --help" parses.
    if (out.headless && out.script.empty() && !out.help && !out.version) {
        error = "--headless needs --script FILE (or - for standard input)";
        return false;
    }
    return true;
}

const char* DesktopOptions::helpText()
{
    // A raw literal, so line breaks and quotes appear exactly as typed here, and the pointer stays
    // valid for the whole run. An option added to parse shows up here only when written in as
    // well.
    return R"(Usage: tolvan [options]
       tolvan --headless --script FILE [options]

Plays Tolvan, an inn by day and a tower defence by night, in a window.

Options:
  --help              show this text and exit
  --version           show the version and exit
  --fullscreen        start full screen (F11 switches)
  --scale N           window size per design point (640x1136 points; default: fit the screen)
  --seed N            fix the random seed (same seed, same taps: same game)
  --save-dir DIR      keep the save in DIR (default: $XDG_DATA_HOME/tolvan/)
  --notice-url URL    fetch the notice page from URL
  --no-ads            hide the advertisement placeholders
  --assets DIR        read pictures and sounds from DIR
  --verbose           print the game's debug lines too (they always go to tolvan.log
                      beside the save; warnings and errors are printed anyway)

Keys: F11 full screen, M mute, F12 screenshot, F game speed x1/x2/x4.

Headless runner (no window; exactly 1/60 s per frame step):
  --headless          run a script instead of a window
  --script FILE       the script, or - for standard input
  --set KEY=VALUE     write a save value before start-up (repeatable)
  --seed N            default 1
  --save-dir DIR      default: a fresh save in memory
  --notice-url URL    fetch the notice page from URL (default: no network, the fetch fails)
  --trace FILE        append a line to FILE after every frame step ("frame N") and around
                      every commit of the save ("commit N KEY=VALUE ...", "committed N")

Script commands, one a line ('#' starts a comment):
  tap X Y             touch and release at design point (X, Y), origin lower left
  wait SECONDS        run SECONDS x 60 frame steps
  frames N            run N frame steps
  shot FILE.png       write the frame as drawn (640x1136)
  dump                print every save key as KEY=VALUE, sorted
  log                 print the game's log lines since the last log
  host                print the host calls since the last host
  buy N               complete the pending gold purchase of tier N (1, 3, 5 or 8)
  cancel              cancel the pending gold purchase
  background          the application goes to the background
  foreground          and comes back
  live SECONDS        run SECONDS x 60 frame steps paced at 60 a second of real time
  monkey SEED FRAMES  run FRAMES frame steps under random taps, drags, trips to the
                      background and answers to the purchases the game asks for
  steps               print "steps N slowest T us": the frame steps since the last steps
                      and the longest one's time on the main thread
  quit                stop here
Purchase completions reach the game in the next frame step; a buy or cancel with no purchase
asked for by the game (or buy of another tier) is an error.
)";
}

}  // namespace desktop
