// The read-only question page: one answered question with its header,
// material and stem, the options marked at once against the recorded answer,
// the note, the analysis and the time, source and exam point. It takes no
// answers, runs no timer and hands nothing back; its only result for the
// caller is the scroll view's content size. It is drawn as the practice page
// draws a revealed question (YVXuanXiangView), with the rows of DaTiControl3.
//
// Marking of option i (its position among the option parts):
//   right       the option is a right one                        #1DC784
//   wrong pick  the question was answered wrong and the recorded
//               answer holds position i (YVAnswerChoice)         #F5617A
//   other       neither                                           black
// so every option the candidate chose wrongly is red, not only the first of
// a multiple answer, and an empty answer marks nothing red.
//
// The page stacks its blocks (YVPageBlock): header, options, note, analysis
// and information; the five heights are the blocks' heights, and the page's
// height and its scroll view's content size follow them, also when an
// analysis picture arrives.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "questions/pages/YVDianJiView.h"
#include "questions/pages/YVAnalysisBlocks.h"
#include "questions/pages/YVOptionControl.h"
#include "questions/pages/YVOptionLook.h"
#include "questions/records/YVXingCeDetail.h"

class YVDaTiNoAnswerView : public ui::View, public YVDianJiViewDelegate {
public:
    explicit YVDaTiNoAnswerView(const ui::Rect& frame);

    // Fills the page once: the question at 0-based `row` of `count`.
    void setValueForYVXuanXiangView(const YVXingCeDetailPtr& question, const std::shared_ptr<ui::ScrollView>& scroll,
                                    long long count, long long row);

    // The marking of the option at `position` of the question.
    static YVOptionState stateOfOption(const YVXingCeDetail& question, const YVQuestionTitleAnswer& option,
                                       int position);

    YVXingCeDetailPtr detail;
    std::weak_ptr<ui::ScrollView> scrollView;
    std::string materialStr;
    float timuHeight = 0;
    float xuanxiangHeight = 0;
    float bijiHeight = 0;
    float jiexiHeight = 0;
    float yongshiHeight = 0;

    const std::vector<std::shared_ptr<YVOptionControl>>& optionRows() const { return rows_; }

protected:
    // Reads the blocks' heights back and gives them to the scroll view.
    void layoutSubviews() override;

private:
    void layOut();

    long long count_ = 0;
    long long row_ = 0;
    std::shared_ptr<ui::View> headerBlock_;
    std::shared_ptr<ui::View> optionBlock_;
    YVAnalysisBlocks::Result analysis_;
    std::vector<std::shared_ptr<YVOptionControl>> rows_;
};
