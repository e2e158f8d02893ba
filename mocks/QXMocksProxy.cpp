#include "mocks/QXMocksProxy.h"

#include "core/JWHTTPSessionManager.h"
#include "core/NavigationAccess.h"
#include "mocks/QXOnlineMockModel.h"
#include "platform/ui/Toast.h"
#include "shell/UIViewActivityAdditions.h"

QD_REGISTER_CLASS(QXMocksProxy);

namespace {

ui::ViewPtr navigationView() {
    auto navigation = NavigationAccess::current();
    auto stack = navigation ? navigation->curNavigationController() : nullptr;
    return stack ? stack->view() : nullptr;
}

}  // namespace

void QXMocksProxy::requestOnlineExamInfoWithSubjectId(long long subjectId, Callback callback) {
    makeLoadingActivity(navigationView(), std::string("正在加载..."));
    JWHTTPSessionManager::sharedManager()->POST(
        "onlineExam/info", fnd::Value(fnd::Dictionary{{"subjectInfoId", fnd::Value(subjectId)}}),
        [callback](const net::DataTaskPtr&, const fnd::Value& reply) {
            hideLoadingActivity(navigationView());
            auto record =
                QXOnlineMockModel::initWithDict(reply.safeObjectForKey("data").safeObjectForKey("subjectInfo"));
            if (callback) callback(record);
        },
        [callback](const net::DataTaskPtr&, const net::ErrorPtr&) {
            auto view = navigationView();
            hideLoadingActivity(view);
            if (view) ui::makeToast(view, "请求详情数据失败", 1.0, ui::ToastPosition::Center);
            if (callback) callback(nullptr);
        });
}
