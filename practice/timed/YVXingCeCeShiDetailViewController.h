// The timed test: questions the server draws from a set of categories
// ("question/testing"), 900 seconds, pages numbered 1 to n without caption.
// Confirming the back alert returns to the test tree or the review centre,
// whichever is nearer the root; with neither on the stack, one screen back.
#pragma once

#include <string>

#include "core/TimedTestPage.h"
#include "platform/foundation/Value.h"
#include "practice/timed/YVTimedDetailViewController.h"

class YVXingCeCeShiDetailViewController : public YVTimedDetailViewController, public TimedTestPage {
public:
    YVQuestionActions::Rules questionActionRules() const override {
        YVQuestionActions::Rules rules;
        rules.moduleId = "2";
        rules.shareTexts = YVQuestionShare::Screen::Timed;
        rules.clockStandsForShare = true;
        rules.backPointer = &YVStudyRecordOpeners::setCeshiDetailVC;
        rules.errorReportNamesScreen = true;
        return rules;
    }
    // TimedTestPage: how a score report opens the test again.
    void setCategoryIds(const fnd::Value& ids) override { categoryIds = ids; }
    void setModuleId(const std::string& id) override { YVTimedDetailViewController::setModuleId(id); }
    void setQuestionSubjectTitle(const std::string& text) override {
        YVTimedDetailViewController::setQuestionSubjectTitle(text);
    }
    void setCateGoryId(const std::string& id) { cateGoryId = id; }

    fnd::Value categoryIds;
    std::string cateGoryId;

    long pageNumber(long row) const override { return row + 1; }

protected:
    void loadData() override;
    std::string analyticsPageName() const override { return "test"; }
    std::string answerCardSegue() const override { return "ceshi_datika"; }
    void leaveAfterDiscard() override;
    bool redrawsIconsOnNext() const override { return false; }
    std::string oneQuestionFailureText() const override { return {}; }
    std::shared_ptr<YVTimedCountdown> makeCountdown() override;
    std::shared_ptr<YVTimedHandIn> makeHandIn() override;
    void prepareCard(YVAnswerCardViewController& card) override;

private:
    void testArrived(const fnd::Value& test);
};
