// A virtual X server (Xvfb) of the test's own, on a free display number,
// which becomes DISPLAY for this process while it lives; not ready where Xvfb
// is not installed.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

extern char** environ;

namespace qd::test {

class VirtualDisplay {
public:
    VirtualDisplay() {
        if (const char* value = std::getenv("DISPLAY")) previous_ = value;
        int fds[2];
        if (::pipe(fds) != 0) return;
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                              "800x1200x24", "-nolisten",  "tcp",      nullptr};
        if (::posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (pid_ && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return;
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        ready_ = true;
    }
    ~VirtualDisplay() {
        if (ready_) {
            if (previous_) ::setenv("DISPLAY", previous_->c_str(), 1);
            else ::unsetenv("DISPLAY");
        }
        if (!pid_) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ready() const { return ready_; }

private:
    pid_t pid_ = 0;
    bool ready_ = false;
    std::optional<std::string> previous_;
};

}  // namespace qd::test
