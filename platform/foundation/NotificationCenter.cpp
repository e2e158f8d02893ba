/*
 * Keeps a mutex-guarded list of registrations, each with a weakly held observer, its raw address
 * for removal, a name filter, an optional weak sender filter and a shared handler. post prunes
 * dead observers and, under the lock, copies the matching handlers with strong references to their
 * observers. It then calls each one unlocked, first rechecking that its handler is still
 * registered. Removal matches the raw address, so it still works from an observer's destructor,
 * after its weak pointer has already expired.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace fnd {

struct NotificationCenter::Impl {
    struct Registration {
        std::weak_ptr<Object> observer;
        const Object* observerAddress;
        std::string name;
        std::weak_ptr<Object> sender;
        // Kept apart from `sender`, so a registration whose sender has died matches nothing
        // instead of every sender.
        bool anySender;
        // Shared so that each registration has an identity that post can look for, even when two
        // registrations share an observer and a name.
        std::shared_ptr<Handler> handler;
    };
    std::mutex mutex;
    std::vector<Registration> registrations;
};

NotificationCenter::NotificationCenter() : impl_(std::make_unique<Impl>()) {}
NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const std::shared_ptr<Object>& observer, std::string name, Handler handler,
                                     const std::shared_ptr<Object>& sender) {
    // A null observer or an empty handler is ignored without notice.
    if (!observer || !handler) return;
    std::lock_guard lock(impl_->mutex);
    impl_->registrations.push_back({observer, observer.get(), std::move(name), sender, sender == nullptr,
                                    std::make_shared<Handler>(std::move(handler))});
}

void NotificationCenter::removeObserver(const Object* observer) {
    std::lock_guard lock(impl_->mutex);
    // Removes every registration at that address; with none, nothing changes.
    std::erase_if(impl_->registrations, [&](const auto& r) { return r.observerAddress == observer; });
}

void NotificationCenter::removeObserver(const Object* observer, std::string_view name) {
    std::lock_guard lock(impl_->mutex);
    std::erase_if(impl_->registrations, [&](const auto& r) { return r.observerAddress == observer && r.name == name; });
}

void NotificationCenter::post(std::string name, const std::shared_ptr<Object>& sender, Value userInfo) {
    post(Notification{std::move(name), sender, std::move(userInfo)});
}

void NotificationCenter::post(const Notification& notification) {
    // Handlers run outside the lock, over a snapshot, so they may add and remove observers.
    std::vector<std::pair<std::shared_ptr<Object>, std::shared_ptr<Handler>>> targets;
    {
        std::lock_guard lock(impl_->mutex);
        std::erase_if(impl_->registrations, [](const auto& r) { return r.observer.expired(); });
        for (const auto& r : impl_->registrations) {
            // An empty registered name matches every name.
            if (!r.name.empty() && r.name != notification.name) continue;
            if (!r.anySender) {
                auto sender = r.sender.lock();
                // Pointer identity: a notification with no object never reaches an observer
                // registered for a particular sender.
                if (!sender || sender != notification.object) continue;
            }
            if (auto observer = r.observer.lock()) targets.emplace_back(std::move(observer), r.handler);
        }
    }
    // `targets` keeps each observer alive until the whole post has finished, not just during its
    // own handler.
    for (const auto& [observer, handler] : targets) {
        // Removed by an earlier handler of this post: not called any more.
        bool stillRegistered;
        {
            std::lock_guard lock(impl_->mutex);
            // A linear scan for each target, compared by handler pointer.
            stillRegistered = std::any_of(impl_->registrations.begin(), impl_->registrations.end(),
                                          [&](const auto& r) { return r.handler == handler; });
        }
        if (stillRegistered) (*handler)(notification);
    }
}

void NotificationCenter::reset() {
    std::lock_guard lock(impl_->mutex);
    impl_->registrations.clear();
}

std::size_t NotificationCenter::observerCount() const {
    std::lock_guard lock(impl_->mutex);
    // Counts registrations, not distinct observers: one observer registered for two names counts
    // twice.
    return static_cast<std::size_t>(std::count_if(impl_->registrations.begin(), impl_->registrations.end(),
                                                  [](const auto& r) { return !r.observer.expired(); }));
}

std::vector<std::string> NotificationCenter::liveObservers() const {
    // Described outside the lock: the last reference to an observer may go
    // with `alive`, and its destructor may remove itself from this centre.
    std::vector<std::pair<std::shared_ptr<Object>, std::string>> alive;
    {
        std::lock_guard lock(impl_->mutex);
        for (const auto& r : impl_->registrations) {
            if (auto observer = r.observer.lock()) alive.emplace_back(std::move(observer), r.name);
        }
    }
    std::vector<std::string> described;
    for (const auto& [observer, name] : alive) {
        // For example, "Screen for \"Name\"", or "Screen for every name".
        described.push_back(observer->className() + (name.empty() ? " for every name" : " for \"" + name + "\""));
    }
    return described;
}

}  // namespace fnd
