/*
 * Builds the answer-sheet screen: a sheet view filling the height left by the navigation bar and
 * the hand-in bar, filled from viewModel's groups, with the hand-in bar under it. viewModel must
 * be set before the view loads, because requestInformation reads it once in viewDidLoad. A tile
 * tap and the hand-in button both pop the screen and then post a notification through WQClient.
 */
#include "mocks/sheet/QXAnswerSheetViewController.h"

#include "core/WQClient.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/sheet/QXAnswerSheetTiles.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace {

// The navigation bar's height, which the screen's frames leave out.
constexpr double kNavigationBarHeight = 64;

}  // namespace

QXAnswerSheetViewController::QXAnswerSheetViewController() = default;

QXAnswerSheetViewController::~QXAnswerSheetViewController() { fnd::log("答题卡界面被释放"); }

void QXAnswerSheetViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    title = "答题卡";
    navigationItem()->title = title;
    view()->setBackgroundColor(ui::Color::whiteColor());
    edgesForExtendedLayout = ui::RectEdge::None;
    automaticallyAdjustsScrollViewInsets = false;
    ui::Size screen = ui::Screen::mainScreen().bounds().size;
    // On a screen 568 points high the sheet is 568 − 64 − 50 = 454 high, and buildHandInBar puts
    // the bar at y 454, right under it.
    sheetView_ = QXAnswerSheetView::make({0, 0, screen.width, screen.height - kNavigationBarHeight - kBarHeight});
    sheetView_->setType(QXAnswerSheetView::kAnswerSheet);
    sheetView_->delegate = self<QXAnswerSheetViewController>();
    view()->addSubview(sheetView_);
    // The sheet view is made above because requestInformation writes straight into it.
    requestInformation();
    buildHandInBar();
}

void QXAnswerSheetViewController::requestInformation() {
    std::vector<std::vector<QXAssignmentQuestionViewModelPtr>> tiles;
    std::vector<std::string> headings;
    std::vector<bool> folded;
    // Without a view model the sheet gets three empty lists and shows no sections.
    if (viewModel) {
        for (const auto& group : viewModel->resultDataArray) {
            // A null group is skipped in all three lists, so there is one entry per section in
            // each.
            if (!group) continue;
            folded.push_back(false);
            headings.push_back(group->title);
            tiles.push_back(QXAnswerSheetTiles::ofGroup(*group));
        }
    }
    sheetView_->setDataArray(std::move(tiles));
    sheetView_->setHeadInforArray(std::move(headings));
    sheetView_->setCloseArray(std::move(folded));
    sheetView_->reloadData();
}

void QXAnswerSheetViewController::buildHandInBar() {
    ui::Size screen = ui::Screen::mainScreen().bounds().size;
    auto bar = std::make_shared<ui::View>(
        ui::Rect{0, screen.height - kNavigationBarHeight - kBarHeight, screen.width, kBarHeight});
    bar->setBackgroundColor(ui::Color::rgb255(240, 240, 240));
    bar->userInteractionEnabled = true;
    handInButton_ = std::make_shared<ui::Button>(ui::Rect{30, 10, screen.width - 60, 30});
    handInButton_->setBackgroundImage(ui::Image::imageNamed("登录"), ui::ControlState::Normal);
    handInButton_->setTitle("交卷", ui::ControlState::Normal);
    handInButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    handInButton_->addTarget(self<QXAnswerSheetViewController>(), &QXAnswerSheetViewController::onAssignment,
                             ui::ControlEvent::TouchUpInside);
    bar->addSubview(handInButton_);
    view()->addSubview(bar);
}

void QXAnswerSheetViewController::cellClickWithNumber(const std::string& number, const ui::IndexPath&) {
    // The index is parsed before the pop: "12" gives 11, while text that is not a positive number
    // still pops the screen but posts nothing.
    auto index = QXAnswerSheetTiles::questionIndexOf(number);
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
    if (!index) return;
    WQClient::getInstance()->sendNotification(kOtherVCPushAndJumpToAppointQuestionCellViewNotification,
                                              fnd::Value(static_cast<long long>(*index)));
}

void QXAnswerSheetViewController::onAssignment() {
    // Pops first, then posts, in the same order as the tile path.
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
    WQClient::getInstance()->sendNotification(kMocksUserAssignmentContentNotification);
}
