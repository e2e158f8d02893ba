// One question of the aptitude test as the older practice, test, paper,
// report and review screens hold it: its parts (material, stem parts and
// options, in reply order), the user's recorded answer, the analysis, and the
// embedded note and favourite records.
//
// Values stay as the reply gave them (text or number) and are read by their
// integer value; a missing key and a JSON null both leave a field nil. Three
// fields are converted: `subjectQuestionNo` is always decimal text ("0" when
// the reply has no number), `questionTitleAnswers` is always a list (empty
// when the reply has none), and `note1` and `remember` are always records
// (with every field nil when the reply has none).
//
// `userChoice` holds the chosen options' positions among the option parts,
// counted from 0 and joined by "|" (YVAnswerChoice reads and writes it).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "questions/records/YVNote.h"
#include "questions/records/YVQuestionTitleAnswer.h"
#include "questions/records/YVRemember.h"

class YVXingCeDetail : public fnd::Object {
public:
    static std::shared_ptr<YVXingCeDetail> withDict(const fnd::Value& dictionary);
    void initWithDict(const fnd::Value& dictionary);
    // The 15 keys of the reply ("note" and "remember" as the nested records'
    // forms, "questionTitleAnswers" as the parts' forms); nil fields are left
    // out. Reading it back with initWithDict gives an equal record.
    fnd::Value dicFromYVXingCeDetail() const;

    // `funcType` 2 is single choice; every other value (nil too) multiple choice.
    bool isSingleChoice() const { return funcType.integerValue() == 2; }
    // The option parts, in list order.
    std::vector<YVQuestionTitleAnswerPtr> optionParts() const;

    // What the server's answer to a change of the question's favourite or
    // note left, taken into `remember` and `note1` (made when missing).
    void takeChange(const YVStudyRecordChange& change);
    // Whether the record is the question of that id (by integer value).
    bool isQuestion(const std::string& id) const;

    fnd::Value categoryAllName;
    fnd::Value categoryId;
    fnd::Value doTime;
    fnd::Value funcType;
    fnd::Value isRight;
    std::shared_ptr<YVNote> note1;
    fnd::Value path;
    fnd::Value questionId;
    fnd::Value questionResolve;
    std::vector<YVQuestionTitleAnswerPtr> questionTitleAnswers;
    fnd::Value subjectTitle;
    fnd::Value subjectQuestionNo;
    fnd::Value userChoice;
    std::shared_ptr<YVRemember> remember;
    fnd::Value categoryIds;
};

using YVXingCeDetailPtr = std::shared_ptr<YVXingCeDetail>;
