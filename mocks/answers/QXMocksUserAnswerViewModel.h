// The record of one answered question of a mock: what the candidate chose
// (option positions from 0, several joined by "|" in the order picked),
// whether it is right, and the seconds spent on it. The exam hall makes
// one per answered question; the exam-hall data keeps them in the paper's
// answer map (QXMocksAnswerMap), stores and hands them in.
//
// Two setters do more than store, also when a record is read back from the
// database (it is restored field by field through them): a `doTime` of 1 or
// more marks the record done (a smaller one leaves that as it was), and the
// question's kind decides whether it is a single choice (kind 2).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/QXJsonModel.h"

class QXMocksUserAnswerViewModel : public QXJsonModel {
public:
    bool isSingleChoice = false;
    bool isDone = false;
    long long isRight = 0;  // 1 when the choice equals the question's right answer
    long long index = 0;    // the question's index in the paper; its key in the answer map
    long long questionId = 0;
    std::string userChoice;
    std::string categoryId;  // the first of the question's categories

    long long doTime() const { return doTime_; }
    void setDoTime(long long seconds);
    long long functionType() const { return functionType_; }
    void setFunctionType(long long funcType);

    // The hand-in's form: each field under its name, flags as booleans, an empty text left out.
    fnd::Dictionary toPayloadDictionary() const;

    void encodeWithCoder(fnd::Coder& coder) const override;
    void initWithCoder(const fnd::Coder& coder) override;

private:
    long long doTime_ = 0;
    long long functionType_ = 0;
};

using QXMocksUserAnswerViewModelPtr = std::shared_ptr<QXMocksUserAnswerViewModel>;
// A paper's answers: question index to record, in rising index order.
using QXMocksAnswerMap = std::map<long long, QXMocksUserAnswerViewModelPtr>;
