/*
 * Builds and fills the details screen of one online mock from its QXOnlineMockModel. viewDidLoad
 * puts the title box and the main box in a vertical stack above a bottom bar placed by frame, then
 * starts a SessionReader watch. showMock runs on each appearance, after a payment heard on screen
 * and after a re-read; it takes every text and state from one QXOnlineMockDetailsContent and
 * places the bottom bar from it. The action button's notification name is kept in
 * mNotificationName and sent with the record on a tap. A payment success counts only for the mock
 * on show, and only until the screen disappears.
 */
#include "mocks/QXOnlineMockDetailsViewController.h"

#include "core/QXSimpleAPI.h"
#include "core/WQClient.h"
#include "mocks/lists/QXMocksProxy.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/detail/MockDetailLabel.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/VStackLayout.h"

QD_REGISTER_SCREEN(QXOnlineMockDetailsViewController);

namespace {

// The title label is measured within 304 by 80. The title box is the label's height plus 15 above
// and 15 below.
constexpr double kTitleWidth = 304;
constexpr double kTitleMaxHeight = 80;
constexpr double kTitleTop = 15;
constexpr double kTitleBottom = 15;
constexpr double kSide = 15;
constexpr double kBarSide = 12;
constexpr double kCountGap = 6;
// Added to a priced label's measured width; a free label gets kCountGap after it instead.
constexpr double kPriceExtraWidth = 22;
constexpr double kButtonWidth = 90;
constexpr double kButtonHeight = 40;

// A plain view with a white background, used for the title box, the main box and the bottom bar.
std::shared_ptr<ui::View> whiteBox() {
    auto box = std::make_shared<ui::View>();
    box->setBackgroundColor(ui::Color::whiteColor());
    return box;
}

}  // namespace

// setUpScreen and checkMediator come from QXOnlineMockScreen. The share item's block is bound to
// this screen as its owner.
void QXOnlineMockDetailsViewController::viewDidLoad() {
    QXOnlineMockScreen::viewDidLoad();
    setUpScreen(kTitle);
    checkMediator();
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withImage(
        ui::Image::imageNamed("header_分享"), ui::BarButtonItemStyle::Plain,
        ui::TargetAction::block(
            fnd::bindToOwner<const fnd::ObjectPtr&>(this, &QXOnlineMockDetailsViewController::onShare), "onShare")));
    buildViews();
    readFromNow();
}

void QXOnlineMockDetailsViewController::readFromNow() {
    // Before the view loads there is nothing to watch; viewDidLoad calls this again. Assigning
    // sessionReads_ releases any former watcher.
    if (!isViewLoaded()) return;
    sessionReads_ = SessionReader::watch(self<ui::ViewController>(),
                                         fnd::bindToOwner<>(this, &QXOnlineMockDetailsViewController::readAgain));
}

void QXOnlineMockDetailsViewController::readAgain() {
    auto lists = WQClient::getInstance()->retrieveProxyAs<QXMocksProxy>("QXMocksProxy");
    // Without the lists proxy or a record there is no subject to read, so nothing is asked.
    if (!lists || !mOnlineMockModel) return;
    // The id is captured now because mOnlineMockModel may be replaced before the reply comes back.
    const long long subjectId = mOnlineMockModel->questionSubjectId;
    lists->requestOnlineExamInfoWithSubjectId(
        subjectId, fnd::bindToOwner<const fnd::ObjectPtr&>(this, [this, subjectId](const fnd::ObjectPtr& record) {
            auto mock = std::dynamic_pointer_cast<QXOnlineMockModel>(record);
            // Given another mock meanwhile, the screen shows that one's record.
            if (!mock || !mOnlineMockModel || mOnlineMockModel->questionSubjectId != subjectId) return;
            setMOnlineMockModel(mock);
            showMock();
        }));
}

