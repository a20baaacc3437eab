// Command-line parsing of `tolvan`.
#include "hosts/common/HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace common {

namespace {

// Turns the command line into a filled options struct and supplies the help text. The parser walks
// the arguments once: each branch sets a flag or takes the next argument, and number helpers check
// the numeric ones and store a result only on success. Which options may stand together is tested
// after the loop, so their order on the line does not matter to those rules. The first problem
// found ends the parse with false and a message for the player.
bool parseLong(const std::string& text, long& out)
{
    // For empty text strtol stops at the terminator and returns 0, which the test below would
    // accept as a number.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise make a good number fail.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Requiring the terminator at the stopping point refuses text with a tail, such as "12x".
    if (errno != 0 || *end != '\0') {
        return false;
    }
    out = value;
    return true;
}

// Takes a finite number above 0 and up to 8. The 0 that stands for "as large as fits" therefore
// comes only from leaving the option out.
bool parseScale(const std::string& text, float& out)
{
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // strtof also reads "nan", which passes both range comparisons because each is false for it;
    // the isfinite test is what refuses it.
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0.0f || value > 8.0f) {
        return false;
    }
    out = value;
    return true;
}

// "KEY=VALUE" with an integer value (booleans are 0 and 1 in the store).
bool parsePreset(const std::string& text, std::pair<std::string, int>& out)
{
    // The first equals sign splits the text: "GOLD=50" gives GOLD and 50, "=50" has no key, and
    // "A=B=3" fails because "B=3" is not a number.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        return false;
    }
    long value = 0;
    // The range is tested while the value is still a long, so the cast below cannot change it:
    // 2147483648 is refused, not wrapped.
    if (!parseLong(text.substr(equals + 1), value) || value < INT32_MIN || value > INT32_MAX) {
        return false;
    }
    out = {text.substr(0, equals), static_cast<int>(value)};
    return true;
}

}  // namespace

