/*
 * Maps notification names to command factories. Each name gets one view observer with the
 * controller as context, which makes a fresh command for each matching notification and runs
 * execute with it.
 */
#include "platform/mvc/Controller.h"

namespace mvc {

void Controller::registerCommand(const std::string& name, CommandFactory factory) {
    if (!factory) return;
    bool known = commands_.count(name) > 0;
    commands_[name] = std::move(factory);
    // Only a new name gets an observer, so rebinding swaps the factory without adding a second
    // delivery.
    if (!known) view_.registerObserver(name, Observer{[this](const Notification& n) { executeCommand(n); }, this});
}

bool Controller::hasCommand(std::string_view name) const { return commands_.find(name) != commands_.end(); }

void Controller::removeCommand(std::string_view name) {
    auto it = commands_.find(name);
    if (it == commands_.end()) return;
    // All observers with this controller as context are removed for the name.
    view_.removeObserver(name, this);
    commands_.erase(it);
}

void Controller::executeCommand(const Notification& notification) {
    auto it = commands_.find(notification.name());
    if (it == commands_.end()) return;
    CommandFactory factory = it->second;  // the command may rebind its own name
    if (auto command = factory()) command->execute(notification);
}

}  // namespace mvc
