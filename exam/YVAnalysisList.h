// What the analysis pager pages through: every analysed question, or only
// the wrongly answered ones (`isRight` with the integer value 0, an empty
// or missing value included), and the place of the question on show in the
// list shown. The place always lies within the list shown (0 when it is
// empty): a switch of list or a first place past the end is brought back to
// the last question, so no button ever acts past the end.
#pragma once

#include <vector>

#include "questions/records/YVXingCeDetail.h"

class YVAnalysisList {
public:
    using Questions = std::vector<YVXingCeDetailPtr>;

    // Every question, in order; all of them shown, the place kept within them.
    void setData(Questions questions);
    const Questions& data() const { return data_; }
    const Questions& shown() const { return shown_; }
    bool showsAll() const { return showsAll_; }

    // Switches between all questions and the wrong ones; the place is kept within the new list.
    void toggle();
    long current() const { return current_; }
    // Moves the place, kept within the list shown.
    void setCurrent(long index);
    // The question on show; nothing when the list shown is empty.
    YVXingCeDetailPtr currentQuestion() const;

    // A question read again: the first question with its id takes its note
    // and favourite (the record keeps the answer the report analysed; both
    // lists hold it). Gives the question that matched (the first question
    // when none did), nothing without questions.
    YVXingCeDetailPtr takeFresh(const YVXingCeDetailPtr& fresh);
    // What the server's answer to a question's favourite or note left, taken
    // by the first question with that id. False when none has it.
    bool takeChange(const std::string& questionId, const YVStudyRecordChange& change);

    static bool answeredWrong(const YVXingCeDetail& question) { return question.isRight.integerValue() == 0; }

private:
    void clampCurrent();

    Questions data_;
    Questions shown_;
    bool showsAll_ = true;
    long current_ = 0;
};
