/*
 * Drives the score report screen, keeping the report in dataModel_ and turning it into three
 * index-aligned lists: tiles, headings and fold flags. requestInformation rebuilds those lists and
 * pushes them into the sheet; it runs on every appearance and on a new report while loaded.
 * viewDidLoad must run first, because configUI creates the sheet and foot bar and readFromNow
 * starts the session watcher. Taps on the buttons, tiles, share and back are all answered by
 * sending WQClient notifications built from the report's ids, or by popping the navigation.
 */
#include "mocks/results/QXOnlineMockExamResultsViewController.h"

#include "core/NavigationAccess.h"
#include "core/WQClient.h"
#include "mocks/QXMocksMainTabViewController.h"
#include "mocks/sheet/QXAnswerSheetTiles.h"
#include "mocks/sheet/QXMockExamScoreModel.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "shell/QXNavigationBarLook.h"

QD_REGISTER_SCREEN(QXOnlineMockExamResultsViewController);

namespace {

constexpr const char* kShareImage = "header_分享";
constexpr const char* kButtonImage = "登录";

// The bar and the view's bottom: the view starts under the navigation bar.
double contentHeight() { return ui::Screen::mainScreen().bounds().size.height - 64; }
double screenWidth() { return ui::Screen::mainScreen().bounds().size.width; }

}  // namespace

void QXOnlineMockExamResultsViewController::setDataModel(QXMockExamScoreModelPtr report) {
    dataModel_ = std::move(report);
    // Before the view loads there is no sheet and no watcher; viewDidLoad starts the watcher and
    // viewWillAppear fills the sheet, so nothing is lost by stopping here.
    if (!isViewLoaded()) return;
    // Read for the session now: the next reading again waits for the next login.
    readFromNow();
    // Shown again where it stands (a second report while on top): no appearance comes to refill it.
    requestInformation();
}

void QXOnlineMockExamResultsViewController::readFromNow() {
    // Assigning replaces any earlier watcher in sessionReads_, so each call compares sessions from
    // the current one onward; readAgain is bound to this controller through bindToOwner.
    sessionReads_ = SessionReader::watch(self<ui::ViewController>(),
                                         fnd::bindToOwner<>(this, &QXOnlineMockExamResultsViewController::readAgain));
}

QXOnlineMockExamResultsViewController::Tiles QXOnlineMockExamResultsViewController::tilesOfPart(
    const QXOnlineMockMaterialsModel& part) {
    return QXAnswerSheetTiles::ofScorePart(part);
}

void QXOnlineMockExamResultsViewController::requestInformation() {
    // The three lists are rebuilt from scratch and kept index-aligned: section i's tiles, heading
    // and fold flag all sit at index i, which the sheet and cellClickWithNumber rely on.
    _dataArray.clear();
    _headTitleArray.clear();
    _closeArray.clear();
    if (dataModel_) {
        for (const auto& part : dataModel_->subjectPartList) {
            // Null parts are skipped without leaving a gap: parts [A, null, B] give two sections,
            // A at 0 and B at 1.
            if (!part) continue;
            // Every section starts open, so each refill also reopens any section folded on the
            // sheet.
            _closeArray.push_back(false);
            _headTitleArray.push_back(part->partName);
            _dataArray.push_back(tilesOfPart(*part));
        }
    }
    // Before configUI runs the lists are still built, but there is no sheet yet to hand them to.
    if (!_answerSheetView) return;
    _answerSheetView->setDataArray(_dataArray);
    _answerSheetView->setHeadInforArray(_headTitleArray);
    _answerSheetView->setCloseArray(_closeArray);
    _answerSheetView->setDataModel(dataModel_);
    _answerSheetView->reloadData();
}

void QXOnlineMockExamResultsViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    title = kTitle;
    navigationItem()->title = title;
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withImage(
        ui::Image::imageNamed(kShareImage), ui::BarButtonItemStyle::Plain,
        ui::TargetAction::block(
            fnd::bindToOwner<const fnd::ObjectPtr&>(this, &QXOnlineMockExamResultsViewController::share), "share")));
    view()->setBackgroundColor(ui::Color::whiteColor());
    // With the view starting under the navigation bar and no automatic insets, contentHeight's
    // subtraction of 64 gives the usable height.
    edgesForExtendedLayout = ui::RectEdge::None;
    automaticallyAdjustsScrollViewInsets = false;
    configUI();
    // A report read for the session before is that session's: the next one's is asked for.
    readFromNow();
}

void QXOnlineMockExamResultsViewController::readAgain() {
    // Without a report there is no questionSubjectId to ask for, so nothing is sent.
    if (!dataModel_) return;
    // This is the same notification that opens the screen, carrying the report's
    // questionSubjectId, so the report is fetched again the way it first was.
    WQClient::getInstance()->sendNotification(kPushToOnlineMockExamResultsVCNotification,
                                              fnd::Value(dataModel_->questionSubjectId));
}

