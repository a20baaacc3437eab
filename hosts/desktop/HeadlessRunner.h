// `tolvan --headless`: the game with no window, fixed 1/60 s steps, driven by a script.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/common/HostOptions.h"
#include "hosts/desktop/RunnerScript.h"

namespace desktop {

class HeadlessRunner {
public:
    // Exit statuses besides 0.
    static constexpr int kStartFailed = 1;     // no renderer, no store, the game did not start
    static constexpr int kScriptError = 2;     // unreadable file, bad line, a shot not written
    static constexpr int kReplayDiverged = 1;  // the replay's save or picture differs
    // Days the bot plays at most when no --days is given and the ending does not come.
    static constexpr long kBotDayCap = 600;

    // What options ask for: a script, the bot or a replay.
    static int runHeadless(const common::HostOptions& options, std::ostream& out,
                           std::ostream& err);

    // Reads and parses options.script, then plays it. Output of dump, log and host goes to
    // `out`; errors ("tolvan: FILE line N: ...") to `err`.
    static int run(const common::HostOptions& options, std::ostream& out, std::ostream& err);

    // The opening pages played by a built-in script, screenshots into `folder`, with a save
    // in memory: what `tolvan` does where there is no display.
    static int runDemo(const common::HostOptions& options, const std::string& folder,
                       std::ostream& out, std::ostream& err);

    // The bot plays (options.days, level, botPolicy, report, record); a summary line goes to
    // `out`, and status 1 when it got stuck, with where it stood on `err`. `afterStart` runs
    // once the game is built.
    static int runBot(const common::HostOptions& options, std::ostream& out, std::ostream& err,
                      const std::function<void()>& afterStart = nullptr);
    struct BotRun {
        int status = 0;
        bool played = false;  // the game started and the bot played it
        std::uint64_t frames = 0;
        std::size_t days = 0;
        bool ending = false;
        int lastChapter = 0;
        std::string stuck;  // why the bot gave up, if it did
    };
    // runBot without the summary line; `afterStart` runs once the game is built.
    static BotRun playBot(const common::HostOptions& options, std::ostream& err,
                          const std::function<void()>& afterStart = nullptr);

    // Plays options.replay back; `afterStart` runs once the game is built (a test changes a
    // rule there). Status 1 with the first frame whose save writes differ, or the end that
    // differs, on `err`.
    static int replay(const common::HostOptions& options, std::ostream& out, std::ostream& err,
                      const std::function<void()>& afterStart = nullptr);

    // Plays parsed commands; relative shot paths are taken from `shotFolder` when it is set.
    static int play(const common::HostOptions& options, const std::vector<RunnerCommand>& commands,
                    const std::string& scriptName, const std::string& shotFolder, std::ostream& out,
                    std::ostream& err);
};

}  // namespace desktop
