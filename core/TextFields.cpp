#include "core/TextFields.h"

namespace textfields {

fnd::Value numberAsText(const fnd::Value& value) { return value.isNumber() ? fnd::Value(value.stringValue()) : value; }

fnd::Value onlyText(const fnd::Value& value) {
    if (value.isText()) return value;
    if (value.isNumber()) return fnd::Value(value.stringValue());
    return {};
}

std::string textOrEmpty(const fnd::Value& value) {
    fnd::Value text = onlyText(value);
    return text.isText() ? text.text() : std::string();
}

std::string countOrZero(const fnd::Value& value) {
    std::string text = textOrEmpty(value);
    return text.empty() ? "0" : text;
}

}  // namespace textfields
