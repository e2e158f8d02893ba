/*
 * Reads whole files and writes files atomically. Each write goes to a sibling named
 * "<target>.tmp<digits>", is fsynced and closed, then renamed over the target. On any failure the
 * temporary is unlinked. isTemporaryOf recognises that naming pattern, which lets
 * removeAtomicWriteLeftovers and isAtomicWriteTemporary find temporaries that a killed process
 * left behind.
 */
#include "platform/foundation/FileUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>

namespace fnd {

// An empty file yields an empty string, not nullopt; only a file that cannot be opened, or a
// failed read, gives nothing.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(content).str();
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp";

std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
    std::random_device random;
    auto temporary = path;
    // The suffix is the mark followed by the decimal value of one random_device draw, for example
    // "state.json" becomes "state.json.tmp3141592653".
    temporary += std::string(kTemporaryMark) + std::to_string(random());
    return temporary;
}

// "<name>.tmp<digits>": a temporary file of `name`'s atomic writes.
bool isTemporaryOf(std::string_view candidate, std::string_view name) {
    // The size test requires at least one character after the mark, so "name.tmp" with no digits
    // is rejected.
    if (candidate.size() <= name.size() + kTemporaryMark.size() || candidate.substr(0, name.size()) != name)
        return false;
    std::string_view rest = candidate.substr(name.size());
    if (rest.substr(0, kTemporaryMark.size()) != kTemporaryMark) return false;
    rest.remove_prefix(kTemporaryMark.size());
    return std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isAtomicWriteTemporary(std::string_view fileName) {
    auto mark = fileName.rfind(kTemporaryMark);
    // rfind takes the last mark, so "a.tmp.tmp5" is read as base "a.tmp"; mark > 0 rejects names
    // that begin with the mark and so have no base.
    return mark != std::string_view::npos && mark > 0 && isTemporaryOf(fileName, fileName.substr(0, mark));
}

int removeAtomicWriteLeftovers(const std::filesystem::path& path) {
    std::error_code error;
    auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string name = path.filename().string();
    int removed = 0;
    // Iteration stops at the first directory error, so a missing folder yields 0.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!isTemporaryOf(it->path().filename().string(), name)) continue;
        std::error_code removeError;
        // A file that cannot be removed is skipped and not counted.
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

Result<void, std::error_code> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                                  bool ownerOnly) {
    std::error_code error;
    // A folder made for a private file is private too.
    if (path.has_parent_path() && std::filesystem::create_directories(path.parent_path(), error) && ownerOnly)
        std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
    auto temporary = temporaryBeside(path);
    // O_TRUNC clears any file that already has the same random name; the mode is further reduced
    // by the process umask.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, ownerOnly ? 0600 : 0644);
    if (fd < 0) return failure(std::error_code(errno, std::generic_category()));
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    int reason = 0;
    while (left > 0 && reason == 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // EINTR retries the same write; any other error stops the loop, and it is reported
            // after the descriptor is closed.
            if (errno != EINTR) reason = errno;
            continue;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // fsync comes before the rename so that the new name never points at data not yet on disk.
    if (reason == 0 && ::fsync(fd) != 0) reason = errno;
    if (::close(fd) != 0 && reason == 0) reason = errno;
    // rename replaces the target in one step because the temporary lives in the same folder.
    if (reason == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) reason = errno;
    if (reason == 0) return {};
    ::unlink(temporary.c_str());
    return failure(std::error_code(reason, std::generic_category()));
}

}  // namespace fnd
