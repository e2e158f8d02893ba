#include "account/YVProfileFieldEditorViewController.h"

#include <functional>
#include <string>

#include "account/YVUserCenterViewController.h"
#include "core/ServerRequest.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TargetAction.h"
#include "shell/YVCellChooseTableViewCell.h"

void YVProfileFieldEditorViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    auto save = ui::TargetAction::block(
        fnd::bindToOwner<const fnd::ObjectPtr&>(this, &YVProfileFieldEditorViewController::saveTapped), saveSelector());
    auto saveItem = ui::BarButtonItem::withTitle("保存", ui::BarButtonItemStyle::Plain, std::move(save));
    navigationItem()->setRightBarButtonItem(saveItem);
}

std::shared_ptr<YVUserInfo> YVProfileFieldEditorViewController::storedRecord() {
    return YVUserInfo::withDict(YVAppInfo::appInfo()->userInfo());
}

namespace {

// What a save changes: the names of the fields it carries.
std::string fieldsChanged(const fnd::Value& fields) {
    std::string names;
    for (const auto& [key, value] : fields.dictionary()) {
        if (key == "userId") continue;
        if (!names.empty()) names += ",";
        names += key;
    }
    return names;
}

}  // namespace

ReadingOrder& YVProfileFieldEditorViewController::saves() {
    static ReadingOrder order;
    return order;
}

void YVProfileFieldEditorViewController::saveTapped() {
    // A second tap before the first save's answer would send the field again.
    if (!sends_.isOut()) save();
}

void YVProfileFieldEditorViewController::sendFields(const fnd::Value& fields) {
    auto pass = sends_.take();
    if (!pass) return;
    // Not bound to the editor: what the server said is shown, and kept, even after it was left.
    std::function<void(const ServerAnswer&)> answer = std::bind_front(
        &YVProfileFieldEditorViewController::answered, weakSelf<YVProfileFieldEditorViewController>(),
        std::weak_ptr<YVUserCenterViewController>(profileBelow()), fields, saves().sending(fieldsChanged(fields)));
    ServerRequest{kSavePath, fields, ServerRequest::Road::OldStyle}.send(
        OneSendAtATime::landing<const ServerAnswer&>(std::move(pass), std::move(answer)));
}

void YVProfileFieldEditorViewController::answered(const std::weak_ptr<YVProfileFieldEditorViewController>& editor,
                                                  const std::weak_ptr<YVUserCenterViewController>& profile,
                                                  const fnd::Value& fields, const ReadingOrder::Ticket& save,
                                                  const ServerAnswer& answer) {
    auto self = editor.lock();
    if (!answer) {
        // A refusal without a text still says that the save failed.
        ui::StatusHUD::showErrorWithStatus(answer.error().failed() ? "请求异常！"
                                                                   : answer.error().textOr("请求异常！"));
        return;
    }
    // A newer save of the field was answered first: the server holds that
    // one, and so do the record and the screens.
    if (saves().take(save)) {
        YVUserCenterViewController::fieldsSaved(fields);
        if (auto shown = profile.lock()) shown->createUI();
    }
    if (self) {
        self->saved(answer->respDesc());
    } else {
        // The editor was left under its "提交中...": the status must not stay up.
        ui::StatusHUD::dismiss();
    }
}

std::shared_ptr<YVUserCenterViewController> YVProfileFieldEditorViewController::profileBelow() {
    auto navigation = navigationController();
    if (!navigation) return nullptr;
    const auto& stack = navigation->viewControllers();
    if (stack.size() < 2) return nullptr;
    return std::dynamic_pointer_cast<YVUserCenterViewController>(stack[stack.size() - 2]);
}

void YVProfileFieldEditorViewController::saved(const std::string& respDesc) {
    didSave(respDesc);
    auto navigation = navigationController();
    if (!navigation) return;
    if (auto below = profileBelow(); below && reloadsProfileOnSave()) below->loaduserInfo();
    navigation->popViewControllerAnimated(true);
}
