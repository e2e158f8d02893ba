// The practice screen, in its least form: the chosen categories' questions
// one at a time, a question without a recorded answer on the practice page
// (the candidate answers it there), an answered one on the read-only page,
// with "上一题" and "下一题" to move between them. It loads the first ten
// questions with "question/practice" and keeps the answers the page hands
// over (the pending answers a page restores its choice from).
//
// Openers (the practice tree) make it by class name, set the categories and
// push it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "practice/pages/YVPracticeAnswerSink.h"

class YVXingCeDetail;

class YVXingCeLianXiDetailViewController : public ui::ViewController, public YVPracticeAnswerSink {
public:
    // The categories to practise: an array of ids as the tree's reply gave them.
    void setCategoryIds(const fnd::Value& ids) { categoryIds = ids; }
    void setCategoryId(const std::string& id) { categoryId = id; }
    void setCategoryName(const std::string& name) { categoryName = name; }
    void setQuestionCount(long count) { questionCount = count; }

    fnd::Value categoryIds;
    std::string categoryId;
    std::string categoryName;
    long questionCount = 0;

    // The questions loaded, and the answers handed over and not yet submitted.
    std::vector<std::shared_ptr<YVXingCeDetail>> data;
    fnd::Value datiArray;
    // The question shown (0-based).
    std::size_t currentIndex = 0;

    void viewDidLoad() override;
    void lianxiPlistFileWrite(const fnd::Value& record) override;

    // Shows the question at the index (clamped to the questions there are).
    void showQuestionAtIndex(std::size_t index);
    void next();
    void previous();

    const std::shared_ptr<ui::ScrollView>& pageScrollView() const { return scrollView_; }

private:
    void loadQuestions();
    void questionsArrived(const fnd::Value& reply);
    void buildBars();
    void updateButtons();

    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::View> page_;
    std::shared_ptr<ui::Button> previousButton_;
    std::shared_ptr<ui::Button> nextButton_;
    std::shared_ptr<ui::Label> emptyLabel_;
};
