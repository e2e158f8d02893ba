// An observer of the facade's view: a notify method and the context object it
// belongs to, by which it is removed again.
#pragma once

#include <functional>

#include "platform/mvc/Notification.h"

namespace mvc {

struct Observer {
    std::function<void(const Notification&)> notifyMethod;
    const void* context = nullptr;

    void notifyObserver(const Notification& notification) const {
        if (notifyMethod) notifyMethod(notification);
    }
    bool compareNotifyContext(const void* other) const { return context == other; }
};

}  // namespace mvc
