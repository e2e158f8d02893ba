#include "core/TextFields.h"

namespace textfields {

fnd::Value numberAsText(const fnd::Value& value) { return value.isNumber() ? fnd::Value(value.stringValue()) : value; }

fnd::Value onlyText(const fnd::Value& value) {
    if (value.isText()) return value;
    if (value.isNumber()) return fnd::Value(value.stringValue());
    return {};
}

std::string displayText(const fnd::Value& value) {
    return value.isNil() || value.isNull() ? std::string() : value.stringValue();
}

}  // namespace textfields
