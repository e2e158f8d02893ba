/*
 * Sets up the practice variant of the category tree. It titles the screen, logs the page view to
 * analytics while the screen is visible, and supplies its line geometry. Opening a run records the
 * run's question count, pushes the practice detail screen, and then reloads the table.
 */
#include "practice/trees/YVXingCeLianXiViewController.h"

#include "core/ScreenFactory.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusHUD.h"
#include "practice/drill/YVXingCeLianXiDetailViewController.h"

QD_REGISTER_UI_CLASS(YVXingCeLianXiViewController);

void YVXingCeLianXiViewController::viewDidLoad() {
    YVCategoryTreeViewController::viewDidLoad();
    title = "专项练习";
}

void YVXingCeLianXiViewController::viewWillAppear(bool animated) {
    // Logging begins before the base appearance and ends after the base disappearance, so the
    // logged span encloses the base's own handling.
    services::AnalyticsService::shared().beginLogPageView(kPageName);
    YVCategoryTreeViewController::viewWillAppear(animated);
}

void YVXingCeLianXiViewController::viewWillDisappear(bool animated) {
    YVCategoryTreeViewController::viewWillDisappear(animated);
    services::AnalyticsService::shared().endLogPageView(kPageName);
    // Any status HUD still showing, such as one left by loading, is dismissed when the screen
    // leaves.
    ui::StatusHUD::dismiss();
}

YVCategoryTreeViewController::Lines YVXingCeLianXiViewController::lines() const {
    // Unlike the test tree, this draws a line below unfolded headers and no branch lines.
    return {.unfoldedHeaderLower = ui::Rect{18, 36, 1, 69},
            .leafUpper = {18, 0, 1, 24},
            .leafLower = {18, 30, 1, 75},
            .branch = std::nullopt,
            .stackedUpper = {18, 0, 1, 24},
            .stackedLower = {18, 30, 1, 75}};
}

void YVXingCeLianXiViewController::openRun(const YVCategoryTree::Run& run) {
    // When the run was not found, the count from the last opened run is passed on.
    if (run.found) currentQuestCount = static_cast<int>(run.questionCount);
    auto navigation = navigationController();
    // This screen is built by class name, with no storyboard scene named.
    auto practice = screens::instantiateClass<YVXingCeLianXiDetailViewController>("YVXingCeLianXiDetailViewController");
    if (!navigation || !practice) return;
    practice->setCategoryIds(fnd::Value(run.categoryIds));
    practice->setCategoryId(categoryId);
    practice->setCategoryName(categoryName);
    practice->setQuestionCount(currentQuestCount);
    navigation->pushViewController(practice, true);
    // Reloaded after the push, so the table refreshes behind the new screen.
    if (auto tableView = table.lock()) tableView->reloadData();
}
