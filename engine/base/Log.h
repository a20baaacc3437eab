// Debug log: printf-style lines with a module tag; stderr by default, recorded in tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Debug, Info, Warn, Error };
    using Sink = std::function<void(Level, const std::string& tag, const std::string& line)>;

    // The game's own debug lines: untagged, in the format strings the game gives.
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void info(const char* tag, const char* format, ...)
        __attribute__((format(printf, 2, 3)));
    static void warn(const char* tag, const char* format, ...)
        __attribute__((format(printf, 2, 3)));
    static void error(const char* tag, const char* format, ...)
        __attribute__((format(printf, 2, 3)));

    // Replaces where lines go (null restores stderr).
    static void setSink(Sink sink);

    // Recording keeps every line (tag-less "message" or "tag: message") for tests and the
    // headless runner, in addition to the sink.
    static void setRecording(bool on);
    // Hands over the lines recorded since the last call.
    static std::vector<std::string> takeRecorded();

    // Sees every line while it lives, besides the sink and the recording (which it leaves
    // alone): a caller that must say why something failed watches what was logged meanwhile,
    // as start-up does for the picture it missed. One at a time; it runs under the log's lock,
    // so it must not log.
    class Watch {
    public:
        explicit Watch(Sink watcher);
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
    };
};

}  // namespace engine
