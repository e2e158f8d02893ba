// A data folder that cannot take what the run writes (a full disk, the
// file-size limit; a home made read-only, a disk mounted read-only), or a
// store that could only be opened for reading (fnd::readonlystores): what
// the stores hold is still read and shown, the session and earlier progress
// among it, while the new answers, notes and settings of the run live in
// memory until the disk takes them again. The candidate is told once a run,
// by one alert titled "系统提示" that stays until they dismiss it, as the
// product tells of a condition they must act on: the storage to make room
// in, or the folder to give its rights back to; and not to close the
// application meanwhile, which would lose what waits in memory.
//
// The application delegate keeps one from launch: it checks the folders
// and the stores then, and from then on covers a setting the user defaults'
// file refuses (a switch turned on a disk that filled up meanwhile), which
// nothing else tells. Progress refused so is told by its own line
// (UnsavedProgressNotice), and no alert follows for it.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WriteRefusal.h"

class DataFolderCheck : public fnd::Object {
public:
    static constexpr const char* kTitle = "系统提示";

    // The alert's message: why nothing reaches the disk now; whether what
    // the stores held could be read (`readWhole`: every store read; else
    // earlier progress is said lost to this run, never "still shown"); that
    // the run's new work is kept while the application stays open and saved
    // by itself once the disk takes it; and what to do: make room, or give
    // the folder named its rights back.
    static std::string messageFor(fnd::WriteRefusal why, bool readWhole, const std::filesystem::path& folder = {});

    // Tries the data folders and takes the stores opened for reading only;
    // when something cannot be written, logs why and shows the alert.
    // Whether it did.
    bool alertIfUnwritable();
    // From now on: after a write of the user defaults that the file refused
    // and that held a setting (a key that is no progress), the alert in the
    // words for the reason, unless one was shown this run.
    void listen();
    // Whether the alert was shown this run.
    bool shown() const { return shown_; }

private:
    // On the writing thread.
    void writeRefused(const fnd::UserDefaults::RefusedWrite& refused);
    void settingRefused(const fnd::UserDefaults::RefusedWrite& refused);
    void show(const std::string& message);

    std::atomic<bool> shown_{false};
};
