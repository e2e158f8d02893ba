/*
 * Keeps a count and an enabled flag, and calls the handler only when their combination flips the
 * visible state.
 */
#include "platform/net/NetworkActivityIndicator.h"

namespace net {

NetworkActivityIndicator& NetworkActivityIndicator::shared() {
    static NetworkActivityIndicator indicator;
    return indicator;
}

void NetworkActivityIndicator::incrementActivityCount() {
    // The state is taken before the change, so going from 0 to 1 calls handler(true), while going
    // from 1 to 2 calls nothing.
    bool wasVisible = isNetworkActivityIndicatorVisible();
    ++count_;
    update(wasVisible);
}

void NetworkActivityIndicator::decrementActivityCount() {
    bool wasVisible = isNetworkActivityIndicatorVisible();
    // The count never drops below zero; an extra decrement at 0 changes nothing.
    if (count_ > 0) --count_;
    update(wasVisible);
}

void NetworkActivityIndicator::setEnabled(bool value) {
    bool wasVisible = isNetworkActivityIndicatorVisible();
    enabled_ = value;
    update(wasVisible);
}

void NetworkActivityIndicator::setVisibilityChangeHandler(std::function<void(bool)> handler) {
    handler_ = std::move(handler);
}

void NetworkActivityIndicator::update(bool wasVisible) {
    bool visible = isNetworkActivityIndicatorVisible();
    if (visible != wasVisible && handler_) handler_(visible);
}

}  // namespace net
