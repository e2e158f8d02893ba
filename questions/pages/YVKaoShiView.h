// The timed page: one question of a timed test or paper, with an optional
// caption, the header (number/count, type, material and stem) and one
// DaTiControl1 row per option. It marks nothing right or wrong; every tap is
// handed at once to its `answerSink` (core/AnswerSink.h), which keeps it
// where the screen says: the saved-paper store for timed tests and papers
// (YVSavedPaperSink). A page without a sink marks picks and keeps nothing.
//
// The pick: the question id, its place (the number shown less one),
// "userChoice" (YVAnswerChoice: positions among the option parts, in the
// order chosen), whether no chosen option is wrong, and `miao` at the tap.
//
// Single choice (`funcType` 2): a tap chooses that option only, disables its
// row for the life of the page and asks the delegate for `next` 0.2 s later
// (a run-loop timer; each pick its own). Any other type is multiple choice:
// a tap adds or removes an option.
//
// A page filled for a question whose sink kept a choice starts from that
// choice (read with the same rule), so a further tap adds to it. A
// header picture keeps its 120-point slot whatever arrives, so the page does
// not move; a tap on it opens it full screen (YVDianJiView).
//
// Set `isPause`, `scrollView`, `delegate`, `answerSink` and `cateGoryName`
// before filling; after filling `timuHeight` + `xuanxiangHeight` is the
// page's height, which the page also gives its scroll view as content size.
// `miao` counts seconds from filling on the shared second counter, which
// stops with `zanting`, when the page leaves its superview and when it goes
// away.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/AnswerSink.h"
#include "platform/foundation/SecondCounter.h"
#include "platform/foundation/Value.h"
#include "platform/netimage/URLImage.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "questions/pages/DaTiControl1.h"
#include "questions/pages/YVDianJiView.h"
#include "questions/pages/YVKaoShiViewDelegate.h"
#include "questions/records/YVXingCeDetail.h"

class YVKaoShiView : public ui::View, public YVDianJiViewDelegate {
public:
    static constexpr double kNextDelay = 0.2;

    explicit YVKaoShiView(const ui::Rect& frame);
    ~YVKaoShiView() override;

    // Fills the page: `count` questions in the test or paper, `number` the
    // question number shown.
    void setValueForYVKaoShiView(const YVXingCeDetailPtr& question, long long count, long long number);
    // The action of every option row.
    void choose(const std::shared_ptr<YVOptionControl>& row);
    // Asks the delegate to move on.
    void next();

    // The counter of `miao`: started again from 0, stopped.
    void daojisshi();
    void zanting();
    // Seconds since filling.
    int miao() const { return static_cast<int>(counter->seconds()); }

    YVXingCeDetailPtr detail;
    std::vector<YVQuestionTitleAnswerPtr> questionTitleAnswers;
    std::string materialStr;
    std::string cateGoryName;
    std::weak_ptr<AnswerSink> answerSink;
    // The chosen option parts, in the order chosen.
    std::vector<YVQuestionTitleAnswerPtr> chooseArray;
    std::shared_ptr<fnd::SecondCounter> counter = fnd::SecondCounter::make();
    bool isPause = false;
    std::weak_ptr<ui::ScrollView> scrollView;
    std::weak_ptr<YVKaoShiViewDelegate> delegate;

    double timuHeight = 0;
    double xuanxiangHeight = 0;

    const std::vector<std::shared_ptr<DaTiControl1>>& optionRows() const { return rows_; }
    // The header's pictures (they open the picture viewer).
    const std::vector<std::shared_ptr<netimage::URLImageButton>>& pictures() const { return pictures_; }

protected:
    void willMoveToSuperview(const ui::ViewPtr& newSuperview) override;

private:
    void layOut();
    void markRows();
    void restoreChoice();
    void recordPick();
    std::vector<int> chosenPositions() const;

    long long count_ = 0;
    long long number_ = 0;
    std::vector<std::shared_ptr<DaTiControl1>> rows_;
    std::vector<std::shared_ptr<netimage::URLImageButton>> pictures_;
    // Single-choice rows already picked stay disabled.
    std::vector<YVQuestionTitleAnswerPtr> picked_;
};
