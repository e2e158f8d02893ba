// At launch: a data folder that cannot be written (a home made read-only, a
// disk mounted read-only, a full disk), or a store that could only be
// opened for reading (a full disk with no room for its shared memory:
// fnd::readonlystores),
// keeps nothing new of the run: answers, notes, settings, a new login. What
// the stores hold is still read and shown, the session and earlier progress
// among it. The candidate is told once, by one alert titled "系统提示" that
// stays until they dismiss it, as the product tells of a condition they
// must act on: the folder to give its rights back to, or the storage to
// make room in.
#pragma once

#include <filesystem>
#include <string>

namespace DataFolderCheck {

// The alert's message for a folder that cannot be written, naming it.
std::string messageFor(const std::filesystem::path& folder);
// The alert's message for a disk with no room.
inline constexpr const char* kNoRoomMessage =
    "存储空间已满，之前的做题进度和登录信息仍然保留，但新的做题记录、笔记和设置都无法保存。请清理存储空间后重新打开。";
// Tries the data folders and takes the stores opened for reading only; when
// one cannot be written, logs why and shows the alert. Whether it did.
bool alertIfUnwritable();

}  // namespace DataFolderCheck
