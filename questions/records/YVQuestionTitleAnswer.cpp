/*
 * Reads a question part from a reply and writes it back through one six-entry key table, so the
 * dictionary form read back gives the same part. Every value is kept as given; the predicates in
 * the header read the integer values of functionType, contentType and isRight.
 */
#include "questions/records/YVQuestionTitleAnswer.h"

#include "questions/records/PlainRecordFields.h"

QD_REGISTER_CLASS(YVQuestionTitleAnswer);

namespace {

// Two entries share each line only for layout; the table order is still the reading and writing
// order, and "id" lands in id1.
const plainrecord::Field<YVQuestionTitleAnswer> kFields[] = {
    {"content", &YVQuestionTitleAnswer::content},           {"contentType", &YVQuestionTitleAnswer::contentType},
    {"functionType", &YVQuestionTitleAnswer::functionType}, {"id", &YVQuestionTitleAnswer::id1},
    {"isRight", &YVQuestionTitleAnswer::isRight},           {"path", &YVQuestionTitleAnswer::path},
};

}  // namespace

std::shared_ptr<YVQuestionTitleAnswer> YVQuestionTitleAnswer::withDict(const fnd::Value& dictionary) {
    auto part = std::make_shared<YVQuestionTitleAnswer>();
    part->initWithDict(dictionary);
    return part;
}

void YVQuestionTitleAnswer::initWithDict(const fnd::Value& dictionary) {
    plainrecord::readFields<YVQuestionTitleAnswer>(*this, dictionary, kFields);
}

fnd::Value YVQuestionTitleAnswer::dicFromYVQuestionTitleAnswer() const {
    fnd::Dictionary out;
    plainrecord::writeFields<YVQuestionTitleAnswer>(*this, out, kFields);
    return out;
}
