/*
 * Keeps two lists that share the same question records, every question and the ones shown, plus a
 * place within the shown list. setData, toggle and setCurrent each rebuild or move and then clamp,
 * so currentQuestion can index without a bounds check.
 */
#include "exam/YVAnalysisList.h"

#include <algorithm>

namespace {

// Compares by integer value, so the text "12" and the number 12 match; a null entry never matches.
bool sameQuestion(const YVXingCeDetailPtr& entry, const YVXingCeDetail& fresh) {
    return entry && entry->questionId.integerValue() == fresh.questionId.integerValue();
}

}  // namespace

void YVAnalysisList::setData(Questions questions) {
    data_ = std::move(questions);
    shown_ = data_;
    showsAll_ = true;
    clampCurrent();
}

void YVAnalysisList::toggle() {
    showsAll_ = !showsAll_;
    shown_.clear();
    // Rebuilt from data_ each time, so the order follows data_; a null record is kept only in the
    // all-questions list.
    for (const auto& question : data_)
        if (showsAll_ || (question && answeredWrong(*question))) shown_.push_back(question);
    clampCurrent();
}

void YVAnalysisList::setCurrent(long index) {
    current_ = index;
    clampCurrent();
}

void YVAnalysisList::clampCurrent() {
    // A place of 7 with 3 shown becomes 2, and -1 becomes 0.
    current_ = shown_.empty() ? 0 : std::clamp<long>(current_, 0, static_cast<long>(shown_.size()) - 1);
}

YVXingCeDetailPtr YVAnalysisList::currentQuestion() const {
    return shown_.empty() ? nullptr : shown_[static_cast<std::size_t>(current_)];
}

bool YVAnalysisList::takeChange(const std::string& questionId, const YVStudyRecordChange& change) {
    auto inData = std::find_if(data_.begin(), data_.end(),
                               [&](const auto& entry) { return entry && entry->isQuestion(questionId); });
    if (inData == data_.end()) return false;
    (*inData)->takeChange(change);
    return true;
}

YVXingCeDetailPtr YVAnalysisList::takeFresh(const YVXingCeDetailPtr& fresh) {
    if (!fresh) return nullptr;
    auto inData =
        std::find_if(data_.begin(), data_.end(), [&](const auto& entry) { return sameQuestion(entry, *fresh); });
    // Falls back to the first record when nothing matches, so the caller compares ids again to
    // tell a real take.
    if (inData == data_.end()) return data_.empty() ? nullptr : data_.front();
    // The shown list holds the same records, so it sees the change too.
    (*inData)->remember = fresh->remember;
    (*inData)->note1 = fresh->note1;
    return *inData;
}
