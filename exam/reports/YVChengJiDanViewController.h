// The score report of a timed paper (storyboard "Main", scene
// "datiChengji"), in its least form: the score dictionary's figures with
// the per-category results, and the paper's parts loaded from
// "subject/part" ("id" = the subject).
#pragma once

#include "exam/reports/YVScoreReportViewController.h"

class YVChengJiDanViewController : public YVScoreReportViewController {
public:
    void setIsfromKoshi(bool value) { isfromKoshi = value; }
    void setOpenedAfterHandIn(bool opened) override { setIsfromKoshi(opened); }

    bool isfromKoshi = false;

protected:
    std::string loadPath() const override { return "subject/part"; }
    fnd::Dictionary loadParameters() const override { return {{"id", subjectId}}; }
    std::string heading() const override { return "考试成绩"; }
    void addRows(YVScoreFigures::Rows& rows) const override;
};
