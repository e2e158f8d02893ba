// The answer-analysis pager (storyboard "Main", scene
// "YVChengJiJieXiViewController"), in its least form: the questions it is
// given, one at a time on the read-only page with the recorded answers
// marked and the analysis open, the title line above them with the place
// ("3/10"), and "上一题" / "下一题" below. The caller sets the questions, the
// one shown first and the title line before the pager is shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "practice/drill/AnswerAnalysisPage.h"

class YVChengJiJieXiViewController : public ui::ViewController, public AnswerAnalysisPage {
public:
    void setSelectedIndex(int index) override { selectedIndex = index; }
    void setData(std::vector<YVXingCeDetailPtr> questions) override { data = std::move(questions); }
    void setSubTitle(const std::string& text) override { subTitle = text; }

    int selectedIndex = 0;
    std::vector<YVXingCeDetailPtr> data;
    std::string subTitle;

    void viewDidLoad() override;

    // Shows the question at the index (clamped to the questions there are).
    void showQuestionAtIndex(long index);
    void next();
    void previous();

    // The question shown (0-based), and the scroll view its page lies in.
    long currentIndex() const { return current_; }
    const std::shared_ptr<ui::ScrollView>& pageScrollView() const { return scrollView_; }

private:
    void buildViews();
    void updateTitleLine();

    long current_ = 0;
    std::shared_ptr<ui::Label> titleLine_;
    std::shared_ptr<ui::Label> placeLabel_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::View> page_;
    std::shared_ptr<ui::Button> previousButton_;
    std::shared_ptr<ui::Button> nextButton_;
};
