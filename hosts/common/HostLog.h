// Where the hosts send the log's lines: warnings and errors to the terminal, debug lines there
// only when asked for (--verbose), and every line to the log file beside the save when there is
// one.
#pragma once

#include <cstdint>
#include <fstream>
#include <mutex>
#include <ostream>
#include <string>

#include "engine/base/Log.h"

namespace common {

class HostLog {
public:
    // A file that grows past this is kept as "FILE.1" (replacing the one kept before) and a new
    // one starts.
    static constexpr std::uintmax_t kRotateBytes = 256 * 1024;

    // Becomes the log's sink until destroyed; the log's recording (the runner's `log`) is not
    // touched.
    HostLog(std::ostream& terminal, bool verbose);
    ~HostLog();
    HostLog(const HostLog&) = delete;
    HostLog& operator=(const HostLog&) = delete;

    // Appends every later line to `path`, each with its local time. False, with a warning on the
    // terminal, when the file cannot be opened; the terminal still gets its lines.
    bool openFile(const std::string& path);

private:
    void write(engine::Log::Level level, const std::string& tag, const std::string& line);
    void rotate();

    std::mutex mutex_;  // lines come from the HTTP worker too
    std::ostream& terminal_;
    const bool verbose_;
    std::string path_;
    std::ofstream file_;
    std::uintmax_t fileBytes_ = 0;
};

}  // namespace common
