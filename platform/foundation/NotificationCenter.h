// The default notification centre of the platform (the facade of the MVC
// layer has its own). Posting is synchronous: every matching observer runs on
// the posting thread before post() returns. Observers are held weakly: one
// that has gone away is never called and is dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace fnd {

struct Notification {
    std::string name;
    ObjectPtr object;  // the sender, may be nothing
    Value userInfo;
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // Calls the handler for every notification of that name (every name when
    // empty) from that sender (any sender when nothing), while the observer lives.
    void addObserver(const std::shared_ptr<Object>& observer, std::string name, Handler handler,
                     const std::shared_ptr<Object>& sender = nullptr);
    // Removes the observer for every name, or for one name.
    void removeObserver(const Object* observer);
    void removeObserver(const Object* observer, std::string_view name);

    void post(std::string name, const std::shared_ptr<Object>& sender = nullptr, Value userInfo = {});
    void post(const Notification& notification);

    // Drops every registration (between tests).
    void reset();

    NotificationCenter();
    ~NotificationCenter();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fnd
