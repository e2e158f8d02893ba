// What the timed-work tests share: a host that keeps what the countdown
// showed and asked for, and the saved-paper store filled as the question
// page fills it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "questions/pages/YVSavedAnswers.h"
#include "practice/timed/YVTimedCountdownHost.h"

namespace qd::test {

class ClockScreen : public fnd::Object, public YVTimedCountdownHost {
public:
    std::vector<std::string> shown;
    int ranOut = 0;
    int discarded = 0;
    int pauseShownAgain = 0;

    void countdownShows(const std::string& text) override { shown.push_back(text); }
    void countdownRanOut() override { ++ranOut; }
    void savedAttemptDiscarded() override { ++discarded; }
    void pauseCleared() override { ++pauseShownAgain; }

    std::string label() const { return shown.empty() ? std::string() : shown.back(); }
};

// One saved pick of the timed page: {question id: answer entry}.
inline void savePick(const std::string& subjectId, int questionId, const std::string& choice, int isRight = 1) {
    YVSavedAnswers::write(
        fnd::Value(subjectId),
        fnd::Dictionary{
            {"questionId", std::to_string(questionId)}, {"userChoice", choice}, {"isRight", isRight}, {"doTime", 4}});
}

}  // namespace qd::test
