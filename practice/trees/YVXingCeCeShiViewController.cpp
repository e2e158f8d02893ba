/*
 * Sets up the test variant of the category tree: it titles the screen and supplies the
 * connector-line rectangles the base tree draws. When a run is opened, it builds the timed detail
 * screen from storyboard "Main" and pushes it onto the navigation stack.
 */
#include "practice/trees/YVXingCeCeShiViewController.h"

#include "core/ScreenFactory.h"
#include "platform/ui/NavigationController.h"
#include "practice/timed/YVXingCeCeShiDetailViewController.h"
#include "shell/QXUScreen.h"

QD_REGISTER_UI_CLASS(YVXingCeCeShiViewController);

void YVXingCeCeShiViewController::viewDidLoad() {
    YVCategoryTreeViewController::viewDidLoad();
    // Set after the base viewDidLoad, so this title is the one that shows.
    title = "专项测试";
}

YVCategoryTreeViewController::Lines YVXingCeCeShiViewController::lines() const {
    // No line is drawn below an unfolded header here, while branch rows get an upper and a lower
    // rectangle.
    return {.unfoldedHeaderLower = std::nullopt,
            .leafUpper = {18, 0, 1, 23},
            .leafLower = {18, 27, 1, 78},
            .branch = std::make_pair(ui::Rect{18, 0, 1, 21}, ui::Rect{18, 33, 1, 72}),
            .stackedUpper = {18, 0, 1, 23},
            .stackedLower = {18, 30, 1, 75}};
}

void YVXingCeCeShiViewController::openRun(const YVCategoryTree::Run& run) {
    auto navigation = navigationController();
    auto test = screens::instantiate<YVXingCeCeShiDetailViewController>("Main", "YVXingCeCeShiDetailViewController");
    // The screen is built first. If either it or the navigation controller is missing, nothing is
    // pushed and the run is dropped without a message.
    if (!navigation || !test) return;
    // The run's leaf category ids go along together with this tree's own category id, its name and
    // module "2".
    test->setCategoryIds(fnd::Value(run.categoryIds));
    test->setCateGoryId(categoryId);
    test->setModuleId("2");
    test->setQuestionSubjectTitle(categoryName);
    navigation->pushViewController(test, true);
}
