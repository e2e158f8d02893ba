/*
 * Implements the answer record's two active setters and its two outward forms: toPayloadDictionary
 * for the hand-in, and encodeWithCoder with initWithCoder for storage. Decoding goes through
 * setDoTime and setFunctionType, so a restored record derives isDone and isSingleChoice again as
 * the setters do.
 */
#include "mocks/answers/QXMocksUserAnswerViewModel.h"

QD_REGISTER_CLASS(QXMocksUserAnswerViewModel);

namespace {

constexpr int kSingleChoice = 2;

}  // namespace

void QXMocksUserAnswerViewModel::setDoTime(long long seconds) {
    doTime_ = seconds;
    // Only ever raises isDone: a later doTime of 0 leaves a done record done.
    if (seconds >= 1) isDone = true;
}

void QXMocksUserAnswerViewModel::setFunctionType(long long funcType) {
    functionType_ = funcType;
    // Kind 3 (multiple choice) or any other kind clears the flag.
    isSingleChoice = funcType == kSingleChoice;
}

fnd::Dictionary QXMocksUserAnswerViewModel::toPayloadDictionary() const {
    fnd::Dictionary entry{{"isSingleChoice", isSingleChoice},
                          {"isDone", isDone},
                          {"isRight", isRight},
                          {"index", index},
                          {"doTime", doTime_},
                          {"questionId", questionId},
                          {"functionType", functionType_}};
    // Empty texts are left out of the payload, unlike encodeWithCoder, which writes them every
    // time.
    if (!userChoice.empty()) entry.set("userChoice", userChoice);
    if (!categoryId.empty()) entry.set("categoryId", categoryId);
    return entry;
}

void QXMocksUserAnswerViewModel::encodeWithCoder(fnd::Coder& coder) const {
    coder.encode("isSingleChoice", isSingleChoice);
    coder.encode("isDone", isDone);
    coder.encode("isRight", isRight);
    coder.encode("index", index);
    coder.encode("doTime", doTime_);
    coder.encode("questionId", questionId);
    coder.encode("functionType", functionType_);
    coder.encode("userChoice", userChoice);
    coder.encode("categoryId", categoryId);
}

void QXMocksUserAnswerViewModel::initWithCoder(const fnd::Coder& coder) {
    // In the order of the fields, through the setters, as the records were written.
    auto has = [&coder](const char* key) { return coder.contains(key); };
    // Each key is read only when present, so a record missing one keeps that field's default.
    if (has("isSingleChoice")) isSingleChoice = coder.decode("isSingleChoice").boolValue();
    if (has("isDone")) isDone = coder.decode("isDone").boolValue();
    if (has("isRight")) isRight = coder.decode("isRight").integerValue();
    if (has("index")) index = coder.decode("index").integerValue();
    // Runs after isDone is read, so a stored doTime of 1 or more forces isDone true even if the
    // stored flag was false; a smaller one keeps the stored flag.
    if (has("doTime")) setDoTime(coder.decode("doTime").integerValue());
    if (has("questionId")) questionId = coder.decode("questionId").integerValue();
    // Coming after isSingleChoice, this replaces the stored flag with the one the kind implies.
    if (has("functionType")) setFunctionType(coder.decode("functionType").integerValue());
    if (has("userChoice")) userChoice = coder.decode("userChoice").stringValue();
    if (has("categoryId")) categoryId = coder.decode("categoryId").stringValue();
}
