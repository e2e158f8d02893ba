// The practice page: one unanswered question with its header, material,
// stem and options. The candidate chooses; the page marks the choice right
// or wrong, reveals the note, the analysis and the time, source and exam
// point, and hands a practice answer record to the screen behind it.
//
// Every tap hands the record over at once. Single choice (`funcType` 2): a
// tap chooses that option only; 0.3 s later the page marks every option
// (right ones green, chosen wrong ones red, the rest black; no more taps) and
// reveals the analysis. Multiple choice: each tap adds or removes an option;
// marking waits for "查看解析" (multiple-choice type 3 only), which marks,
// reveals and hands over a record at once.
//
// The practice answer record is a dictionary of five keys:
//   "categoryId"  the first of the question's `categoryIds`, as held
//   "questionId"  the question's `questionId`, as held
//   "userChoice"  the chosen options' positions among the option parts,
//                 counted from 0, in the order chosen, joined by "|"
//                 (YVAnswerChoice); "" when nothing is chosen
//   "isRight"     1, or 0 when a chosen option is wrong (integer)
//   "doTime"      the seconds since the page was filled (integer)
//
// A page filled while the screen's pending answers hold a record for its
// question shows that choice marked and the analysis open (the choice read
// with the same rule; positions naming no option are skipped).
//
// `miao` counts seconds from filling on the shared second counter, which
// stops with `zanting` and when the page goes away.
//
// The page stacks its blocks (YVPageBlock): header, options (with
// "查看解析"), then, once revealed, note, analysis and information; the five
// heights are the blocks' heights, and the page's height and its scroll
// view's content size follow them, also when an analysis picture arrives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/SecondCounter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "questions/pages/YVAnalysisBlocks.h"
#include "questions/pages/YVDianJiView.h"
#include "platform/ui/VStackLayout.h"
#include "questions/pages/YVOptionControl.h"
#include "questions/pages/YVPracticeAnswerSink.h"
#include "questions/records/YVXingCeDetail.h"

class YVXuanXiangView : public ui::View, public YVDianJiViewDelegate {
public:
    explicit YVXuanXiangView(const ui::Rect& frame);
    ~YVXuanXiangView() override;

    // Fills the page: count questions in the run, this one at 0-based `index`.
    void setValueForYVXuanXiangView(const YVXingCeDetailPtr& question, const std::shared_ptr<ui::ScrollView>& scroll,
                                    long long count, int index);
    // The action of every option row.
    void choose(const std::shared_ptr<YVOptionControl>& row);
    // "查看解析": the reveal and the record, at once.
    void chakanJieXi();
    // Marks every option and shows the analysis.
    void createUI();
    // Makes the answer record and hands it to the screen.
    void write();

    // The counter of `miao`: started again from 0, stopped.
    void daojisshi();
    void zanting();
    // Seconds since filling.
    int miao() const { return static_cast<int>(counter->seconds()); }

    YVXingCeDetailPtr detail;
    std::vector<YVQuestionTitleAnswerPtr> questionTitleAnswers;
    std::string materialStr;
    std::vector<YVQuestionTitleAnswerPtr> chooseArray;
    std::shared_ptr<fnd::SecondCounter> counter = fnd::SecondCounter::make();
    std::weak_ptr<ui::ScrollView> scrollView;
    std::weak_ptr<YVPracticeAnswerSink> xingceLianxiDetail;
    // The screen's answers not yet submitted, to restore a choice from.
    fnd::Value datiArray;

    double timuHeight = 0;
    double xuanxiangHeight = 0;
    double bijiHeight = 0;
    double jiexiHeight = 0;
    double yongshiHeight = 0;

    const std::vector<std::shared_ptr<YVOptionControl>>& optionRows() const { return rows_; }
    bool isRevealed() const { return revealed_; }
    // The "查看解析" button (multiple-choice type 3 only).
    const std::shared_ptr<ui::Button>& analysisButton() const { return analysisButton_; }

protected:
    // Reads the blocks' heights back and gives them to the scroll view.
    void layoutSubviews() override;

private:
    // Draws the header and the options in their current state.
    void layOut();
    void markRows();
    void showAnalysis();
    void restoreChoice();
    void updateContentSize();
    std::vector<int> chosenPositions() const;

    long long count_ = 0;
    int index_ = 0;
    bool revealed_ = false;
    std::shared_ptr<ui::VStackLayout> stack_;
    std::shared_ptr<ui::View> headerBlock_;
    std::shared_ptr<ui::View> optionBlock_;
    std::vector<std::shared_ptr<YVOptionControl>> rows_;
    std::shared_ptr<ui::Button> analysisButton_;
    YVAnalysisBlocks::Result analysis_;
};
