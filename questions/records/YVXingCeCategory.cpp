/*
 * Reads a category node from a reply, writes it back, and copies a node by that round trip. Two
 * tables name the same eight keys and differ only in where "rank" and "userDoCount" fall, so the
 * written order differs from the reading order while reading back gives the same fields.
 * childArray is in neither table, so it is neither read nor written.
 */
#include "questions/records/YVXingCeCategory.h"

#include "questions/records/PlainRecordFields.h"

QD_REGISTER_CLASS(YVXingCeCategory);

namespace {

using Field = plainrecord::Field<YVXingCeCategory>;

// Keys in the order the reply is read.
const Field kReadFields[] = {
    {"doUsersCount", &YVXingCeCategory::doUsersCount},
    {"id", &YVXingCeCategory::id1},
    {"name", &YVXingCeCategory::name},
    {"pid", &YVXingCeCategory::pid},
    {"questionCount", &YVXingCeCategory::questionCount},
    {"rank", &YVXingCeCategory::rank},
    {"userDoCount", &YVXingCeCategory::userDoCount},
    {"userDoRightCount", &YVXingCeCategory::userDoRightCount},
};

// The dictionary form writes the answered count before the ranking.
const Field kWrittenFields[] = {
    {"doUsersCount", &YVXingCeCategory::doUsersCount},
    {"id", &YVXingCeCategory::id1},
    {"name", &YVXingCeCategory::name},
    {"pid", &YVXingCeCategory::pid},
    {"questionCount", &YVXingCeCategory::questionCount},
    {"userDoCount", &YVXingCeCategory::userDoCount},
    {"rank", &YVXingCeCategory::rank},
    {"userDoRightCount", &YVXingCeCategory::userDoRightCount},
};

}  // namespace

YVXingCeCategoryPtr YVXingCeCategory::withDict(const fnd::Value& dictionary) {
    auto node = std::make_shared<YVXingCeCategory>();
    node->initWithDict(dictionary);
    return node;
}

// Only the eight table fields change; childArray keeps whatever setChildArray put there.
void YVXingCeCategory::initWithDict(const fnd::Value& dictionary) {
    plainrecord::readFields<YVXingCeCategory>(*this, dictionary, kReadFields);
}

fnd::Value YVXingCeCategory::dicWithYVXingCeCategory() const {
    fnd::Dictionary out;
    plainrecord::writeFields<YVXingCeCategory>(*this, out, kWrittenFields);
    return out;
}

// The dictionary form carries the eight values into a fresh node whose childArray starts empty,
// because neither table names it.
YVXingCeCategoryPtr YVXingCeCategory::copyWithoutChildren() const { return withDict(dicWithYVXingCeCategory()); }
