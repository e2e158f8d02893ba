/*
 * Runs the desktop's file dialog as a child process and reads the chosen path from its standard
 * output without blocking the main run loop. choosePicture checks the host flag and the PATH, then
 * spawns the program with its stdout on a pipe's write end. It registers a readable source on the
 * read end that appends each chunk to a shared Running record. When a read returns zero or fails,
 * finish removes the source, reaps the child and passes the trimmed output to the completion.
 */
#include "platform/ui/FileDialog.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"

extern char** environ;

namespace ui {

namespace {

// Set only by setOfferedByHost; while it is false, isAvailable is false and choosePicture
// completes at once with nothing.
bool offered = false;

// Tries each PATH entry in order and returns the first executable with the name; an unset PATH
// gives nothing.
std::optional<std::filesystem::path> programOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    for (const std::string& folder : fnd::text::split(path, ":")) {
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        // Empty PATH entries (as in "a::b") are skipped rather than tried as the working
        // directory.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// One running dialog: the child, the read end of its output and what it printed so far.
struct Running {
    pid_t pid = -1;
    int fd = -1;
    std::string output;
    std::shared_ptr<fnd::PollSource> source;
    FileDialog::Completion completion;
};

void finish(const std::shared_ptr<Running>& running) {
    fnd::RunLoop::main().removePollSource(running->source);
    // Resetting breaks the cycle between the record and its source's block, so the record can be
    // freed once the last block call returns.
    running->source.reset();  // the source's block holds `running`
    ::close(running->fd);
    int status = 0;
    ::waitpid(running->pid, &status, 0);
    std::string chosen = fnd::text::trimmed(running->output);
    // A chosen path needs a normal exit with status 0 and non-empty output; any other exit, a
    // signal or empty output gives nothing.
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !chosen.empty();
    // Moved out first so this record cannot run the completion a second time.
    auto completion = std::move(running->completion);
    if (completion) completion(ok ? std::optional<std::filesystem::path>(chosen) : std::nullopt);
}

}  // namespace

void FileDialog::setOfferedByHost(bool isOffered) { offered = isOffered; }

bool FileDialog::isAvailable() { return offered && programOnPath("zenity").has_value(); }

void FileDialog::choosePicture(const std::string& title, const std::filesystem::path& folder, Completion completion) {
    auto program = programOnPath("zenity");
    int pipeFds[2];
    // Not offered, no program on the PATH or no pipe: the completion runs synchronously with
    // nothing, before this call returns. O_CLOEXEC keeps both pipe ends out of other children; the
    // dup2 copy on stdout loses the flag and so survives exec.
    if (!offered || !program || ::pipe2(pipeFds, O_CLOEXEC) != 0) {
        if (completion) completion(std::nullopt);
        return;
    }
    // Appending an empty component gives the folder with a trailing separator, so the name reads
    // as a folder to start in rather than a file name.
    std::vector<std::string> arguments = {program->string(), "--file-selection", "--title=" + title,
                                          "--filename=" + (folder / "").string(),
                                          "--file-filter=图片 | *.jpg *.jpeg *.png *.JPG *.JPEG *.PNG"};
    std::vector<char*> argv;
    // argv points into `arguments`, which must stay alive until posix_spawn returns.
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    auto running = std::make_shared<Running>();
    int spawned = posix_spawn(&running->pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // posix_spawn returns an error number instead of setting errno; that number is what is logged.
    if (spawned != 0) {
        ::close(pipeFds[0]);
        fnd::logWarning("file dialog could not start: %d", spawned);
        if (completion) completion(std::nullopt);
        return;
    }
    running->fd = pipeFds[0];
    running->completion = std::move(completion);
    // The block captures `running`, which keeps the record alive for as long as the source exists.
    running->source = fnd::RunLoop::main().addFileSource(running->fd, fnd::FileEvents::Readable, [running](short) {
        char buffer[4096];
        ssize_t count = ::read(running->fd, buffer, sizeof buffer);
        // At most 4096 bytes per wakeup; longer output arrives over several calls and is joined in
        // `output`.
        if (count > 0) {
            running->output.append(buffer, static_cast<std::size_t>(count));
            return;
        }
        finish(running);
    });
}

}  // namespace ui
