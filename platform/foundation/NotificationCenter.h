// The default notification centre of the platform (the facade of the MVC
// layer has its own). Posting is synchronous: every matching observer runs on
// the posting thread before post() returns. Observers are held weakly: one
// that has gone away is never called and is dropped; while a handler runs,
// its observer is kept alive, so a handler may capture the observer's `this`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/OwnerBound.h"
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
    // The same with a member function of the observer as the handler, taking
    // the notification or nothing: `addObserver(self<Screen>(), "Name", &Screen::reload)`.
    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method> && std::is_base_of_v<Object, Owner>
    void addObserver(const std::shared_ptr<Owner>& observer, std::string name, Method method,
                     const std::shared_ptr<Object>& sender = nullptr) {
        addObserver(observer, std::move(name), bindToOwner<const Notification&>(observer, method), sender);
    }
    // Removes the observer for every name, or for one name.
    void removeObserver(const Object* observer);
    void removeObserver(const Object* observer, std::string_view name);

    void post(std::string name, const std::shared_ptr<Object>& sender = nullptr, Value userInfo = {});
    void post(const Notification& notification);

    // Drops every registration (between tests).
    void reset();
    // The registrations whose observer is still alive (for tests and diagnostics).
    std::size_t observerCount() const;
    // Those registrations as "<observer's class> for \"<name>\"" (every name: "for every name").
    std::vector<std::string> liveObservers() const;

    NotificationCenter();
    ~NotificationCenter();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fnd
