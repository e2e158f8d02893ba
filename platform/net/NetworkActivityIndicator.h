// Counts the transfers in flight so that the status area can show a
// spinner while the network is busy. The session managers count every data
// task; the user interface listens for the visible state. UI thread.
#pragma once

#include <functional>

namespace net {

class NetworkActivityIndicator {
public:
    static NetworkActivityIndicator& shared();

    void incrementActivityCount();
    void decrementActivityCount();
    int activityCount() const { return count_; }
    bool isNetworkActivityIndicatorVisible() const { return enabled_ && count_ > 0; }

    // Off: the indicator never shows.
    void setEnabled(bool value);
    bool isEnabled() const { return enabled_; }
    // Forgets every count without calling the handler (between tests: a
    // transfer whose answer was dropped unheard is never counted down).
    void reset() { count_ = 0; }
    // Called whenever the visible state changes.
    void setVisibilityChangeHandler(std::function<void(bool visible)> handler);

private:
    NetworkActivityIndicator() = default;
    void update(bool wasVisible);

    int count_ = 0;
    bool enabled_ = true;
    std::function<void(bool)> handler_;
};

}  // namespace net
