/*
 * Fetches one online mock's details by subject id, showing a loading box on the navigation
 * controller's view while the request runs.
 */
#include "mocks/QXMocksProxy.h"

#include "core/NavigationAccess.h"
#include "core/ServerRequest.h"
#include "mocks/QXOnlineMockModel.h"
#include "platform/ui/Toast.h"
#include "shell/UIViewActivityAdditions.h"

QD_REGISTER_CLASS(QXMocksProxy);

namespace {

// Null when there is no navigation access or no current controller; the loading and toast calls
// here receive that view.
ui::ViewPtr navigationView() {
    auto navigation = NavigationAccess::current();
    auto stack = navigation ? navigation->curNavigationController() : nullptr;
    return stack ? stack->view() : nullptr;
}

}  // namespace

void QXMocksProxy::requestOnlineExamInfoWithSubjectId(long long subjectId, Callback callback) {
    makeLoadingActivity(navigationView(), std::string("正在加载..."));
    ServerRequest{"onlineExam/info", fnd::Dictionary{{"subjectInfoId", fnd::Value(subjectId)}}}.send(
        [callback](const ServerAnswer& answer) {
            // Looked up again when the answer arrives, so the box is hidden from whichever view is
            // current then.
            auto view = navigationView();
            hideLoadingActivity(view);
            if (!hasReply(answer)) {
                if (view) ui::makeToast(view, "请求详情数据失败", 1.0, ui::ToastPosition::Center);
                // A failed transfer still calls back, with null.
                if (callback) callback(nullptr);
                return;
            }
            auto record = QXOnlineMockModel::initWithDict(
                replyOf(answer).safeObjectForKey("data").safeObjectForKey("subjectInfo"));
            if (callback) callback(record);
        });
}
