// Store files that cannot be read (an SQLite store, StoreCheck.h; the
// secrets' file), moved out of the way so that a fresh store takes their
// place, and the run's record of them, from which the application tells the
// candidate.
//
// A broken file is kept beside itself for diagnosis under a dated name in
// the device's zone: "QXDS.db" becomes "QXDS.db.broken-20261215-200312"
// ("…-2", "…-3" when that name is taken), and its journal files ("-wal",
// "-shm", "-journal") go with it under the same name. They move first: a
// journal left beside the fresh file would be replayed into it. A main file
// already gone beside its journals (StoreCheck.h) leaves only them to move.
//
// Every file set aside is noted once a run. `kStoreSetAsideNotification`
// (the file's path as its user info) is then posted on the main queue, and
// `takeUntold` hands each noted file out once, to whoever tells the
// candidate: a store opened at start is set aside before anyone listens.
// Any thread may set a file aside.
//
// The word is due until it has been said: a copy is marked untold by an
// empty file beside it ("QXDS.db.broken-20261215-200312.untold"), made
// before the copy is moved and removed once the candidate has been told
// (`told`). A run killed in between (a store is set aside a few hundredths
// of a second after the start, its status shows later) leaves the mark, and
// the next run notes that copy again when it first opens the store
// (`recallUntold`), so it is told then, and once: a mark whose copy is not
// there (the kill came before the move) is dropped.
#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/foundation/Result.h"

namespace fnd::brokenstores {

inline constexpr const char* kStoreSetAsideNotification = "QDStoreSetAsideNotification";

// Moves the file and its journal files aside, marked untold, and notes it;
// the name the file is kept under, or why it could not be moved (then it is
// not noted).
Result<std::filesystem::path, std::error_code> setAside(const std::filesystem::path& file);

// Notes the copies of the file that earlier runs set aside and did not get
// told, as if set aside now. Call it when a store first opens its file; once
// a run per file (later calls do nothing).
void recallUntold(const std::filesystem::path& file);

// The files set aside this run (by the path they had) not handed out yet, in
// the order they were set aside; each is handed out once.
std::vector<std::filesystem::path> takeUntold();

// The candidate has been told of these files (as takeUntold gave them): the
// marks of their copies noted so far go, and no later run tells them again.
void told(const std::vector<std::filesystem::path>& files);

// Forgets every file noted and recalled, as a new process starts (between tests).
void forget();

}  // namespace fnd::brokenstores
