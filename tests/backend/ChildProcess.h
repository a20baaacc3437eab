// Runs a piece of a test in a forked child process: to kill it at a chosen moment, or to have
// permission bits bind it as they bind a player.
#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace engine::test {

struct ChildOutcome {
    std::string text;  // what the body returned (empty when the child was killed)
    bool exited = false;
    bool killed = false;    // by SIGKILL
    bool rootKept = false;  // the child could not give root up, so it ran nothing
};

// NOTE: root reads and writes every file whatever its permission bits say, and the tests run as
// root on CI. With `withoutRoot` the child first becomes uid and gid 65534 (nobody) when it is
// root; the folders it uses must let that user in.
inline ChildOutcome runInChild(const std::function<std::string()>& body, bool withoutRoot)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        if (withoutRoot && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(3);
        }
        const std::string text = body();
        const bool written =
            ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        // _exit: the child must not run the parent's exit handlers or flush its streams again.
        ::_exit(written ? 0 : 4);
    }
    ::close(fds[1]);
    ChildOutcome outcome;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0) {
        outcome.text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return outcome;
    }
    outcome.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    outcome.rootKept = WIFEXITED(status) && WEXITSTATUS(status) == 3;
    return outcome;
}

}  // namespace engine::test
