/*
 * Builds a user record from a server dictionary, with every field kept as text, and turns the sex
 * and type codes into their display names. A failed base read returns false before any field is
 * converted.
 */
#include "account/QXUserModel.h"

#include "core/TextFields.h"

QD_REGISTER_CLASS(QXUserModel);

namespace {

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
    // Runs once for this class's own described fields and once for the inherited QXUserFields
    // ones. A number such as sex 1 becomes "1", so sexName() then gives "男".
    textfields::convertDescribedFields(*this, textfields::onlyText);
    textfields::convertDescribedFields(static_cast<QXUserFields&>(*this), textfields::onlyText);
    return true;
}

fnd::Value QXUserModel::sexName() const { return nameForCode(sex, "男", "女"); }

fnd::Value QXUserModel::typeName() const { return nameForCode(type, "普通用户", "老师"); }
