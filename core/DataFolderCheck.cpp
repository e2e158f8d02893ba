#include "core/DataFolderCheck.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/AlertView.h"

namespace DataFolderCheck {

std::string messageFor(const std::filesystem::path& folder) {
    return "数据目录无法写入，本次的做题记录、笔记和设置都无法保存。请检查数据目录的写入权限：" + folder.string();
}

bool alertIfUnwritable() {
    auto unwritable = fnd::sandbox::unwritableDataFolder();
    if (!unwritable) return false;
    fnd::logWarning("the data folder cannot be written: %@ (%@); what it holds is read, nothing new is kept",
                    unwritable->folder.string(), unwritable->reason.message());
    ui::AlertView::make("系统提示", messageFor(fnd::sandbox::home()), nullptr, "确定")->show();
    return true;
}

}  // namespace DataFolderCheck
