#include "core/DataFolderCheck.h"

#include <algorithm>
#include <optional>

#include "core/ProgressWrites.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ReadOnlyStores.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/AlertView.h"

namespace {

// What happened, then what became of what the stores held.
constexpr const char* kNoRoom = "存储空间已满，";
constexpr const char* kNotWritable = "数据目录无法写入，";
constexpr const char* kNoRoomKept = "之前的做题进度和登录信息仍然保留。";
constexpr const char* kNotWritableKept = "之前的做题进度仍会显示。";
constexpr const char* kNotRead = "之前的做题进度无法读取。";
// What to do, and what becomes of the run's new work meanwhile. A restart
// would lose it: the candidate is asked to keep the application open.
constexpr const char* kMakeRoom =
    "请清理存储空间：新的做题记录、笔记和设置在应用打开期间都会保留，有空间后自动保存，在此之前请不要关闭应用。";
constexpr const char* kGiveRights =
    "新的做题记录、笔记和设置在应用打开期间都会保留，数据目录可以写入后自动保存，在此之前请不要关闭应用。"
    "请检查数据目录的写入权限：";

// The one message of this launch: a data folder that cannot be written
// first (no room, or no right to write), then a store read for want of
// room, then a store that may not be written in a folder that may.
std::optional<std::string> messageOfThisLaunch() {
    const auto readOnly = fnd::readonlystores::takeUntold();
    const bool readWhole =
        std::all_of(readOnly.begin(), readOnly.end(), [](const auto& store) { return store.readWhole; });
    if (auto unwritable = fnd::sandbox::unwritableDataFolder()) {
        fnd::logWarning(unwritable->why == fnd::WriteRefusal::NoRoom ? "the data folder has no room: %@ (%@)"
                                                                     : "the data folder cannot be written: %@ (%@)",
                        unwritable->folder.string(), unwritable->reason.message());
        return DataFolderCheck::messageFor(unwritable->why, readWhole, fnd::sandbox::home());
    }
    auto noRoom = std::find_if(readOnly.begin(), readOnly.end(),
                               [](const auto& store) { return store.why == fnd::WriteRefusal::NoRoom; });
    if (noRoom != readOnly.end()) {
        fnd::logWarning("the storage is full: %@ is read as it is", noRoom->file.string());
        return DataFolderCheck::messageFor(fnd::WriteRefusal::NoRoom, readWhole);
    }
    if (readOnly.empty()) return std::nullopt;
    fnd::logWarning("%@ cannot be written: what it holds is read as it is", readOnly.front().file.string());
    return DataFolderCheck::messageFor(fnd::WriteRefusal::NotWritable, readWhole, readOnly.front().file.parent_path());
}

}  // namespace

std::string DataFolderCheck::messageFor(fnd::WriteRefusal why, bool readWhole, const std::filesystem::path& folder) {
    if (why == fnd::WriteRefusal::NoRoom)
        return std::string(kNoRoom) + (readWhole ? kNoRoomKept : kNotRead) + kMakeRoom;
    return std::string(kNotWritable) + (readWhole ? kNotWritableKept : kNotRead) + kGiveRights + folder.string();
}

bool DataFolderCheck::alertIfUnwritable() {
    if (shown_) return false;
    auto message = messageOfThisLaunch();
    if (!message) return false;
    show(*message);
    return true;
}

void DataFolderCheck::listen() {
    fnd::UserDefaults::onRefusedWrite(
        fnd::bindToOwner<const fnd::UserDefaults::RefusedWrite&>(this, &DataFolderCheck::writeRefused));
}

void DataFolderCheck::writeRefused(const fnd::UserDefaults::RefusedWrite& refused) {
    if (shown_) return;
    fnd::dispatchAsyncMain(this, [this, refused] { settingRefused(refused); });
}

// Progress keys are told by the progress' own line as they fail; a write
// that held nothing else needs no alert.
void DataFolderCheck::settingRefused(const fnd::UserDefaults::RefusedWrite& refused) {
    if (shown_ || std::all_of(refused.keys.begin(), refused.keys.end(), ProgressWrites::isProgress)) return;
    fnd::logWarning("user defaults: a setting could not be written (%@): %@", fnd::describe(refused.why),
                    refused.file.string());
    show(messageFor(refused.why, true, refused.file.parent_path()));
}

void DataFolderCheck::show(const std::string& message) {
    shown_ = true;
    ui::AlertView::make(kTitle, message, nullptr, "确定")->show();
}
