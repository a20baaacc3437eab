// `tolvan --headless`: the game with no window, fixed 1/60 s steps, driven by a script.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "hosts/desktop/DesktopOptions.h"
#include "hosts/desktop/RunnerScript.h"

namespace desktop {

class HeadlessRunner {
public:
    // Exit statuses besides 0.
    static constexpr int kStartFailed = 1;  // no renderer, no store, the game did not start
    static constexpr int kScriptError = 2;  // unreadable file, bad line, a shot not written

    // Reads and parses options.script, then plays it. Output of dump, log and host goes to
    // `out`; errors ("tolvan: FILE line N: ...") to `err`.
    static int run(const DesktopOptions& options, std::ostream& out, std::ostream& err);

    // The opening pages played by a built-in script, screenshots into `folder`, with a save
    // in memory: what `tolvan` does where there is no display.
    static int runDemo(const DesktopOptions& options, const std::string& folder, std::ostream& out,
                       std::ostream& err);

    // Plays parsed commands; relative shot paths are taken from `shotFolder` when it is set.
    static int play(const DesktopOptions& options, const std::vector<RunnerCommand>& commands,
                    const std::string& scriptName, const std::string& shotFolder, std::ostream& out,
                    std::ostream& err);
};

}  // namespace desktop
