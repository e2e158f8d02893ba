// The error of a bad interface description (storyboard or nib): an unknown
// class, outlet, action, property, scene or segue destination. Loading stops
// at the first one, logs it and throws, naming the file and the culprit, so a
// broken description is found the first time it is loaded rather than when a
// screen later touches an outlet that was never connected.
#pragma once

#include <stdexcept>
#include <string>

namespace ui {

class InterfaceError : public std::runtime_error {
public:
    // `file` is the description's file name ("Main.json"), `name` the name at
    // fault, `what` what is wrong with it ("unknown class").
    InterfaceError(std::string file, std::string name, const std::string& what);

    const std::string& file() const { return file_; }
    const std::string& name() const { return name_; }

private:
    std::string file_;
    std::string name_;
};

}  // namespace ui
