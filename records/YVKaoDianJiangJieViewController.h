// The exam-point lesson tree (storyboard "Main", scene
// "YVKaoDianJiangJieViewController", pushed with no setter): the question
// categories of "category/resolve" as three levels, 56-point rows; a "查看"
// button opens the lesson pager over the leaves below its node.
//
// The tree is fetched on every appearance under "加载中..." (touches pass).
// Any reply the server gave rebuilds it from its "data" list, whatever the
// code (no list: an empty tree); no reply shows "网络异常,请检查网络" and the
// tree stays. Unfolded nodes are a set of ids kept for the life of the
// screen, so any id the server sends (beyond 999, negative) folds alone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "questions/trees/YVCategoryTreeViewController.h"

class YVKaoDianJiangJieViewController : public YVCategoryTreeViewController {
public:
    static constexpr const char* kPageName = "Resolution_List";
    static constexpr const char* kDetailSegue = "kaodianjiangjiedetail";
    static constexpr const char* kModuleId = "5";

    // The node whose "查看" was tapped last; its name titles the pager.
    YVXingCeCategoryPtr currentCate;
    // The category ids the pager is opened over.
    fnd::Value detailCategoryIds;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // A "查看" button: its `detail` is the node.
    void gotoDetail(const std::shared_ptr<ui::View>& sender) override;
    void prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue, const fnd::ObjectPtr& sender) override;

    // The ids a node's lessons are asked by: for a top-level node each
    // second-level leaf's id or, for a branch, its children's ids in order;
    // for a second-level node the same of the first match under each
    // top-level node; otherwise (a third-level node) its id alone, as a number.
    static fnd::Value lessonCategoryIds(const std::vector<YVXingCeCategoryPtr>& tree, const YVXingCeCategory& node);

protected:
    YVCategoryTree::Kind kind() const override { return YVCategoryTree::Kind::Lessons; }
    std::string treePath() const override { return "category/resolve"; }
    std::string failureText() const override { return "网络异常,请检查网络"; }
    std::string tileNibName() const override { return "YVJieXiView"; }
    bool loadingBlocksTouches() const override { return false; }
    Lines lines() const override;
    // The lesson buttons go through gotoDetail: there is no run to open.
    void openRun(const YVCategoryTree::Run&) override {}
    double tileHeight() const override;
    double insetLimit() const override { return 44; }
    YVCategoryReply::Nodes nodesOfReply(const ServerAnswer& answer) const override;
};
