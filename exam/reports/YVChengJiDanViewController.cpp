#include "exam/reports/YVChengJiDanViewController.h"

#include <algorithm>

#include "platform/foundation/Format.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "practice/papers/YVMoNiKaoShiViewController.h"

QD_REGISTER_UI_CLASS(YVChengJiDanViewController);

namespace {

// The mock main screen lives in a library above this one: known by name.
constexpr const char* kMocksMainClass = "QXMocksMainTabViewController";

}  // namespace

void YVChengJiDanViewController::addRows(YVScoreFigures::Rows& rows) const {
    for (auto& row : YVScoreFigures::categoryRowsOf(chengJiDic.isDictionary() ? chengJiDic["categorys"] : fnd::Value()))
        rows.push_back(std::move(row));
    if (loaded.isArray()) rows.emplace_back("试卷部分", fnd::format("%ld个", static_cast<long>(loaded.array().size())));
}

void YVChengJiDanViewController::viewWillAppear(bool animated) {
    YVScoreReportViewController::viewWillAppear(animated);
    if (!isfromKoshi || backBtn) return;
    backBtn = ui::Button::buttonWithType(ui::ButtonType::Custom);
    auto arrow = ui::Image::imageNamed("back");
    backBtn->setImage(arrow, ui::ControlState::Normal);
    backBtn->setImage(arrow, ui::ControlState::Highlighted);
    backBtn->setFrame({0, 0, 100, 44});
    backBtn->setContentEdgeInsets({0, 0, 0, 75});
    backBtn->accessibilityIdentifier = "reportBack";
    backBtn->addTarget(self<YVChengJiDanViewController>(), &YVChengJiDanViewController::back,
                       ui::ControlEvent::TouchUpInside);
    // On the bar as the left item of the report's own navigation item, so
    // the bar keeps it whenever it lays out its items again.
    navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::withCustomView(backBtn));
}

void YVChengJiDanViewController::viewDidAppear(bool animated) {
    YVScoreReportViewController::viewDidAppear(animated);
    // A swipe from the edge would lead back into the handed-in paper.
    auto navigation = navigationController();
    auto gesture = navigation ? navigation->interactivePopGestureRecognizer() : nullptr;
    if (!isfromKoshi || !gesture) return;
    gesture->setEnabled(false);
    swipeTurnedOff_ = gesture;
}

void YVChengJiDanViewController::viewWillDisappear(bool animated) {
    YVScoreReportViewController::viewWillDisappear(animated);
    navigationItem()->setLeftBarButtonItem(nullptr);
    backBtn.reset();
    // Popped, the report may be off the stack already: the gesture is the one turned off.
    if (auto gesture = swipeTurnedOff_.lock()) gesture->setEnabled(true);
    swipeTurnedOff_.reset();
}

std::shared_ptr<ui::ViewController> YVChengJiDanViewController::wayBack() const {
    auto navigation = navigationController();
    if (!navigation) return nullptr;
    const auto& stack = navigation->viewControllers();
    for (const auto& screen : stack) {
        if (fnd::isKindOf<YVMoNiKaoShiViewController>(screen) || screen->className() == kMocksMainClass) return screen;
    }
    // Opened from elsewhere: the screen under the paper's, which is under the report.
    auto mine = std::find_if(stack.begin(), stack.end(), [this](const auto& screen) { return screen.get() == this; });
    if (mine == stack.end() || mine - stack.begin() < 2) return nullptr;
    return *(mine - 2);
}

void YVChengJiDanViewController::back() {
    auto navigation = navigationController();
    auto target = wayBack();
    if (navigation && target) navigation->popToViewController(target, true);
}
