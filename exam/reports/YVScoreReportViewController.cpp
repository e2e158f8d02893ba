/*
 * Drives a score report screen. viewDidLoad builds the table, with the controller as data source,
 * delegate and share target, then starts a read. read counts readings and calls load; loadHistory
 * fills data and the layout unless the answer belongs to an ended session and a newer read has
 * begun. The rest handles the custom back button, the rating prompt, the tiles that open the
 * analysis pager through a segue, the advice row and sharing. Some decisions are left to load,
 * wayBack, ratingThreshold, pagerSegue and shareKind.
 */
#include "exam/reports/YVScoreReportViewController.h"

#include <algorithm>

#include "core/QXSystemConfig.h"
#include "core/ServerRequest.h"
#include "exam/reports/YVChengjidanTableViewCell.h"
#include "exam/reports/YVRatingPrompt.h"
#include "exam/reports/YVScoreReportTexts.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/services/ShareService.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/StoryboardSegue.h"
#include "questions/AnswerAnalysisPage.h"
#include "questions/grid/YVAnswerGrid.h"
#include "questions/grid/YVDaTiView2.h"
#include "questions/grid/YVDaTiView4.h"
#include "shell/UITableViewCellAdditions.h"

namespace {

constexpr const char* kLoading = "成绩单加载中...";
constexpr const char* kGridIdentifier = "cellIdentifier";

// An unmarked tile is shown in the open state.
YVAnswerTile::State stateOf(YVScoreReportLayout::Mark mark) {
    switch (mark) {
    case YVScoreReportLayout::Mark::Right: return YVAnswerTile::State::Right;
    case YVScoreReportLayout::Mark::Wrong: return YVAnswerTile::State::Wrong;
    case YVScoreReportLayout::Mark::Unmarked: break;
    }
    return YVAnswerTile::State::Open;
}

}  // namespace

double YVScoreReportViewController::screenWidth() { return ui::Screen::mainScreen().bounds().size.width; }

// Before the view exists this is an empty rect; the table's autoresizing mask makes it follow the
// view afterwards.
ui::Rect YVScoreReportViewController::tableFrame() const {
    auto loaded = viewIfLoaded();
    return loaded ? loaded->bounds() : ui::Rect{};
}

void YVScoreReportViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // The view starts below the navigation bar, whatever the bar's look.
    edgesForExtendedLayout = ui::RectEdge::None;
    title = screenTitle();
    table = std::make_shared<ui::TableView>(tableFrame());
    table->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->accessibilityIdentifier = "reportTable";
    // The same shared pointer serves as data source, delegate, and the target of the share button
    // and the tiles.
    auto me = self<YVScoreReportViewController>();
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
    view()->addSubview(table);

    auto shareButton = std::make_shared<ui::Button>(ui::Rect{0, 0, 44, 44});
    shareButton->setTitle("分享", ui::ControlState::Normal);
    shareButton->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    shareButton->accessibilityIdentifier = "reportShare";
    shareButton->addTarget(me, &YVScoreReportViewController::share, ui::ControlEvent::TouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withCustomView(shareButton));

    // The table first draws its empty layout, and the read then refills it.
    table->reloadData();
    read();
    // Kept under the login that 重新登录 opens, it reads again for the next session.
    sessionReads_ = SessionReader::watch(me, fnd::bindToOwner<>(this, &YVScoreReportViewController::read));
}

// ---- loading ---------------------------------------------------------------------------

void YVScoreReportViewController::read() {
    // Each read raises reading_, so an answer can tell whether a newer read began after it was
    // sent.
    ++reading_;
    loading = true;
    ui::StatusHUD::showWithStatus(kLoading, ui::StatusHUD::MaskType::Clear);
    load();
}

// An answer is dropped only when its session ended and reading_ has moved on. For example, an
// answer sent at reading 1 that finds reading_ 2 and an ended session is ignored; every other
// stale answer is still applied.
bool YVScoreReportViewController::readAgainSince(unsigned reading, const ServerAnswer& answer) const {
    return sessionEnded(answer) && reading != reading_;
}

