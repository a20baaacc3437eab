// The headless runner's script: one command a line, parsed whole before anything runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct RunnerCommand {
    enum class Kind {
        Tap,
        Wait,
        Frames,
        Shot,
        Dump,
        Log,
        Host,
        Buy,
        Cancel,
        Background,
        Foreground,
        Monkey,
        Steps,
        Live,
        Quit
    };

    Kind kind = Kind::Quit;
    int line = 0;    // 1-based line of the script
    float x = 0.0f;  // tap: design points, origin lower left
    float y = 0.0f;
    long frames = 0;         // wait and live (seconds turned into frame steps), frames, monkey
    unsigned long seed = 0;  // monkey
    int tier = 0;            // buy: 1, 3, 5 or 8
    std::string path;        // shot
};

class RunnerScript {
public:
    // Frame steps per second of the runner's fixed clock.
    static constexpr int kStepsPerSecond = 60;

    // False with `error` set ("line 3: unknown command \"tapp\"") at the first bad line.
    static bool parse(std::string_view text, std::vector<RunnerCommand>& out, std::string& error);
};

}  // namespace desktop
