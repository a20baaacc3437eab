// A private Xvfb display for the window benchmarks, so that they measure the window as a player
// sees it without touching the desktop. Needs Xvfb (scripts/setup.sh installs it).
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace bench {

class VirtualDisplay {
public:
    // Starts Xvfb on a free display and sets DISPLAY to it; ok() says whether it came up.
    VirtualDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        server_ = fork();
        if (server_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1280x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char number[16] = {};
        std::size_t got = 0;
        while (got + 1 < sizeof number) {
            const ssize_t n = read(fds[0], number + got, 1);
            if (n <= 0 || number[got] == '\n') {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        close(fds[0]);
        number[got] = '\0';
        if (got > 0) {
            setenv("DISPLAY", (std::string(":") + number).c_str(), 1);
            ok_ = true;
        }
    }
    ~VirtualDisplay()
    {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return ok_; }

private:
    pid_t server_ = -1;
    bool ok_ = false;
};

}  // namespace bench