void YVScoreReportViewController::loadHistory() {
    ServerRequest{"question/getHistory", fnd::Value(fnd::Dictionary{{"id", id1}, {"moduleId", moduleId}}),
                  ServerRequest::Road::OldStyle}
        .send(this, [this, reading = reading_](const ServerAnswer& answer) {
            if (!readAgainSince(reading, answer)) historyArrived(answer);
        });
}

void YVScoreReportViewController::historyArrived(const ServerAnswer& answer) {
    loading = false;
    // On failure the previous data and table stay as they were. A refused request shows its own
    // text when it has one, otherwise the history failure text.
    if (!answer) {
        const auto& error = answer.error();
        ui::StatusHUD::showErrorWithStatus(error.refused() ? error.textOr(historyFailure()) : historyFailure());
        return;
    }
    ui::StatusHUD::dismiss();
    // The list is cleared before refilling, so a repeated read replaces the questions rather than
    // appending. Data that is no array leaves the list empty.
    data.clear();
    const fnd::Value questions = answer->data();
    if (questions.isArray()) {
        for (const auto& question : questions.array()) data.push_back(YVXingCeDetail::withDict(question));
    }
    // The layout gets the same list, so tile marks and the bound check in choose see the same
    // questions.
    layout.setQuestions(data);
    table->reloadData();
}

// ---- the way back and the rating prompt ----------------------------------------------------

void YVScoreReportViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The button exists only for a report opened after hand-in. It is built once per appearance,
    // since viewWillDisappear resets backBtn.
    if (!openedAfterHandIn() || backBtn) return;
    backBtn = ui::Button::buttonWithType(ui::ButtonType::Custom);
    auto arrow = ui::Image::imageNamed("back");
    backBtn->setImage(arrow, ui::ControlState::Normal);
    backBtn->setImage(arrow, ui::ControlState::Highlighted);
    backBtn->setFrame({0, 0, 100, 44});
    // The 75-point right inset keeps the arrow in the left 25 points while the whole 100 × 44 area
    // stays tappable.
    backBtn->setContentEdgeInsets({0, 0, 0, 75});
    backBtn->accessibilityIdentifier = "reportBack";
    backBtn->addTarget(self<YVScoreReportViewController>(), &YVScoreReportViewController::back,
                       ui::ControlEvent::TouchUpInside);
    // The left item of the report's own navigation item, over the system
    // back button, so the bar keeps it whenever it lays out its items again.
    navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::withCustomView(backBtn));
}

void YVScoreReportViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // A swipe from the edge would lead back into the handed-in attempt.
    auto navigation = navigationController();
    auto gesture = navigation ? navigation->interactivePopGestureRecognizer() : nullptr;
    // The gesture is turned off only for a report opened after hand-in. It is kept weakly, so
    // viewWillDisappear can turn it back on if it still exists.
    if (!openedAfterHandIn() || !gesture) return;
    gesture->setEnabled(false);
    swipeTurnedOff_ = gesture;
}

void YVScoreReportViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (backBtn) navigationItem()->setLeftBarButtonItem(nullptr);
    // Resetting the button lets the next viewWillAppear build and install it again.
    backBtn.reset();
    // Popped, the report may be off the stack already: the gesture is the one turned off.
    if (auto gesture = swipeTurnedOff_.lock()) gesture->setEnabled(true);
    swipeTurnedOff_.reset();
}

void YVScoreReportViewController::back() {
    const long long right = YVScoreReportTexts::figure(chengJiDic, "doRightCount").integerValue();
    if (YVRatingPrompt::shouldAsk(right, ratingThreshold())) {
        // The prompt's buttons end in alertView_clickedButtonAtIndex; this path does not leave the
        // screen by itself.
        ratingAlert = YVRatingPrompt::show(self<YVScoreReportViewController>());
        return;
    }
    leave();
}

