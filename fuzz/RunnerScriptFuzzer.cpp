// The headless runner's script parser on any text: it accepts or names the bad line, and what
// it accepts is within the runner's limits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/desktop/RunnerScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<desktop::RunnerCommand> commands;
    std::string error;
    if (!desktop::RunnerScript::parse(text, commands, error)) {
        if (error.rfind("line ", 0) != 0) {
            std::abort();  // every refusal names its line
        }
        return 0;
    }
    constexpr long kMaxFrames = 86400L * desktop::RunnerScript::kStepsPerSecond;
    for (const desktop::RunnerCommand& command : commands) {
        if (!std::isfinite(command.x) || !std::isfinite(command.y) || command.frames < 0 ||
            command.frames > kMaxFrames || command.line < 1) {
            std::abort();
        }
    }
    return 0;
}
