// The score report of a timed paper (storyboard "Main", scene
// "datiChengji"), in its least form: the score dictionary's figures with
// the per-category results, and the paper's parts loaded from
// "subject/part" ("id" = the subject).
//
// Opened straight after a hand-in (`isfromKoshi`), the opener hides the
// system back button, which would lead back into the handed-in paper; the
// report then shows its own back button on the navigation bar ("back",
// #reportBack, the left item of its navigation item) and turns the edge swipe off. That button pops to the paper
// list or the mock main screen nearest the root of the stack, or, when the
// stack holds neither, to the screen the paper was opened from (the one
// under the paper's screen).
#pragma once

#include <memory>

#include "exam/reports/YVScoreReportViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"

class YVChengJiDanViewController : public YVScoreReportViewController {
public:
    void setIsfromKoshi(bool value) { isfromKoshi = value; }
    void setOpenedAfterHandIn(bool opened) override { setIsfromKoshi(opened); }

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The report's own back button.
    void back();
    // Where `back` leads; nothing when the report is not on a stack.
    std::shared_ptr<ui::ViewController> wayBack() const;

    bool isfromKoshi = false;
    // The report's own back button while it is on the navigation bar.
    std::shared_ptr<ui::Button> backBtn;

protected:
    std::string loadPath() const override { return "subject/part"; }
    fnd::Dictionary loadParameters() const override { return {{"id", subjectId}}; }
    std::string heading() const override { return "考试成绩"; }
    void addRows(YVScoreFigures::Rows& rows) const override;

private:
    // The navigation controller's edge swipe while the report keeps it off.
    std::weak_ptr<ui::GestureRecognizer> swipeTurnedOff_;
};
