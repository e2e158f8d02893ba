// The test tree (storyboard "Main", scene "YVXingCeCeShiViewController"): the
// categories with their question counts and the user's ranking; a run
// button opens a timed test on the leaves below its category.
#pragma once

#include "questions/trees/YVCategoryTreeViewController.h"

class YVXingCeCeShiViewController : public YVCategoryTreeViewController {
public:
    void viewDidLoad() override;

protected:
    YVCategoryTree::Kind kind() const override { return YVCategoryTree::Kind::Test; }
    std::string treePath() const override { return "category/testing"; }
    std::string failureText() const override { return "网络异常,请检查网络"; }
    std::string tileNibName() const override { return "YVXingCeCellView"; }
    bool loadingBlocksTouches() const override { return false; }
    Lines lines() const override;
    void openRun(const YVCategoryTree::Run& run) override;
};
