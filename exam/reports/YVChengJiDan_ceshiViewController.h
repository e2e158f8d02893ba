// The score report of a timed test (storyboard "Main", scene
// "YVChengJiDan_ceshiVC"), in its least form: the score dictionary's
// figures, and the handed-in questions loaded from "question/getHistory"
// ("id" = the handed-in record, "moduleId").
#pragma once

#include <string>

#include "exam/reports/YVScoreReportViewController.h"

class YVChengJiDan_ceshiViewController : public YVScoreReportViewController {
public:
    void setIsfromCeshi(bool value) { isfromCeshi = value; }
    void setOpenedAfterHandIn(bool opened) override { setIsfromCeshi(opened); }
    void setCategoryIds(const fnd::Value& ids) override { categoryIds = ids; }
    void setQuestionSubjectTitle(const std::string& text) override { questionSubjectTitle = text; }

    bool isfromCeshi = false;
    fnd::Value categoryIds;
    std::string questionSubjectTitle;

protected:
    std::string loadPath() const override { return "question/getHistory"; }
    fnd::Dictionary loadParameters() const override { return {{"id", id1}, {"moduleId", moduleId}}; }
    std::string heading() const override;
    void addRows(YVScoreFigures::Rows& rows) const override;
};
