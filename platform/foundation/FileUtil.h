// Whole-file reads and atomic writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/foundation/Result.h"

namespace fnd {

std::optional<std::string> readFile(const std::filesystem::path& path);
// Writes to a temporary file beside the target, flushes it to disk, then
// renames it over the target: readers see the old or the new file, never a
// part. Creates missing parent folders. `ownerOnly` makes the file 0600 (and
// a parent folder it had to make 0700).
// A write that cannot be made whole (a full disk, the process's file-size
// limit, a folder that cannot be written) fails with the system's reason,
// removes its temporary and leaves the target as it was.
Result<void, std::error_code> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                                  bool ownerOnly = false);
// Removes the temporary files that atomic writes of `path` left behind when
// the process died before the rename. Call it when the owner of the file
// starts, before any write of its own. Returns how many were removed.
int removeAtomicWriteLeftovers(const std::filesystem::path& path);
// Whether a file name is that of an atomic write's temporary
// ("<name>.tmp<digits>"): one found in a folder (not under way in this
// process) is a write that a kill cut short.
bool isAtomicWriteTemporary(std::string_view fileName);

}  // namespace fnd
