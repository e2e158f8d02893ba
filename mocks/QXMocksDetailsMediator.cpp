#include "mocks/QXMocksDetailsMediator.h"

#include "core/ScreenFactory.h"
#include "mocks/QXOnlineMockDetailsViewController.h"

QD_REGISTER_CLASS(QXMocksDetailsMediator);

namespace {

constexpr const char* kPushToOnlineMockDetailVcNotification = "kPushToOnlineMockDetailVcNotification";

}  // namespace

std::vector<std::string> QXMocksDetailsMediator::listNotificationInterests() {
    return {kPushToOnlineMockDetailVcNotification};
}

void QXMocksDetailsMediator::handleNotification(const mvc::Notification& notification) {
    if (notification.name() != kPushToOnlineMockDetailVcNotification) return;
    auto mock = notification.body().objectAs<QXOnlineMockModel>();
    if (!mock) return;
    auto details = std::make_shared<QXOnlineMockDetailsViewController>();
    details->_init();
    details->setMOnlineMockModel(mock);
    screens::pushOnCurrentNavigation(details, true);
}
