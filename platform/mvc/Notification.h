// A facade notification: a name, a body (any value, objects included) and a
// type text.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace mvc {

class Notification : public fnd::Object {
public:
    Notification(std::string name, fnd::Value body = {}, std::string type = {})
        : name_(std::move(name)), body_(std::move(body)), type_(std::move(type)) {}

    const std::string& name() const { return name_; }
    const fnd::Value& body() const { return body_; }
    const std::string& type() const { return type_; }
    void setBody(fnd::Value body) { body_ = std::move(body); }
    void setType(std::string type) { type_ = std::move(type); }

private:
    std::string name_;
    fnd::Value body_;
    std::string type_;
};

}  // namespace mvc