// Skips argv[0], the program's name. After a false return, out may hold the options read before
// the problem, so use it only on true.
bool HostOptions::parse(int argc, const char* const* argv, HostOptions& out, std::string& error)
{
    // Everything is reset, firstFrameShown included, so a caller has to set that callback after
    // parsing.
    out = HostOptions{};
    for (int i = 1; i < argc; ++i) {
        // A view makes the comparisons below test the text; comparing the bare pointers would not.
        const std::string_view arg = argv[i];
        // Options with a value take the next argument.
        const auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // Moving i here keeps the loop from reading the value as an option. The argument is
            // taken as it stands, which lets "-" through for standard input.
            into = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            // The walk goes on after this flag, so a bad option later on the line still gives an
            // error.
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
            if (!parseScale(text, out.scale)) {
                error = "--scale needs a number above 0 and at most 8, not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--renderer") {
            if (!value(text)) {
                return false;
            }
            if (text != "sdl" && text != "gles") {
                error = "--renderer needs sdl or gles, not \"" + text + "\"";
                return false;
            }
            // Only two names get past the test above, so whatever is not gles is sdl.
            out.renderer = text == "gles" ? Renderer::Gles : Renderer::Sdl;
        } else if (arg == "--seed") {
            long seed = 0;
            if (!value(text)) {
                return false;
            }
            if (!parseLong(text, seed)) {
                error = "--seed needs a whole number, not \"" + text + "\"";
                return false;
            }
            // The optional keeps a given seed of 0 apart from no seed at all.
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
        } else if (arg == "--bot") {
            out.bot = true;
        } else if (arg == "--days" || arg == "--level") {
            long number = 0;
            if (!value(text)) {
                return false;
            }
            const bool days = arg == "--days";
            // Both options share this test with their own bounds: 1 to 100000 for days, 0 to 2 for
            // the level. It comes before the level's cast to int, so that cast loses nothing.
            if (!parseLong(text, number) || number < (days ? 1 : 0) ||
                number > (days ? 100000 : 2)) {
                error =
                    days ? "--days needs a whole number of days from 1, not \"" + text + "\""
                         : "--level needs 0 (normal), 1 (hard) or 2 (chaos), not \"" + text + "\"";
                return false;
            }
            if (days) {
                out.days = number;
            } else {
                out.level = static_cast<int>(number);
            }
        } else if (arg == "--bot-policy") {
            if (!value(out.botPolicy)) {
                return false;
            }
        } else if (arg == "--report") {
            if (!value(out.report)) {
                return false;
            }
        } else if (arg == "--record") {
            if (!value(out.record)) {
                return false;
            }
        } else if (arg == "--replay") {
            if (!value(out.replay)) {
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
            // Presets are appended, so repeated options keep their order and a key given twice is
            // in the list twice.
            out.presets.push_back(std::move(preset));
        } else {
            // A bare word without dashes ends up here too, as there are no positional arguments.
            error = "unknown option \"" + std::string(arg) + "\" (see --help)";
            return false;
        }
    }
    // The chosen value is tested, not whether the option was given: "--headless --renderer sdl"
    // passes, "--headless --renderer gles" does not.
    if (out.headless && out.renderer != Renderer::Sdl) {
        error = "--renderer belongs to the window (the headless runner draws in software)";
        return false;
    }
    // Seed, save folder and notice address are not in this list because the window takes them too.
    // The bot's own options are left to the test further down, which ties them to --bot.
    const bool headlessOnly = !out.script.empty() || !out.presets.empty() || out.bot ||
                              !out.record.empty() || !out.replay.empty() || !out.trace.empty();
    if (!out.headless && headlessOnly) {
        error = "--script, --set, --bot, --record, --replay and --trace belong to --headless";
        return false;
    }
    // Each term counts as 0 or 1, so a script together with the bot makes 2.
    const int drivers = !out.script.empty() + out.bot + !out.replay.empty();
    // Asking for help or the version needs nothing to drive the game, so "--headless --help"
    // passes.
    if (out.headless && drivers == 0 && !out.help && !out.version) {
        error = "--headless needs --script FILE (or - for standard input), --bot or --replay FILE";
        return false;
    }
    // More than one driver can only occur with --headless here, since the window has already
    // refused all three.
    if (drivers > 1) {
        error = "--script, --bot and --replay each drive the game alone: give one of them";
        return false;
    }
    // Level and policy count as given when they differ from their defaults, so the values here
    // must follow those in the struct. Days is an optional, so any number given counts.
    const bool botOnly =
        out.days || out.level != 0 || !out.report.empty() || out.botPolicy != "careful";
    if (botOnly && !out.bot) {
        error = "--days, --level, --bot-policy and --report belong to --bot";
        return false;
    }
    // Recording and presets clash with a replay, while --trace may go with one. The bot needs no
    // mention, as the count of drivers has already refused it.
    if (!out.replay.empty() && (!out.record.empty() || !out.presets.empty())) {
        error = "--replay takes its seed, save and inputs from the recording alone";
        return false;
    }
    return true;
}

// The text is a literal that lives as long as the program, so callers do not free it. It is kept
// by hand beside the parser: a new option, default or limit has to be changed in both places.
const char* HostOptions::helpText()
{
    return R"(Usage: tolvan [options]
       tolvan --headless --script FILE [options]
       tolvan --headless --bot [--days N] [--level 0|1|2] [--seed S] [--bot-policy P]
              [--report FILE.csv] [--record FILE]
       tolvan --headless --replay FILE

Plays Tolvan, an inn by day and a tower defence by night, in a window.

Options:
  --help              show this text and exit
  --version           show the version and exit
  --fullscreen        start full screen (F11 switches)
  --scale N           window size per design point (640x1136 points; default: fit the screen)
  --renderer R        what draws the window: sdl (SDL's renderer, the default) or gles (the
                      phone's OpenGL ES 2 renderer in a GL context of the window)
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
  --record FILE       write the seed, the start-up save and every input with its frame,
                      every save write, the last frame's hash and the save at the end

The bot (taps only, as a player): from the title through the opening, the difficulty,
the guided first day and the campaign:
  --bot               let the bot play
  --days N            days to play (default: to the ending, at most 600)
  --level L           difficulty for a new game: 0 normal (default), 1 hard, 2 chaos
  --bot-policy P      careful (default) or greedy
  --report FILE.csv   one row per day: chapter, day, difficulty, result, waves beaten,
                      door hit points, gold before and after, rooms furnished, parties
                      lodged, roster, experience, items

Replays:
  --replay FILE       play a recording back; exit status 1 names the first frame whose
                      save writes differ, or a different save or picture at the end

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

}  // namespace common
