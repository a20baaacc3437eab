// The hosts' log sink: the terminal's share of the lines and the rotated log file.
#include "hosts/common/HostLog.h"

#include <filesystem>
#include <system_error>

#include "engine/base/LocalTime.h"

namespace common {

namespace {

std::string withTag(const std::string& tag, const std::string& line)
{
    return tag.empty() ? line : "[" + tag + "] " + line;
}

}  // namespace

HostLog::HostLog(std::ostream& terminal, bool verbose) : terminal_(terminal), verbose_(verbose)
{
    engine::Log::setSink([this](engine::Log::Level level, const std::string& tag,
                                const std::string& line) { write(level, tag, line); });
}

HostLog::~HostLog()
{
    engine::Log::setSink(nullptr);
}

bool HostLog::openFile(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::lock_guard lock(mutex_);
    path_ = path;
    file_.close();
    file_.clear();
    file_.open(path, std::ios::app);
    fileBytes_ = error ? 0 : size;
    if (!file_) {
        terminal_ << "[log] cannot write the log file " << path << std::endl;
        path_.clear();
        return false;
    }
    return true;
}

void HostLog::write(engine::Log::Level level, const std::string& tag, const std::string& line)
{
    const std::string text = withTag(tag, line);
    std::lock_guard lock(mutex_);
    const bool trouble = level == engine::Log::Level::Warn || level == engine::Log::Level::Error;
    if (trouble || verbose_) {
        terminal_ << text << std::endl;
    }
    if (!file_.is_open()) {
        return;
    }
    const std::string entry = engine::LocalTime::now("%Y-%m-%d %H:%M:%S") + " " + text + "\n";
    file_ << entry;
    // Flushed at once: after a crash the last lines are the ones wanted.
    file_.flush();
    fileBytes_ += entry.size();
    if (fileBytes_ > kRotateBytes) {
        rotate();
    }
}

void HostLog::rotate()
{
    file_.close();
    // Should the rename fail the file starts over: its size stays bounded either way.
    std::error_code ignored;
    std::filesystem::rename(path_, path_ + ".1", ignored);
    file_.clear();
    file_.open(path_, std::ios::trunc);
    fileBytes_ = 0;
}

}  // namespace common
