// The practice tree (storyboard "Main", scene "YVXingCeLianXiViewController"):
// the categories with the user's answered counts and right rates; a run
// button opens the practice screen on the leaves below its category.
#pragma once

#include "questions/trees/YVCategoryTreeViewController.h"

class YVXingCeLianXiViewController : public YVCategoryTreeViewController {
public:
    static constexpr const char* kPageName = "exercise_CategorySelect";

    // The question count of the category whose run was opened last.
    int currentQuestCount = 0;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

protected:
    YVCategoryTree::Kind kind() const override { return YVCategoryTree::Kind::Practice; }
    std::string treePath() const override { return "category/practice"; }
    std::string failureText() const override { return "加载失败！"; }
    std::string tileNibName() const override { return "YVCateCellView"; }
    bool loadingBlocksTouches() const override { return true; }
    Lines lines() const override;
    void openRun(const YVCategoryTree::Run& run) override;
};
