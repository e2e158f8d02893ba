/*
 * Gives the detail screen and the sign-up form their shared setup, and one listener for payment
 * outcomes that lives until the screen is destroyed and routes each outcome to the subclass.
 */
#include "mocks/detail/QXOnlineMockScreen.h"

#include "mocks/QXMocksNotifications.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/NavigationItem.h"

QXOnlineMockScreen::~QXOnlineMockScreen() {
    // The listener exists only once checkMediator has run, so a screen that was never loaded has
    // nothing to shut down.
    if (_mpMediator) _mpMediator->shutDown();
}

void QXOnlineMockScreen::checkMediator() {
    if (_mpMediator) return;
    _mpMediator = std::make_shared<EasyMediator>(className());
    _mpMediator->startUpListen(
        fnd::bindToOwner<const mvc::Notification&>(this, &QXOnlineMockScreen::handlePayNotification),
        {kPayOrderSuccessNotification, kPayOrderFailureNotification});
}

std::optional<long long> QXOnlineMockScreen::mockOfOutcome(const mvc::Notification& notification) const {
    // A non-empty type is read as the mock id. An empty one is taken to mean the mock on show;
    // with no mock shown, the outcome belongs to none.
    if (!notification.type().empty()) return fnd::Value(notification.type()).integerValue();
    if (mOnlineMockModel) return mOnlineMockModel->id_;
    return std::nullopt;
}

void QXOnlineMockScreen::setUpScreen(const std::string& screenTitle) {
    title = screenTitle;
    navigationItem()->title = title;
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::hex(0xF0F0F0));
}
