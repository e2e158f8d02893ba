/*
 * make builds one bar item per key, each wired to a handler from handing, and creates a mediator
 * that is not yet listening; setOnScreen starts and stops hearing the status notification, and
 * statusHeard lights the key the body names. setOnScreen uses listener_, so it is only called on
 * an object from make.
 */
#include "mocks/bars/QXAnalysisShortCuts.h"

#include "core/WQClient.h"
#include "mocks/bars/QXShortCutItems.h"
#include "platform/foundation/OwnerBound.h"

std::shared_ptr<QXAnalysisShortCuts> QXAnalysisShortCuts::make(const ui::Rect& frame, const std::vector<Key>& keys,
                                                               const char* statusNotification, Status status) {
    auto shortCuts = std::make_shared<QXAnalysisShortCuts>();
    shortCuts->statusNotification_ = statusNotification;
    shortCuts->status_ = status;
    std::vector<YVBarItem> items;
    for (const Key& key : keys)
        items.push_back(QXShortCutItems::item(key.caption, key.icon, key.litIcon,
                                              shortCuts->handing(key.caption, key.notification), key.litCaption));
    shortCuts->bar_ = QXShortCutItems::bar(std::move(items), frame);
    shortCuts->listener_ = std::make_shared<EasyMediator>("QXAnalysisShortCuts");
    return shortCuts;
}

QXAnalysisShortCuts::~QXAnalysisShortCuts() {
    // Only an object built by make has a listener; a default-constructed one has none.
    if (listener_) listener_->shutDown();
}

std::function<void()> QXAnalysisShortCuts::handing(const std::string& caption, const char* notification) {
    return fnd::bindToOwner<>(this, [this, caption, notification] {
        // Unlit before the post, so that a status the post brings at once stays.
        bar_->setLit(caption, false);
        // The key is unlit even while off screen; only the post depends on onScreen_.
        if (onScreen_) WQClient::getInstance()->sendNotification(notification);
    });
}

void QXAnalysisShortCuts::setOnScreen(bool onScreen) {
    onScreen_ = onScreen;
    if (!onScreen) {
        // With FromFirstShowing the mediator keeps listening after the screen goes off.
        if (status_ == Status::WhileOnScreen) listener_->shutDown();
        return;
    }
    // Coming back on screen while still listening does not start the mediator a second time.
    if (listener_->isListening()) return;
    listener_->startUpListen(fnd::bindToOwner<const mvc::Notification&>(this, &QXAnalysisShortCuts::statusHeard),
                             {statusNotification_});
}

void QXAnalysisShortCuts::statusHeard(const mvc::Notification& notification) {
    // The type text, not the name, carries the lit state, and the body is taken as the key's
    // place.
    bar_->setLitAt(static_cast<long>(notification.body().integerValue()), fnd::Value(notification.type()).boolValue());
}
