// The controller side of the facade: a command class is bound to a
// notification name; each notification of that name makes a new command and
// runs execute with the notification.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/mvc/Notification.h"

namespace mvc {

class Command : public fnd::Object {
public:
    virtual void execute(const Notification& notification) = 0;
};

using CommandFactory = std::function<std::shared_ptr<Command>()>;

template <class T>
CommandFactory commandClass() {
    return [] { return std::static_pointer_cast<Command>(std::make_shared<T>()); };
}

}  // namespace mvc
