/*
 * Supplies the exam-point lesson tree's choices to the shared category-tree screen (analytics
 * page, tile height, connector lines, reply reading) and turns a tapped "查看" button into a push of
 * the lesson pager. gotoDetail stores the tapped node in currentCate and its lesson ids in
 * detailCategoryIds, then starts the segue. prepareForSegue reads both back into the pager, so it
 * only hands over this tap's values when gotoDetail ran first.
 */
#include "records/YVKaoDianJiangJieViewController.h"

#include "platform/services/AnalyticsService.h"
#include "platform/ui/StoryboardSegue.h"
#include "questions/toolbar/YVLessonsPage.h"
#include "records/YVJieXiView.h"
#include "shell/YVButton.h"

QD_REGISTER_UI_CLASS(YVKaoDianJiangJieViewController);

namespace {

bool hasId(const YVXingCeCategory& node, long long id) { return node.id1.integerValue() == id; }

// A second-level node's share of the ids: itself when a leaf, else its children.
void addIdsBelow(const YVXingCeCategory& node, fnd::Array& ids) {
    if (!node.hasChildren()) {
        ids.push_back(node.id1);
        return;
    }
    for (const auto& child : node.childArray) ids.push_back(child->id1);
}

}  // namespace

void YVKaoDianJiangJieViewController::viewWillAppear(bool animated) {
    services::AnalyticsService::shared().beginLogPageView(kPageName);
    YVCategoryTreeViewController::viewWillAppear(animated);
}

void YVKaoDianJiangJieViewController::viewWillDisappear(bool animated) {
    YVCategoryTreeViewController::viewWillDisappear(animated);
    services::AnalyticsService::shared().endLogPageView(kPageName);
}

double YVKaoDianJiangJieViewController::tileHeight() const { return YVJieXiView::kHeight; }

YVCategoryTreeViewController::Lines YVKaoDianJiangJieViewController::lines() const {
    return {.unfoldedHeaderLower = ui::Rect{18, 36, 1, 20},
            .leafUpper = {18, 0, 1, 25},
            .leafLower = {18, 37, 1, 19},
            .branch = std::nullopt,
            .stackedUpper = {18, 0, 1, 25},
            .stackedLower = {18, 32, 1, 24}};
}

YVCategoryReply::Nodes YVKaoDianJiangJieViewController::nodesOfReply(const ServerAnswer& answer) const {
    return YVCategoryReply::nodesWhateverTheCode(answer);
}

fnd::Value YVKaoDianJiangJieViewController::lessonCategoryIds(const std::vector<YVXingCeCategoryPtr>& tree,
                                                              const YVXingCeCategory& node) {
    const long long id = node.id1.integerValue();
    fnd::Array ids;
    // Nodes are found by integer id, not by pointer, and the first top-level match returns at
    // once. Example: with a top-level node of id 1 holding leaf 4 and branch 5 (children 7, 8),
    // node id 1 gives [4, 7, 8].
    for (const auto& top : tree) {
        if (!hasId(*top, id)) continue;
        for (const auto& child : top->childArray) addIdsBelow(*child, ids);
        return ids;
    }
    // No top-level node matched, so every top-level node is searched for a second-level child with
    // the id. The first hit under each adds its share, so the same id under two top-level nodes
    // contributes twice.
    bool matched = false;
    for (const auto& top : tree) {
        for (const auto& child : top->childArray) {
            if (!hasId(*child, id)) continue;
            addIdsBelow(*child, ids);
            matched = true;
            break;  // the next top-level node may hold another with that id
        }
    }
    // Neither level matched, so the node's id is sent alone as a number. Matched ids keep each
    // node's id1 value as the reply gave it.
    if (!matched) ids.push_back(fnd::Value(id));
    return ids;
}

void YVKaoDianJiangJieViewController::gotoDetail(const std::shared_ptr<ui::View>& sender) {
    auto button = std::dynamic_pointer_cast<YVButton>(sender);
    // A sender that is not a YVButton, or whose detail is not a category, opens nothing and leaves
    // the previous currentCate and ids in place.
    auto node = button ? std::dynamic_pointer_cast<YVXingCeCategory>(button->detail) : nullptr;
    if (!node) return;
    currentCate = node;
    detailCategoryIds = lessonCategoryIds(bigArray, *node);
    performSegueWithIdentifier(kDetailSegue, sender);
}

void YVKaoDianJiangJieViewController::prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue,
                                                      const fnd::ObjectPtr& sender) {
    YVCategoryTreeViewController::prepareForSegue(segue, sender);
    auto* lessons = segue ? dynamic_cast<YVLessonsPage*>(segue->destinationViewController().get()) : nullptr;
    if (!lessons) return;
    lessons->setCategoryIds(detailCategoryIds);
    // A missing node or a nil name gives an empty title.
    lessons->setTitleName(currentCate && !currentCate->name.isNil() ? currentCate->name.stringValue() : std::string());
    lessons->setModuleId(kModuleId);
}
