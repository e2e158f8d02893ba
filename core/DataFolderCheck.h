// At launch: a data folder that cannot be written (a home made read-only, a
// disk mounted read-only) keeps nothing of the run: answers, notes,
// settings, a new login. The candidate is told once, by an alert titled
// "系统提示" that stays until they dismiss it, as the product tells of a
// condition they must act on, naming the folder to give its rights back.
// What the folder holds is still read, the session among it.
#pragma once

#include <filesystem>
#include <string>

namespace DataFolderCheck {

// The alert's message, naming the data folder.
std::string messageFor(const std::filesystem::path& folder);
// Tries the data folders; when one cannot be written, logs why and shows
// the alert. Whether it did.
bool alertIfUnwritable();

}  // namespace DataFolderCheck
