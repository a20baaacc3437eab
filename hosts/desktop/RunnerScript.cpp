// Parsing of the headless runner's script lines.
#include "hosts/desktop/RunnerScript.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace desktop {

namespace {

// A blank-separated line without its comment.
std::vector<std::string> words(std::string_view line)
{
    // The comment starts at the first '#', even inside a word: "shot a#b.png" leaves "shot a",
    // which the .png check then refuses.
    const std::size_t hash = line.find('#');
    if (hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    std::istringstream in{std::string(line)};
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

bool parseNumber(const std::string& text, double& out)
{
    // strtod stops at the first character it cannot use, so `end` must have reached the
    // terminator: "12x" fails. Empty text would pass that test, hence its own check. "nan", "inf"
    // and an overflow such as "1e999" fall to isfinite. `out` is left alone on failure.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

bool parseCount(const std::string& text, long& out)
{
    // Whole decimal numbers from 0 up; "1.5" stops at the point and fails. strtol turns a number
    // too large for long into LONG_MAX, which for frame counts is then over kMaxFrames.
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0) {
        return false;
    }
    out = value;
    return true;
}

// A day of frame steps.
constexpr long kMaxFrames = 86400L * RunnerScript::kStepsPerSecond;

struct CommandName {
    const char* name;
    RunnerCommand::Kind kind;
    int arguments;
};

// The argument counts are what lets readArguments() index the words without checking: a command
// that reads w[2] must say 2 here.
constexpr CommandName kCommands[] = {
    {"tap", RunnerCommand::Kind::Tap, 2},
    {"wait", RunnerCommand::Kind::Wait, 1},
    {"frames", RunnerCommand::Kind::Frames, 1},
    {"shot", RunnerCommand::Kind::Shot, 1},
    {"dump", RunnerCommand::Kind::Dump, 0},
    {"log", RunnerCommand::Kind::Log, 0},
    {"host", RunnerCommand::Kind::Host, 0},
    {"buy", RunnerCommand::Kind::Buy, 1},
    {"cancel", RunnerCommand::Kind::Cancel, 0},
    {"background", RunnerCommand::Kind::Background, 0},
    {"foreground", RunnerCommand::Kind::Foreground, 0},
    {"monkey", RunnerCommand::Kind::Monkey, 2},
    {"steps", RunnerCommand::Kind::Steps, 0},
    {"live", RunnerCommand::Kind::Live, 1},
    {"quit", RunnerCommand::Kind::Quit, 0},
};

// Fills the command's arguments; an empty result means they were fine.
std::string readArguments(const std::vector<std::string>& w, RunnerCommand& command)
{
    // Relies on parse() having matched the word count to the table, so w[1] and w[2] exist
    // wherever they are read.
    switch (command.kind) {
        case RunnerCommand::Kind::Tap: {
            double x = 0.0;
            double y = 0.0;
            // Taps travel as floats: a number past their range would arrive as infinity.
            constexpr double kFloatMax = std::numeric_limits<float>::max();
            if (!parseNumber(w[1], x) || !parseNumber(w[2], y) || std::fabs(x) > kFloatMax ||
                std::fabs(y) > kFloatMax) {
                return "tap needs two numbers X Y";
            }
            command.x = static_cast<float>(x);
            command.y = static_cast<float>(y);
            return {};
        }
        case RunnerCommand::Kind::Wait:
        case RunnerCommand::Kind::Live: {
            double seconds = 0.0;
            // A day is far below this; the cap keeps a typo from running for hours.
            if (!parseNumber(w[1], seconds) || seconds < 0.0 || seconds > 86400.0) {
                return w[0] + " needs seconds from 0 to 86400";
            }
            // Rounds to the nearest step: 0.5 seconds gives 30 frames, 0.01 gives 0.6 and so 1,
            // and 0.005 gives 0.3 and so none. The range check comes first and keeps the product
            // small enough for long.
            command.frames = std::lround(seconds * RunnerScript::kStepsPerSecond);
            return {};
        }
        case RunnerCommand::Kind::Frames:
            if (!parseCount(w[1], command.frames) || command.frames > kMaxFrames) {
                // The number is written out in this message and the monkey's; it equals
                // kMaxFrames, 86400 * 60, and has to change with it.
                return "frames needs a whole number from 0 to 5184000";
            }
            return {};
        case RunnerCommand::Kind::Monkey: {
            long seed = 0;
            if (!parseCount(w[1], seed) || !parseCount(w[2], command.frames) ||
                command.frames > kMaxFrames) {
                return "monkey needs a seed and frames, whole numbers from 0 (frames to 5184000)";
            }
            command.seed = static_cast<unsigned long>(seed);
            return {};
        }
        case RunnerCommand::Kind::Shot:
            // Five characters are the shortest name, as in "a.png"; a bare ".png" is refused. The
            // size test must come first, since size() - 4 would wrap round on a shorter word. The
            // ending is matched in lower case only.
            if (w[1].size() < 5 || w[1].compare(w[1].size() - 4, 4, ".png") != 0) {
                return "shot needs a file name ending in .png";
            }
            command.path = w[1];
            return {};
        case RunnerCommand::Kind::Buy: {
            long tier = 0;
            if (!parseCount(w[1], tier) || (tier != 1 && tier != 3 && tier != 5 && tier != 8)) {
                return "buy needs a tier: 1, 3, 5 or 8";
            }
            command.tier = static_cast<int>(tier);
            return {};
        }
        // The remaining kinds take no arguments, so there is nothing to read or refuse.
        default:
            return {};
    }
}

}  // namespace

// Stops at the first bad line, with the commands before it still in `out`, so a caller runs them
// only when the result is true. Empty text, or nothing but blanks and comments, gives true and no
// commands.
bool RunnerScript::parse(std::string_view text, std::vector<RunnerCommand>& out, std::string& error)
{
    out.clear();
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Drops the line with its newline, or all that is left when the last line has none. For
        // "tap 1 2\nquit" the newline is at 7, so 8 characters go and "quit" remains.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        const std::vector<std::string> w = words(line);
        // Blank and comment lines have been counted already, which keeps the line numbers those of
        // the script.
        if (w.empty()) {
            continue;
        }
        const CommandName* found = nullptr;
        for (const CommandName& candidate : kCommands) {
            if (w[0] == candidate.name) {
                found = &candidate;
            }
        }
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (found == nullptr) {
            error = where + "unknown command \"" + w[0] + "\"";
            return false;
        }
        // The command word itself is not an argument: "tap 5" has two words, so one argument where
        // two are needed.
        if (static_cast<int>(w.size()) - 1 != found->arguments) {
            error = where + w[0] + " takes " + std::to_string(found->arguments) +
                    (found->arguments == 1 ? " argument" : " arguments");
            return false;
        }
        RunnerCommand command;
        command.kind = found->kind;
        command.line = lineNumber;
        if (std::string problem = readArguments(w, command); !problem.empty()) {
            error = where + problem;
            return false;
        }
        out.push_back(std::move(command));
    }
    return true;
}

}  // namespace desktop
