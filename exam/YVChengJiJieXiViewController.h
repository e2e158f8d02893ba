// The answer-analysis pager (storyboard "Main", scene
// "YVChengJiJieXiViewController"), in its least form: the questions it is
// given, side by side in the sideways pager (a swipe moves one question),
// each on the read-only page with the recorded answer marked and the
// analysis open; the title line above them with the place ("3/10"), and
// "上一题" / "下一题" below. The caller sets the questions, the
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
#include "practice/pages/YVQuestionPager.h"

class YVChengJiJieXiViewController : public ui::ViewController, public AnswerAnalysisPage, public YVQuestionPagerOwner {
public:
    void setSelectedIndex(int index) override { selectedIndex = index; }
    void setData(std::vector<YVXingCeDetailPtr> questions) override { data = std::move(questions); }
    void setSubTitle(const std::string& text) override { subTitle = text; }
    void setIsKaoShi(bool paper) override { isKaoShi = paper; }

    int selectedIndex = 0;
    std::vector<YVXingCeDetailPtr> data;
    std::string subTitle;
    bool isKaoShi = false;

    void viewDidLoad() override;

    // Shows the question at the index (clamped to the questions there are).
    void showQuestionAtIndex(long index);
    void next();
    void previous();

    // The question shown (0-based), and the scroll view its page lies in (nothing when there is none).
    long currentIndex() const { return current_; }
    std::shared_ptr<ui::ScrollView> pageScrollView() const;

    long numberOfPagesInQuestionPager(YVQuestionPager& pager) override;
    void questionPager_fillPage(YVQuestionPager& pager, long index,
                                const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void questionPager_didSettleOnPage(YVQuestionPager& pager, long index) override;

private:
    void buildViews();
    void updateTitleLine();

    long current_ = 0;
    std::shared_ptr<ui::Label> titleLine_;
    std::shared_ptr<ui::Label> placeLabel_;
    std::shared_ptr<ui::Label> emptyLabel_;
    std::shared_ptr<YVQuestionPager> pager_;
    std::shared_ptr<ui::Button> previousButton_;
    std::shared_ptr<ui::Button> nextButton_;
};
