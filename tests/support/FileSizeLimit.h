// The test process's file-size limit lowered for a scope, with the signal a
// write past it raises ignored, as the application ignores it: a write past
// the limit then fails (EFBIG), as it does on a full disk (ENOSPC), instead
// of ending the process. Both are restored when the scope ends.
//
// The limit holds for every file the process writes, the case's own output
// among them when the batch runner reads it from a file: keep the scope to
// the write under test, and start a sample server before it (a child takes
// the limit with it).
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace qd::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &savedAction_);
        rlimit lowered{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::sigaction(SIGXFSZ, &savedAction_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    struct sigaction savedAction_ {};
};

}  // namespace qd::test
