// What the two score reports of timed work share, in their least form: they
// keep what the hand-in (or another opener) handed over, show the score
// dictionary's figures, and load the rest of the report with the blocking
// progress view "成绩单加载中...", which their reply takes down or turns
// into its error text. What a report loads is its subclass's.
#pragma once

#include <string>

#include "core/ServerAnswer.h"
#include "platform/foundation/Value.h"
#include "platform/net/Error.h"
#include "platform/ui/ViewController.h"
#include "exam/reports/YVScoreFigures.h"
#include "practice/timed/YVScoreReportPage.h"

class YVScoreReportViewController : public ui::ViewController, public YVScoreReportPage {
public:
    void setChengJiDic(const fnd::Value& scores) override { chengJiDic = scores; }
    void setId1(const std::string& id) override { id1 = id; }
    void setModuleId(const std::string& value) override { moduleId = value; }
    void setSubjectId(const std::string& value) override { subjectId = value; }

    void viewDidLoad() override;

    fnd::Value chengJiDic;
    std::string id1;
    std::string moduleId;
    std::string subjectId;
    // The loaded part of the report (the handed-in questions, or the paper's parts).
    fnd::Value loaded;
    bool loading = false;

protected:
    // The path and parameters of what the report loads.
    virtual std::string loadPath() const = 0;
    virtual fnd::Dictionary loadParameters() const = 0;
    virtual std::string heading() const = 0;
    // Rows of the subclass after the common figures.
    virtual void addRows(YVScoreFigures::Rows&) const {}

    void showFigures();

private:
    void load();
    void arrived(const ServerAnswer& answer);
};
