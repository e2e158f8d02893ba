/*
 * Builds an exam-paper row from a reply dictionary by running a ten-entry key table through
 * readFields; this file gives the row no write path.
 */
#include "questions/records/YVKaoshi.h"

#include "questions/records/PlainRecordFields.h"

QD_REGISTER_CLASS(YVKaoshi);

namespace {

// Each entry pairs a reply key with the member it fills, in reading order.
const plainrecord::Field<YVKaoshi> kFields[] = {
    {"categoryId", &YVKaoshi::categoryId},
    {"doUsersCount", &YVKaoshi::doUsersCount},
    {"provinceId", &YVKaoshi::provinceId},
    {"questionCount", &YVKaoshi::questionCount},
    {"questionSubjectId", &YVKaoshi::questionSubjectId},
    {"questionSubjectTitle", &YVKaoshi::questionSubjectTitle},
    {"questionType", &YVKaoshi::questionType},
    {"rank", &YVKaoshi::rank},
    {"score", &YVKaoshi::score},
    {"doTime", &YVKaoshi::doTime},
};

}  // namespace

std::shared_ptr<YVKaoshi> YVKaoshi::withDict(const fnd::Value& dictionary) {
    auto row = std::make_shared<YVKaoshi>();
    row->initWithDict(dictionary);
    return row;
}

// All ten members are assigned on each call, so reading into an existing row replaces every value,
// including with nil where a key is absent.
void YVKaoshi::initWithDict(const fnd::Value& dictionary) {
    plainrecord::readFields<YVKaoshi>(*this, dictionary, kFields);
}
