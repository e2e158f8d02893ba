// A mediator's notifications and what it does with each, in one table: the
// names it lists as its interests are the table's, in the table's order, and
// a notification goes to the entry of its name; a name the table does not
// hold does nothing. An entry is a member function of the mediator, taking
// the notification or nothing, or a function of the mediator and the
// notification (a lambda without captures; written inside a member function,
// it may reach the mediator's private members). A name listed twice is a
// mistake in the table and stops its construction.
//
//     const mvc::NotificationTable<Hall>& Hall::notifications() {
//         static const mvc::NotificationTable<Hall> table{
//             {kWillAppear, &Hall::comesOnScreen},      // void (Hall::*)(const mvc::Notification&)
//             {kWillDisappear, &Hall::leavesTheScreen},  // void (Hall::*)()
//             {kJump, [](Hall& hall, const mvc::Notification& n) { hall.jump(n.body().integerValue()); }},
//         };
//         return table;
//     }
//     std::vector<std::string> Hall::listNotificationInterests() { return notifications().names(); }
//     void Hall::handleNotification(const mvc::Notification& n) { notifications().dispatch(*this, n); }
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mvc/Notification.h"

namespace mvc {

template <class Owner>
class NotificationTable {
public:
    using Handler = std::function<void(Owner&, const Notification&)>;

    struct Entry {
        Entry(std::string_view name, void (Owner::*method)(const Notification&)) : name(name), handler(method) {}
        Entry(std::string_view name, void (Owner::*method)())
            : name(name), handler([method](Owner& owner, const Notification&) { (owner.*method)(); }) {}
        Entry(std::string_view name, void (*function)(Owner&, const Notification&)) : name(name), handler(function) {}

        std::string name;
        Handler handler;
    };

    NotificationTable(std::initializer_list<Entry> entries) {
        names_.reserve(entries.size());
        for (const Entry& entry : entries) {
            if (!handlers_.emplace(entry.name, entry.handler).second)
                throw std::logic_error("notification listed twice: " + entry.name);
            names_.push_back(entry.name);
        }
    }

    // The names, in the order the table lists them.
    const std::vector<std::string>& names() const { return names_; }
    bool contains(std::string_view name) const { return handlers_.find(name) != handlers_.end(); }

    // Hands the notification to the entry of its name; false when there is none.
    bool dispatch(Owner& owner, const Notification& notification) const {
        auto found = handlers_.find(std::string_view(notification.name()));
        if (found == handlers_.end()) return false;
        found->second(owner, notification);
        return true;
    }

private:
    std::vector<std::string> names_;
    std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace mvc