void QXOnlineMockDetailsViewController::buildViews() {
    // The column leaves kBottomBarHeight (60) free at the bottom for the bar, which is framed by
    // hand. The stacked boxes are 10 apart.
    auto column = std::make_shared<ui::VStackLayout>(ui::EdgeInsets{0, 0, kBottomBarHeight, 0}, 10);
    ui::Layout::install(view(), column);

    _mpTitleView = whiteBox();
    _mpTitleLabel = mockdetail::label(18, 0x333333, 0);
    _mpTitleLabel->setFont(ui::Font::boldSystemFontOfSize(18));
    _mpTitleLabel->accessibilityIdentifier = "mockDetailTitle";
    _mpTitleView->addSubview(_mpTitleLabel);
    // The title box fills the width; showMock sets its height from the measured title.
    column->addView(_mpTitleView, {.alignment = ui::VStackLayout::Alignment::Fill});

    _mpMainView = whiteBox();
    // The main box stacks the setter, the exam time and then the description holder, each filling
    // the width and 8 apart.
    auto main = std::make_shared<ui::VStackLayout>(ui::EdgeInsets{12, kSide, 14, kSide}, 8);
    main->resizesContainer = true;
    ui::Layout::install(_mpMainView, main);
    _mpVolumeUserNameLabel = mockdetail::label(14, 0x666666);
    _mpExamTimeLabel = mockdetail::label(14, 0x666666);
    _mpContentView = std::make_shared<ui::View>();
    auto content = std::make_shared<ui::VStackLayout>(ui::EdgeInsets{6, 0, 0, 0}, 0);
    content->resizesContainer = true;
    ui::Layout::install(_mpContentView, content);
    _mpDescLabel = mockdetail::label(15, 0x333333, 0);
    content->addView(_mpDescLabel, {.alignment = ui::VStackLayout::Alignment::Fill, .fitting = true});
    main->addView(_mpVolumeUserNameLabel, {.alignment = ui::VStackLayout::Alignment::Fill, .fitting = true});
    main->addView(_mpExamTimeLabel, {.alignment = ui::VStackLayout::Alignment::Fill, .fitting = true});
    main->addView(_mpContentView, {.alignment = ui::VStackLayout::Alignment::Fill, .fitting = true});
    column->addView(_mpMainView, {.alignment = ui::VStackLayout::Alignment::Fill, .fitting = true});

    // The bar is framed against the view's bounds at load time. Its autoresizing mask keeps it
    // full width and pinned to the bottom as the bounds change, and the 1-point line on its top
    // edge widens with it.
    const ui::Rect bounds = view()->bounds();
    _mpBottomPurchaseDescView = whiteBox();
    _mpBottomPurchaseDescView->setFrame({0, bounds.height() - kBottomBarHeight, bounds.width(), kBottomBarHeight});
    _mpBottomPurchaseDescView->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleTopMargin;
    auto line = std::make_shared<ui::View>(ui::Rect{0, 0, bounds.width(), 1});
    line->setBackgroundColor(ui::Color::hex(0xE5E5E5));
    line->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    _mpBottomPurchaseDescView->addSubview(line);
    _mpExamPriceLabel = mockdetail::label(24, QXOnlineMockDetailsContent::kOrange);
    _mpExamPriceLabel->accessibilityIdentifier = "mockDetailPrice";
    _mpPurchaseUserCountLabel = mockdetail::label(11, 0x999999);
    _mpPurchaseUserCountLabel->accessibilityIdentifier = "mockDetailCount";
    _mpDistanceExamTimeLabel = mockdetail::label(11, 0x999999);
    _mpDistanceExamTimeLabel->accessibilityIdentifier = "mockDetailDays";
    _mpActionBtn = ui::Button::buttonWithType(ui::ButtonType::Custom);
    _mpActionBtn->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    _mpActionBtn->layer().setCornerRadius(4);
    _mpActionBtn->accessibilityIdentifier = "mockDetailAction";
    // A tap only sends whatever notification showMock or updateActionBtnStatus stored last.
    _mpActionBtn->addTarget(ui::TargetAction::block(fnd::bindToOwner<const fnd::ObjectPtr&>(
                                                        this, &QXOnlineMockDetailsViewController::onImmediatelySignUp),
                                                    "onImmediatelySignUp:"),
                            ui::ControlEvent::TouchUpInside);
    // The price, count, days and button are added to the bar without frames; placeBottomBar frames
    // them on each showMock.
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
             _mpExamPriceLabel, _mpPurchaseUserCountLabel, _mpDistanceExamTimeLabel, _mpActionBtn})
        _mpBottomPurchaseDescView->addSubview(part);
    view()->addSubview(_mpBottomPurchaseDescView);
}