void QXOnlineMockExamResultsViewController::configUI() {
    const double width = screenWidth();
    // The sheet takes all the height above the foot bar: a 667-point screen gives 667 - 64 - 50 =
    // 553 points of sheet, and the bar starts at y 553.
    const double sheetHeight = contentHeight() - kBarHeight;
    _answerSheetView = QXAnswerSheetView::make({0, 0, width, sheetHeight});
    _answerSheetView->setType(QXAnswerSheetView::kScoreSheet);
    _answerSheetView->delegate = self<QXOnlineMockExamResultsViewController>();
    view()->addSubview(_answerSheetView);

    // The foot view must exist before barButton runs, because each button is added to _footView.
    _footView = std::make_shared<ui::View>(ui::Rect{0, sheetHeight, width, kBarHeight});
    _footView->setBackgroundColor(ui::Color::rgb255(240, 240, 240));
    _footView->userInteractionEnabled = true;
    view()->addSubview(_footView);
    // There are 8 points outside and 15 between the buttons: on a 375-point screen each is (375 -
    // 31) / 2 = 172 wide, the left at x 8 and the right at 375 / 2 + 7.5 = 195, ending at 367.
    const double buttonWidth = (width - 31) / 2;
    _leftBtn = barButton("全部解析", 8, buttonWidth);
    _leftBtn->addTarget(ui::TargetAction::block(fnd::bindToOwner<const fnd::ObjectPtr&>(
                                                    this, &QXOnlineMockExamResultsViewController::onAllAnalysis),
                                                "onAllAnalysis"),
                        ui::ControlEvent::TouchUpInside);
    _rightBtn = barButton("错题解析", width / 2 + 7.5, buttonWidth);
    _rightBtn->addTarget(ui::TargetAction::block(fnd::bindToOwner<const fnd::ObjectPtr&>(
                                                     this, &QXOnlineMockExamResultsViewController::onWrongAnalysis),
                                                 "onWrongAnalysis"),
                         ui::ControlEvent::TouchUpInside);
}

std::shared_ptr<ui::Button> QXOnlineMockExamResultsViewController::barButton(const std::string& text, double x,
                                                                             double width) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // At 30 high and y 10, the button sits centred in the 50-point bar.
    button->setFrame({x, 10, width, 30});
    button->setBackgroundImage(ui::Image::imageNamed(kButtonImage), ui::ControlState::Normal);
    // The theme's colour under the picture, so the button reads as one wherever the picture is missing.
    button->setBackgroundColor(qxu::themeColor());
    button->layer().setCornerRadius(3);
    button->setTitle(text, ui::ControlState::Normal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    // The visible title doubles as the accessibility identifier, so both change together.
    button->accessibilityIdentifier = text;
    _footView->addSubview(button);
    return button;
}

void QXOnlineMockExamResultsViewController::viewWillAppear(bool animated) {
    QXUViewController::viewWillAppear(animated);
    // Every appearance rebuilds from the report, including a return from an analysis screen, which
    // also reopens folded sections.
    requestInformation();
}

bool QXOnlineMockExamResultsViewController::navigationShouldPopOnBackButton() {
    // Back leads to the mock main screen (one screen back without one), never into the hall.
    if (auto navigation = NavigationAccess::current())
        navigation->popToAppointViewController(NavigationAccess::kindOf<QXMocksMainTabViewController>(), true);
    else if (auto controller = navigationController()) controller->popViewControllerAnimated(true);
    // Returns false so the back button's own single pop does not follow the pop already made
    // above.
    return false;
}

fnd::Value QXOnlineMockExamResultsViewController::analysisBody() const {
    // Without a report, both ids are sent as 0 rather than being left out.
    return fnd::Dictionary{{"questionSubjectId", dataModel_ ? dataModel_->questionSubjectId : 0LL},
                           {"doQuestionId", dataModel_ ? dataModel_->doQuestionId : 0LL}};
}

void QXOnlineMockExamResultsViewController::cellClickWithNumber(const std::string& number,
                                                                const ui::IndexPath& indexPath) {
    (void)number;
    // Both indices are checked against _dataArray, so an index path from an older layout reads
    // nothing out of range.
    if (indexPath.section < 0 || indexPath.section >= static_cast<long>(_dataArray.size())) return;
    const auto& tiles = _dataArray[static_cast<std::size_t>(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(tiles.size())) return;
    // The tile's own number text, not the ignored number argument, is turned into a question
    // index; a tile whose text yields none sends nothing.
    const auto index = QXAnswerSheetTiles::questionIndexOf(tiles[static_cast<std::size_t>(indexPath.row)]->count);
    if (!index) return;
    // The question index goes as the third argument, formatted with %ld, next to the report's two
    // ids.
    WQClient::getInstance()->sendNotification(kPushToOnlineMockExamAppointQuestionAnalyzeNotification, analysisBody(),
                                              fnd::format("%ld", *index));
}

void QXOnlineMockExamResultsViewController::onAllAnalysis() {
    // Here the third argument is the action's name, where the tile tap passes a question index.
    WQClient::getInstance()->sendNotification(kPushToOnlineMockExamCompleteQuestionAnalyzeNotification, analysisBody(),
                                              "onAllAnalysis");
}

void QXOnlineMockExamResultsViewController::onWrongAnalysis() {
    WQClient::getInstance()->sendNotification(kPushToOnlineMockExamMistakeQuestionAnalyzeNotification, analysisBody(),
                                              "onWrongAnalysis");
}

void QXOnlineMockExamResultsViewController::share() {
    // Without a report the share still goes out, with an empty URL and subject.
    const std::string url = dataModel_ ? dataModel_->shareUrl : std::string();
    const std::string subject = dataModel_ ? dataModel_->subjectTitle : std::string();
    // kShareText takes the subject first and the URL second for its two %@ places.
    WQClient::getInstance()->sendNotification(kOnlineMockUMShareNotification,
                                              fnd::Dictionary{{"shareURL", url},
                                                              {"shareContent", fnd::format(kShareText, subject, url)},
                                                              {"shareTitle", "QuorexDurel"},
                                                              {"presentVC", self<ui::ViewController>()}});
}