void YVScoreReportViewController::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alert,
                                                                 long buttonIndex) {
    // Alerts other than the rating prompt are ignored, and the stored alert is dropped before
    // acting, so it is handled at most once.
    if (alert != ratingAlert) return;
    ratingAlert.reset();
    if (buttonIndex == YVRatingPrompt::kFiveStars) {
        // Five stars opens the review page and remembers the user, without leaving the screen
        // here; "以后再说" goes through leaveAfterLater.
        YVRatingPrompt::rate();
    } else {
        leaveAfterLater();
    }
}

void YVScoreReportViewController::leave() {
    auto navigation = navigationController();
    auto target = wayBack();
    // Without a navigation controller or a target, nothing happens.
    if (navigation && target) navigation->popToViewController(target, true);
}

// Returns the screen two below this one. For example, in the stack [home, list, attempt, report]
// it returns list. It returns nothing when this screen is not in the stack or has fewer than two
// screens below it.
std::shared_ptr<ui::ViewController> YVScoreReportViewController::screenBelowTheAttempt() const {
    auto navigation = navigationController();
    if (!navigation) return nullptr;
    const auto& stack = navigation->viewControllers();
    auto mine = std::find_if(stack.begin(), stack.end(), [this](const auto& screen) { return screen.get() == this; });
    if (mine == stack.end() || mine - stack.begin() < 2) return nullptr;
    return *(mine - 2);
}

// ---- the grids and the pager -----------------------------------------------------------

std::shared_ptr<YVScoreReportGridCell> YVScoreReportViewController::gridCell(
    const std::shared_ptr<ui::TableView>& tableView, const std::vector<YVScoreReportLayout::Tile>& tiles,
    bool isTestGrid) {
    // A reused cell still holds another grid's tiles, so every YVAnswerTile is removed before the
    // new ones are added. The cell's rule is no tile and stays.
    auto cell =
        std::dynamic_pointer_cast<YVScoreReportGridCell>(tableView->dequeueReusableCellWithIdentifier(kGridIdentifier));
    if (!cell) {
        cell = std::make_shared<YVScoreReportGridCell>(ui::TableViewCellStyle::Default, kGridIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    }
    auto content = cell->contentView();
    // The subviews are copied first, since removing views during the loop would change the list
    // being walked.
    auto left = content->subviews();
    for (const auto& view : left) {
        if (fnd::isKindOf<YVAnswerTile>(view)) view->removeFromSuperview();
    }
    auto me = self<YVScoreReportViewController>();
    for (const auto& spec : tiles) {
        std::shared_ptr<YVAnswerTile> tile;
        if (isTestGrid) {
            // A test grid uses YVDaTiView4 and a paper grid YVDaTiView2. Each tile is made at the
            // origin, then moved to its layout frame.
            tile = YVDaTiView4::withFrame({0, 0, YVAnswerGrid::kTile, YVAnswerGrid::kTile});
        } else {
            tile = YVDaTiView2::withFrame({0, 0, YVAnswerGrid::kTile, YVAnswerGrid::kTile});
        }
        tile->setFrame(spec.frame);
        content->addSubview(tile);
        tile->addTarget(me, &YVScoreReportViewController::choose, ui::ControlEvent::TouchUpInside);
        // choose and prepareForSegue read the question index as the tile's tag − 1.
        tile->show(stateOf(spec.mark), spec.number);
    }
    return cell;
}

void YVScoreReportViewController::choose(const fnd::ObjectPtr& sender) {
    auto tile = std::dynamic_pointer_cast<ui::View>(sender);
    if (!tile) return;
    // A number past the history (its tile unmarked) has no question to analyse.
    const long index = tile->tag - 1;
    // For example, tag 12 with 10 questions gives index 11, which is out of range, so no pager
    // opens.
    if (index < 0 || index >= static_cast<long>(data.size())) return;
    performSegueWithIdentifier(pagerSegue(), sender);
}

void YVScoreReportViewController::prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue,
                                                  const fnd::ObjectPtr& sender) {
    auto* pager = segue ? dynamic_cast<AnswerAnalysisPage*>(segue->destinationViewController().get()) : nullptr;
    auto tile = std::dynamic_pointer_cast<ui::View>(sender);
    if (!pager || !tile || segue->identifier() != pagerSegue()) return;
    // The pager's selected index is tag − 1, an index into data, which is handed over in the same
    // order.
    pager->setSelectedIndex(static_cast<int>(tile->tag - 1));
    pager->setData(data);
    fnd::Value title = YVScoreReportTexts::figure(chengJiDic, "SubjectTitle");
    pager->setSubTitle(title.isNil() ? std::string() : title.stringValue());
    pager->setIsKaoShi(pagerIsKaoShi());
}