void QXOnlineMockDetailsViewController::handlePayNotification(const mvc::Notification& notification) {
    // Only a payment success is acted on. The paid mock's id is kept so that paidForShownMock can
    // ignore a payment made for another mock.
    if (notification.name() != kPayOrderSuccessNotification) return;
    hasPaySuccessNotification = true;
    paidMockId = mockOfOutcome(notification);
    // The screen refreshes at once only while it is in a window; otherwise the flag waits for
    // viewWillAppear's showMock.
    if (isViewLoaded() && view()->window()) showMock();
}

bool QXOnlineMockDetailsViewController::paidForShownMock() const {
    // True only after a heard success whose mock id equals the shown record's id_. An empty
    // paidMockId never equals a record's id.
    return hasPaySuccessNotification && mOnlineMockModel && paidMockId == mOnlineMockModel->id_;
}

void QXOnlineMockDetailsViewController::viewWillAppear(bool animated) {
    QXOnlineMockScreen::viewWillAppear(animated);
    showMock();
}

void QXOnlineMockDetailsViewController::viewWillDisappear(bool animated) {
    QXOnlineMockScreen::viewWillDisappear(animated);
    // Leaving the screen ends the paid-for display, so the next showing goes by the record alone.
    hasPaySuccessNotification = false;
    paidMockId.reset();
}

void QXOnlineMockDetailsViewController::showMock() {
    // Does nothing until the record is set and the views are built.
    if (!mOnlineMockModel || !_mpTitleLabel) return;
    const QXOnlineMockDetailsContent content(*mOnlineMockModel, paidForShownMock());
    _mpTitleLabel->setText(content.title);
    // For example, a title measured 44 tall puts the label at x 8, y 15 with height 44, and makes
    // the title box 44 + 15 + 15 = 74 tall.
    const double titleHeight = QXSimpleAPI::getContentSize(*_mpTitleLabel, {kTitleWidth, kTitleMaxHeight}).height;
    _mpTitleLabel->setFrame({8, kTitleTop, kTitleWidth, titleHeight});
    ui::Rect titleFrame = _mpTitleView->frame();
    titleFrame.size.height = titleHeight + kTitleTop + kTitleBottom;
    _mpTitleView->setFrame(titleFrame);
    _mpDescLabel->setText(content.description);
    _mpExamTimeLabel->setText(content.time);
    _mpVolumeUserNameLabel->setText(content.setter);
    _mpPurchaseUserCountLabel->setAttributedText(content.count);
    // A missing price shows 免费, and placeBottomBar then adds no extra width.
    if (content.price) _mpExamPriceLabel->setAttributedText(*content.price);
    else _mpExamPriceLabel->setText("免费");
    // The days text is replaced only when present; daysHidden decides whether any text shows.
    if (content.days) _mpDistanceExamTimeLabel->setAttributedText(*content.days);
    _mpExamPriceLabel->setHidden(content.priceHidden);
    _mpDistanceExamTimeLabel->setHidden(content.daysHidden);
    placeBottomBar(content);
    // A signed-up candidate's button comes from actionButton, using the record's start and exam
    // status and enabled. Otherwise the content's own button is used.
    if (content.signedUp) {
        updateActionBtnStatus(true);
    } else {
        _mpActionBtn->setTitle(content.button.title, ui::ControlState::Normal);
        _mpActionBtn->setBackgroundColor(content.button.background);
        _mpActionBtn->setEnabled(content.button.enabled);
        mNotificationName = content.button.notificationName;
    }
    view()->setNeedsLayout();
}

