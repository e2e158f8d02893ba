// Command classes by notification name.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/mvc/Command.h"
#include "platform/mvc/View.h"

namespace mvc {

class Controller {
public:
    explicit Controller(View& view) : view_(view) {}

    // Binds (or rebinds) a command class to the name.
    void registerCommand(const std::string& name, CommandFactory factory);
    bool hasCommand(std::string_view name) const;
    void removeCommand(std::string_view name);

private:
    void executeCommand(const Notification& notification);

    View& view_;
    std::map<std::string, CommandFactory, std::less<>> commands_;
};

}  // namespace mvc
