// Debug log routing and recording.
#include "engine/base/Log.h"

#include <cassert>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {

namespace {

// One mutex guards every other field, since lines may come from different threads.
struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    Log::Sink watcher;
    bool recording = false;
    std::vector<std::string> lines;
};

// Built on first use, so code that logs during static initialisation finds the state ready.
LogState& state()
{
    static LogState s;
    return s;
}

std::string formatLine(const char* format, va_list args)
{
    // Measuring consumes an argument list, so it runs on a copy and leaves the original for the
    // real write.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Zero is an empty message and a negative length a formatting failure; both give an empty
    // string.
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    // The size passed counts the terminator: "%d" with 42 measures 2 and passes 3, the third byte
    // landing on the string's own terminator.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

void emit(Log::Level level, const char* tag, const std::string& message)
{
    LogState& s = state();
    // Held while the watcher and the sink run, which keeps lines from several threads whole and in
    // one order. The mutex is not recursive, so neither callback may log or change the log's
    // settings.
    std::lock_guard lock(s.mutex);
    const std::string tagText = tag ? tag : "";
    if (s.recording) {
        s.lines.push_back(tagText.empty() ? message : tagText + ": " + message);
    }
    if (s.watcher) {
        s.watcher(level, tagText, message);
    }
    if (s.sink) {
        s.sink(level, tagText, message);
        return;
    }
    if (tagText.empty()) {
        std::fprintf(stderr, "%s\n", message.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s\n", tagText.c_str(), message.c_str());
    }
}

}  // namespace

// A macro because va_start has to run inside the variadic function itself; it relies on the
// parameter being called format.
#define TOLVAN_LOG_FORWARD(level, tag)                    \
    va_list args;                                         \
    va_start(args, format);                               \
    const std::string message = formatLine(format, args); \
    va_end(args);                                         \
    emit(level, tag, message)

void Log::debug(const char* format, ...)
{
    TOLVAN_LOG_FORWARD(Level::Debug, nullptr);
}
void Log::info(const char* tag, const char* format, ...)
{
    TOLVAN_LOG_FORWARD(Level::Info, tag);
}
void Log::warn(const char* tag, const char* format, ...)
{
    TOLVAN_LOG_FORWARD(Level::Warn, tag);
}
void Log::error(const char* tag, const char* format, ...)
{
    TOLVAN_LOG_FORWARD(Level::Error, tag);
}

#undef TOLVAN_LOG_FORWARD

void Log::setSink(Sink sink)
{
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

void Log::setRecording(bool on)
{
    std::lock_guard lock(state().mutex);
    state().recording = on;
    if (!on) {
        // Switching off drops the lines not yet taken, so the next recording starts empty.
        state().lines.clear();
    }
}

std::vector<std::string> Log::takeRecorded()
{
    std::lock_guard lock(state().mutex);
    return std::exchange(state().lines, {});
}

Log::Watch::Watch(Sink watcher)
{
    std::lock_guard lock(state().mutex);
    assert(!state().watcher && "one log watch at a time");
    state().watcher = std::move(watcher);
}

Log::Watch::~Watch()
{
    std::lock_guard lock(state().mutex);
    state().watcher = nullptr;
}

}  // namespace engine