void QXOnlineMockDetailsViewController::placeBottomBar(const QXOnlineMockDetailsContent& content) {
    using Place = QXOnlineMockDetailsContent::CountPlace;
    // Uses the bar's current width, so the placement follows its autoresized size.
    const double width = _mpBottomPurchaseDescView->bounds().width();
    // For example, a priced label measured 60 wide gets width 82, so the count starts at x 12 + 82
    // = 94. A free label measured 30 wide puts the count at 12 + 30 + 6 = 48.
    const double priceWidth =
        QXSimpleAPI::getContentSize(*_mpExamPriceLabel, {100, 42}).width + (content.price ? kPriceExtraWidth : 0);
    _mpExamPriceLabel->setFrame({kBarSide, 9, priceWidth, 42});
    // The button sits 12 from the right edge and is centred vertically at y (60 - 40) / 2 = 10.
    const double buttonX = width - kBarSide - kButtonWidth;
    _mpActionBtn->setFrame({buttonX, (kBottomBarHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight});
    // The priced label's extra width is the room before the count.
    double countX = kBarSide + priceWidth + (content.price ? 0 : kCountGap);
    double top = 9;
    double bottom = 31;
    // The font is reset to 11 on every pass so that an earlier SignedUp layout's 14 does not stay.
    _mpPurchaseUserCountLabel->setFont(ui::Font::systemFontOfSize(11));
    switch (content.countPlace) {
    case Place::BesideDays: break;
    case Place::Alone:
        top = 15;
        bottom = 14;
        break;
    case Place::SignedUp:
        // In the hidden price's place.
        _mpPurchaseUserCountLabel->setFont(ui::Font::systemFontOfSize(14));
        countX = kBarSide;
        top = 13;
        bottom = 13;
        break;
    }
    // Count and days span from countX to 6 short of the button. BesideDays: count 20 tall at y 9,
    // days at y 31. Alone: count 60 - 15 - 14 = 31 tall at y 15. SignedUp: count at x 12, 34 tall
    // at y 13.
    const double countWidth = buttonX - countX - kCountGap;
    const double countHeight = content.countPlace == Place::BesideDays ? 20 : kBottomBarHeight - top - bottom;
    _mpPurchaseUserCountLabel->setFrame({countX, top, countWidth, countHeight});
    _mpDistanceExamTimeLabel->setFrame({countX, bottom, countWidth, 20});
}

void QXOnlineMockDetailsViewController::updateActionBtnStatus(bool enabled) {
    // Needs both the record and the built button.
    if (!mOnlineMockModel || !_mpActionBtn) return;
    const auto button = QXOnlineMockDetailsContent::actionButton(mOnlineMockModel->startStatus,
                                                                 mOnlineMockModel->doExamStatus, enabled);
    _mpActionBtn->setTitle(button.title, ui::ControlState::Normal);
    _mpActionBtn->setBackgroundColor(button.background);
    _mpActionBtn->setEnabled(button.enabled);
    // The stored name is what the next tap sends.
    mNotificationName = button.notificationName;
}

void QXOnlineMockDetailsViewController::onImmediatelySignUp(const fnd::ObjectPtr&) {
    // An empty name makes the tap do nothing; otherwise the name is sent with the record as its
    // body.
    if (mNotificationName.empty() || !mOnlineMockModel) return;
    WQClient::getInstance()->sendNotification(mNotificationName, fnd::Value(mOnlineMockModel));
}

fnd::Value QXOnlineMockDetailsViewController::shareBody() {
    // Without a record the body is nil, which onShare treats as nothing to share.
    if (!mOnlineMockModel) return {};
    const fnd::Value& url = mOnlineMockModel->shareUrl;
    // The two %@ in kShareText take the subject title and the share URL; presentVC carries this
    // screen.
    return fnd::Dictionary{{"shareURL", url},
                           {"shareContent", fnd::format(kShareText, mOnlineMockModel->subjectTitle, url)},
                           {"shareTitle", "QuorexDurel"},
                           {"presentVC", fnd::Value(self<ui::ViewController>())}};
}

void QXOnlineMockDetailsViewController::onShare(const fnd::ObjectPtr&) {
    fnd::Value body = shareBody();
    if (body.isNil()) return;
    WQClient::getInstance()->sendNotification(kOnlineMockUMShareNotification, std::move(body));
}