void YVScoreReportViewController::tableView_didSelectRowAtIndexPath(const Table& tableView,
                                                                    const ui::IndexPath& indexPath) {
    // The row is deselected at once, so tapped rows don't stay highlighted.
    if (tableView) tableView->deselectRowAtIndexPath(indexPath, true);
}

// ---- advice ------------------------------------------------------------------------------

std::string YVScoreReportViewController::advice() const {
    fnd::Value text = YVScoreReportTexts::figure(chengJiDic, "advise");
    return text.isNil() ? std::string() : text.stringValue();
}

double YVScoreReportViewController::adviceRowHeight() const {
    const std::string text = advice();
    // Measuring at screen width − 20 matches adviceCell, which builds the cell at the screen
    // width. Without advice the row is 0 high.
    return YVScoreReportLayout::adviceHeight(
        text, text.empty() ? 0 : textHeight(text, YVChengjidanTableViewCell::kAdviceFont, screenWidth() - 20));
}

ui::TableViewCellPtr YVScoreReportViewController::adviceCell() {
    auto cell = YVChengjidanTableViewCell::advice(screenWidth());
    cell->showAdvice(advice());
    return cell;
}

// ---- sharing -----------------------------------------------------------------------------

void YVScoreReportViewController::share() {
    // Any earlier share view is removed first, so only one is on the window.
    if (shareView) shareView->removeFromSuperview();
    shareView = YVShareView::showOnWindow(self<YVScoreReportViewController>());
}

void YVScoreReportViewController::shareClose() {
    if (shareView) shareView->removeFromSuperview();
    shareView.reset();
}

void YVScoreReportViewController::shareWithType(long type) {
    // The picker closes before posting. A missing title is shared as an empty one, and an unknown
    // type posts nothing.
    shareClose();
    fnd::Value title = YVScoreReportTexts::figure(chengJiDic, "SubjectTitle");
    const std::string link = YVScoreReportShare::linkFor(QXSystemConfig::sharedQXSystemConfig()->HomeUrl(), id1);
    auto post =
        YVScoreReportShare::postFor(shareKind(), type, title.isNil() ? std::string() : title.stringValue(), link);
    if (!post) return;
    auto& service = services::ShareService::shared();
    // Link data is set only for posts that carry it, which leaves out type 3.
    if (post->withLinkData) service.setLinkData(post->platform, {link, YVScoreReportShare::kLinkTitle});
    // Posting ends in shareEnded, bound to this controller.
    service.postSNS(post->platform, post->text, ui::Image::imageNamed(YVScoreReportShare::kPicture),
                    self<YVScoreReportViewController>(),
                    fnd::bindToOwner<const services::ServiceResponse&>(this, &YVScoreReportViewController::shareEnded));
}

void YVScoreReportViewController::shareEnded(const services::ServiceResponse& response) {
    // Codes 200 and 5052 show the success style; any other code shows the error.
    const auto result = YVScoreReportShare::resultFor(response.responseCode);
    if (result.success) {
        ui::StatusHUD::showSuccessWithStatus(result.text);
    } else {
        ui::StatusHUD::showErrorWithStatus(result.text);
    }
}
