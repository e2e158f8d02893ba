// A screen that hosts the question actions the way the practice, test and
// paper screens do, with the rules those screens give them, over a list of
// records, and notes every call the actions make on it ("stopTimer",
// "loadOneQuestion 1011", …) in order. Whether a clock then runs is the
// real screens' rule and is tested on them. It reads nothing: a reading
// again is over at once (a reading first says the question was read), or
// never (after a change).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"
#include "practice/drill/YVXingCeLianXiDetailViewController.h"
#include "questions/records/YVXingCeDetail.h"
#include "practice/timed/YVKaoShiDetailViewController.h"
#include "practice/timed/YVXingCeCeShiDetailViewController.h"
#include "questions/toolbar/YVQuestionActions.h"
#include "questions/toolbar/YVQuestionActionsHost.h"

namespace qd::test {

enum class QuestionScreen { Practice, Test, Paper };

// The rules the real screen of that kind gives its actions.
inline YVQuestionActions::Rules rulesOf(QuestionScreen kind, const std::string& paperModuleId) {
    switch (kind) {
    case QuestionScreen::Practice: return YVXingCeLianXiDetailViewController::questionActionRules();
    case QuestionScreen::Test: return std::make_shared<YVXingCeCeShiDetailViewController>()->questionActionRules();
    case QuestionScreen::Paper: {
        auto paper = std::make_shared<YVKaoShiDetailViewController>();
        paper->setModuleId(paperModuleId);
        return paper->questionActionRules();
    }
    }
    return {};
}

class ActionsHostScreen : public ui::ViewController, public YVQuestionActionsHost {
public:
    explicit ActionsHostScreen(QuestionScreen kind) : kind_(kind) { title = "实词辨析"; }

    void viewDidLoad() override {
        ViewController::viewDidLoad();
        actions = YVQuestionActions::make(rulesOf(kind_, moduleId), self<YVQuestionActionsHost>());
    }

    std::shared_ptr<ui::ViewController> questionScreen() override { return self<ui::ViewController>(); }
    YVXingCeDetailPtr questionOnScreen() override {
        return currentIndex < records.size() ? records[currentIndex] : nullptr;
    }
    void stopTimer() override { calls.push_back("stopTimer"); }
    void resumeTimer() override { calls.push_back("resumeTimer"); }
    void loadOneQuestion(const std::string& questionId) override { calls.push_back("loadOneQuestion " + questionId); }
    void loadOneQuestion(const std::string& questionId, std::function<void(bool read)> readBack) override {
        loadOneQuestion(questionId);
        if (readBack) readBack(true);
    }
    // Takes the change into its records as the real screens do, and notes it.
    void studyRecordChanged(const std::string& questionId, const YVStudyRecordChange& change) override {
        changes.push_back(change);
        for (auto& record : records)
            if (record && record->isQuestion(questionId)) record->takeChange(change);
    }

    QuestionScreen kind() const { return kind_; }

    std::shared_ptr<YVQuestionActions> actions;
    std::vector<std::shared_ptr<YVXingCeDetail>> records;
    std::vector<std::string> calls;
    std::vector<YVStudyRecordChange> changes;
    std::size_t currentIndex = 0;
    // The paper's own module id (set before the view loads).
    std::string moduleId = "3";

private:
    QuestionScreen kind_;
};

}  // namespace qd::test
