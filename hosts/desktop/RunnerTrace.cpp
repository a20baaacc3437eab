// The trace file and the store wrapper that reports each commit before and after it is made.
#include "hosts/desktop/RunnerTrace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace desktop {

class TracedStore : public engine::SettingsStore {
public:
    TracedStore(RunnerTrace& trace, std::unique_ptr<engine::SettingsStore> inner)
        : trace_(trace), inner_(std::move(inner))
    {
    }

    std::optional<std::int32_t> read(const std::string& key) override { return inner_->read(key); }
    void write(const std::string& key, std::int32_t value) override
    {
        inner_->write(key, value);
        pending_.emplace_back(key, value);
    }
    bool commit() override
    {
        if (pending_.empty()) {
            return inner_->commit();
        }
        const std::string number = std::to_string(++trace_.commits_);
        std::string text = "commit " + number;
        for (const auto& [key, value] : pending_) {
            text += ' ' + key + '=' + std::to_string(value);
        }
        trace_.line(text);
        pending_.clear();
        const bool made = inner_->commit();
        trace_.line((made ? "committed " : "failed ") + number);
        return made;
    }
    std::string failure() const override { return inner_->failure(); }
    std::vector<std::pair<std::string, std::int32_t>> entries() override
    {
        return inner_->entries();
    }
    void sync(engine::Durability durability) override { inner_->sync(durability); }
    // A commit of its own, traced as one with the value it will leave (the runner calls it on
    // its one thread, so nothing changes the key meanwhile).
    std::optional<std::int32_t> addDurably(const std::string& key, std::int32_t delta) override
    {
        const std::string number = std::to_string(++trace_.commits_);
        const std::int64_t expected = std::int64_t{inner_->read(key).value_or(0)} + delta;
        trace_.line("commit " + number + ' ' + key + '=' + std::to_string(expected));
        const auto value = inner_->addDurably(key, delta);
        trace_.line((value ? "committed " : "failed ") + number);
        return value;
    }

private:
    RunnerTrace& trace_;
    std::unique_ptr<engine::SettingsStore> inner_;
    std::vector<std::pair<std::string, std::int32_t>> pending_;
};

std::unique_ptr<RunnerTrace> RunnerTrace::open(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return nullptr;
    }
    // A pipe whose reader is gone fails the write instead of ending the runner.
    std::signal(SIGPIPE, SIG_IGN);
    return std::unique_ptr<RunnerTrace>(new RunnerTrace(fd));
}

RunnerTrace::~RunnerTrace()
{
    ::close(fd_);
}

void RunnerTrace::frameDone(long frame)
{
    line("frame " + std::to_string(frame));
}

std::unique_ptr<engine::SettingsStore> RunnerTrace::traced(
    std::unique_ptr<engine::SettingsStore> inner)
{
    return std::make_unique<TracedStore>(*this, std::move(inner));
}

void RunnerTrace::line(const std::string& text)
{
    const std::string whole = text + '\n';
    std::size_t done = 0;
    while (done < whole.size()) {
        const ssize_t wrote = ::write(fd_, whole.data() + done, whole.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return;  // a reader that went away takes nothing from the game
        }
        done += static_cast<std::size_t>(wrote);
    }
}

}  // namespace desktop
