#include "core/DataFolderCheck.h"

#include <algorithm>
#include <optional>

#include "platform/foundation/Log.h"
#include "platform/foundation/ReadOnlyStores.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/AlertView.h"

namespace DataFolderCheck {

namespace {

// Followed by the folder.
constexpr const char* kUnwritableMessage =
    "数据目录无法写入，之前的做题进度仍会显示，但新的做题记录、笔记和设置都无法保存。请检查数据目录的写入权限：";

// The one message of this launch: a data folder that takes nothing (no
// room, or no right to write) first, then a store read for want of room,
// then a store that may not be written in a folder that may.
std::optional<std::string> messageOfThisLaunch() {
    const auto readOnly = fnd::readonlystores::takeUntold();
    if (auto unwritable = fnd::sandbox::unwritableDataFolder()) {
        if (unwritable->why == fnd::WriteRefusal::NoRoom) {
            fnd::logWarning("the data folder has no room: %@ (%@); what it holds is read, nothing new is kept",
                            unwritable->folder.string(), unwritable->reason.message());
            return std::string(kNoRoomMessage);
        }
        fnd::logWarning("the data folder cannot be written: %@ (%@); what it holds is read, nothing new is kept",
                        unwritable->folder.string(), unwritable->reason.message());
        return messageFor(fnd::sandbox::home());
    }
    auto noRoom = std::find_if(readOnly.begin(), readOnly.end(),
                               [](const auto& store) { return store.why == fnd::WriteRefusal::NoRoom; });
    if (noRoom != readOnly.end()) {
        fnd::logWarning("the storage is full: %@ is read as it is, nothing new is kept", noRoom->file.string());
        return std::string(kNoRoomMessage);
    }
    if (readOnly.empty()) return std::nullopt;
    fnd::logWarning("%@ cannot be written: what it holds is read, nothing new is kept", readOnly.front().file.string());
    return messageFor(readOnly.front().file.parent_path());
}

}  // namespace

std::string messageFor(const std::filesystem::path& folder) { return kUnwritableMessage + folder.string(); }

bool alertIfUnwritable() {
    auto message = messageOfThisLaunch();
    if (!message) return false;
    ui::AlertView::make("系统提示", *message, nullptr, "确定")->show();
    return true;
}

}  // namespace DataFolderCheck
