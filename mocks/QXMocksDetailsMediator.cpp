#include "mocks/QXMocksDetailsMediator.h"

#include "core/ScreenFactory.h"
#include "mocks/QXOnlineMockDetailsViewController.h"

QD_REGISTER_CLASS(QXMocksDetailsMediator);

namespace {

constexpr const char* kPushToOnlineMockDetailVcNotification = "kPushToOnlineMockDetailVcNotification";
constexpr const char* kOnlineMockUMShareNotification = "kOnlineMockUMShareNotification";

}  // namespace

std::vector<std::string> QXMocksDetailsMediator::listNotificationInterests() {
    return {kPushToOnlineMockDetailVcNotification, kOnlineMockUMShareNotification};
}

void QXMocksDetailsMediator::handleNotification(const mvc::Notification& notification) {
    if (notification.name() == kOnlineMockUMShareNotification) {
        sharePicker_->open(notification.body());
        return;
    }
    if (notification.name() != kPushToOnlineMockDetailVcNotification) return;
    auto mock = notification.body().objectAs<QXOnlineMockModel>();
    if (!mock) return;
    auto details = std::make_shared<QXOnlineMockDetailsViewController>();
    details->_init();
    details->setMOnlineMockModel(mock);
    screens::pushOnCurrentNavigation(details, true);
}
