// The timed paper: a real or mock paper in parts ("subject/part", then
// "question/exam"), timed by the paper's own `doTime`. A page shows the
// question's number in the paper and the caption of the part holding it.
// Confirming the back alert goes one screen back.
#pragma once

#include <string>

#include "core/TimedPaperPage.h"
#include "platform/foundation/Value.h"
#include "practice/timed/YVTimedDetailViewController.h"

class YVKaoShiDetailViewController : public YVTimedDetailViewController, public TimedPaperPage {
public:
    YVQuestionActions::Rules questionActionRules() const override {
        YVQuestionActions::Rules rules;
        rules.moduleId = moduleId;
        rules.shareTexts = YVQuestionShare::Screen::Timed;
        rules.clockStandsForShare = true;
        rules.backPointer = &YVStudyRecordOpeners::setKaoshiDetailVC;
        rules.errorReportNamesScreen = true;
        rules.favouriteShowsProgress = true;
        return rules;
    }
    // TimedPaperPage: how the mock lists give the kept screen a paper.
    void setQuestionSubjectTitle(const std::string& text) override {
        YVTimedDetailViewController::setQuestionSubjectTitle(text);
    }
    void setSubjectId(const std::string& id) override { subjectId = id; }
    void setModuleId(const std::string& id) override { YVTimedDetailViewController::setModuleId(id); }
    void setDoTime(int seconds) override { doTime = seconds; }
    void startOver() override { YVTimedDetailViewController::startOver(); }

    // Allowed time, in seconds.
    int doTime = 0;
    // The paper's parts: {"beginNo", "endNo", "partName", "categoryName"}.
    fnd::Value cateGoryArray;

    // The record's number in the paper.
    long pageNumber(long row) const override;
    // "partName categoryName" of the first part whose numbers hold row + 1.
    std::string pageCaption(long row) const override;
    // "取消" on the open-questions alert: the question's page is built again.
    void handInCancelled() override { reloadCurrentPage(); }

protected:
    void loadData() override;
    std::string analyticsPageName() const override { return "Exam"; }
    std::string answerCardSegue() const override { return "datika"; }
    void leaveAfterDiscard() override;
    bool redrawsIconsOnNext() const override { return true; }
    std::string oneQuestionFailureText() const override { return "加载失败！"; }
    std::shared_ptr<YVTimedCountdown> makeCountdown() override;
    std::shared_ptr<YVTimedHandIn> makeHandIn() override;
    void prepareCard(YVAnswerCardViewController& card) override;

private:
    void loadpart();
    void loadQuestions();
};
