/*
 * Reads a question from its reply, writes it back, applies favourite and note outcomes, and lists
 * the option parts. initWithDict reads the nine plain fields by table, then converts
 * subjectQuestionNo to decimal text, rebuilds the part list and always creates note1 and remember.
 * dicFromYVXingCeDetail writes both tables and then the nested forms. optionParts gives the list
 * in which YVAnswerChoice counts positions.
 */
#include "questions/records/YVXingCeDetail.h"

#include "platform/foundation/Format.h"
#include "questions/records/PlainRecordFields.h"

QD_REGISTER_CLASS(YVXingCeDetail);

namespace {

// The fields kept exactly as the reply gives them, in reading order.
const plainrecord::Field<YVXingCeDetail> kPlainFields[] = {
    {"categoryAllName", &YVXingCeDetail::categoryAllName},
    {"categoryId", &YVXingCeDetail::categoryId},
    {"doTime", &YVXingCeDetail::doTime},
    {"funcType", &YVXingCeDetail::funcType},
    {"isRight", &YVXingCeDetail::isRight},
    {"path", &YVXingCeDetail::path},
    {"questionId", &YVXingCeDetail::questionId},
    {"questionResolve", &YVXingCeDetail::questionResolve},
    {"subjectTitle", &YVXingCeDetail::subjectTitle},
};

// These two are written by table but read by hand in initWithDict, because subjectQuestionNo is
// converted on reading.
const plainrecord::Field<YVXingCeDetail> kLaterFields[] = {
    {"subjectQuestionNo", &YVXingCeDetail::subjectQuestionNo},
    {"userChoice", &YVXingCeDetail::userChoice},
};

}  // namespace

std::shared_ptr<YVXingCeDetail> YVXingCeDetail::withDict(const fnd::Value& dictionary) {
    auto detail = std::make_shared<YVXingCeDetail>();
    detail->initWithDict(dictionary);
    return detail;
}

void YVXingCeDetail::initWithDict(const fnd::Value& dictionary) {
    plainrecord::readFields<YVXingCeDetail>(*this, dictionary, kPlainFields);
    // Example: a reply number 12 is stored as the text "12"; written out and read again, it stays
    // "12".
    subjectQuestionNo = fnd::format("%d", dictionary.safeObjectForKey("subjectQuestionNo").intValue());
    userChoice = dictionary.safeObjectForKey("userChoice");
    // Clearing first makes a second initWithDict replace the parts instead of adding to the
    // earlier ones.
    questionTitleAnswers.clear();
    fnd::Value parts = dictionary.safeObjectForKey("questionTitleAnswers");
    for (const auto& element : parts.array()) {
        questionTitleAnswers.push_back(YVQuestionTitleAnswer::withDict(element));
    }
    categoryIds = dictionary.safeObjectForKey("categoryIds");
    // withDict runs even when the key is absent, so note1 and remember are never null after
    // reading.
    note1 = YVNote::withDict(dictionary.safeObjectForKey("note"));
    remember = YVRemember::withDict(dictionary.safeObjectForKey("remember"));
}

fnd::Value YVXingCeDetail::dicFromYVXingCeDetail() const {
    fnd::Dictionary out;
    plainrecord::writeFields<YVXingCeDetail>(*this, out, kPlainFields);
    plainrecord::writeFields<YVXingCeDetail>(*this, out, kLaterFields);
    // A null nested record is written as an empty dictionary, so the key is present either way.
    out.set("remember", remember ? remember->dicFromYVRemember() : fnd::Value(fnd::Dictionary{}));
    fnd::Array parts;
    for (const auto& part : questionTitleAnswers) parts.push_back(part->dicFromYVQuestionTitleAnswer());
    // The part list is always written, as an empty list when there are no parts.
    out.set("questionTitleAnswers", std::move(parts));
    out.set("categoryIds", categoryIds);
    out.set("note", note1 ? note1->dicFromYVNote() : fnd::Value(fnd::Dictionary{}));
    return out;
}

std::vector<YVQuestionTitleAnswerPtr> YVXingCeDetail::optionParts() const {
    std::vector<YVQuestionTitleAnswerPtr> options;
    for (const auto& part : questionTitleAnswers) {
        if (part->isOption()) options.push_back(part);
    }
    return options;
}

void YVXingCeDetail::takeChange(const YVStudyRecordChange& change) {
    // The records are created when missing, so a change can land on a record that was never read
    // from a reply. Each one passes over the kinds that concern the other.
    if (!remember) remember = std::make_shared<YVRemember>();
    if (!note1) note1 = std::make_shared<YVNote>();
    remember->takeChange(change);
    note1->takeChange(change);
}

bool YVXingCeDetail::isQuestion(const std::string& id) const {
    // A nil questionId never matches; otherwise both sides are compared by integerValue, so a
    // number and a text holding the same digits can match.
    return !questionId.isNil() && questionId.integerValue() == fnd::Value(id).integerValue();
}
