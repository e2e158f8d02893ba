#include "account/QXUserModel.h"

QD_REGISTER_CLASS(QXUserModel);

namespace {

// The text a field holds, or nil.
fnd::Value asText(const fnd::Value& value) {
    if (value.isText()) return value;
    if (value.isNumber()) return fnd::Value(value.stringValue());
    return {};
}

// The name for a code "1" or "2", else nil.
fnd::Value nameForCode(const fnd::Value& code, const char* one, const char* two) {
    if (!code.isText()) return {};
    if (code.text() == "1") return one;
    if (code.text() == "2") return two;
    return {};
}

}  // namespace

bool QXUserModel::initWithDictionary(const fnd::Value& dictionary) {
    if (!QXJsonModel::initWithDictionary(dictionary)) return false;
    boost::mp11::mp_for_each<boost::describe::describe_members<QXUserModel, boost::describe::mod_public>>(
        [this](auto member) { this->*member.pointer = asText(this->*member.pointer); });
    return true;
}

fnd::Value QXUserModel::sexName() const { return nameForCode(sex, "男", "女"); }

fnd::Value QXUserModel::typeName() const { return nameForCode(type, "普通用户", "老师"); }
