/*
 * Shows one live-lesson notice. viewDidLoad adds the teacher strip, lays the page out for a
 * one-line title and calls load, which asks the message proxy for the notice; noticeArrived either
 * hands the model to updateContent or toasts the error text. updateContent fills the header, lays
 * it out again for the measured title height and loads the HTML description. The web-view delegate
 * methods then size the web view to its content, stretch the scroll view over it and poll on a
 * timer until the page is painted before stopping the spinner. The enter button's handlers read
 * the stored model's lesson status to choose the route through the facade.
 */
#include "home/QXSystemMsgDetailViewController.h"

#include <algorithm>
#include <cmath>

#include "core/QXSimpleAPI.h"
#include "core/WQClient.h"
#include "home/QXSystemMessageMeditaor.h"
#include "home/QXSystemMessageProxy.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toast.h"

QD_REGISTER_SCREEN(QXSystemMsgDetailViewController);
QD_REGISTER_OUTLETS(QXSystemMsgDetailViewController);

namespace {

constexpr double kHeaderHeight = 190;  // with a one-line title (15 points measured)
constexpr double kTeacherTop = 112;
constexpr double kTeacherHeight = 62;
constexpr double kButtonHeight = 50;
constexpr std::size_t kFullTimeLength = 19;  // "2000-01-01 00:00:00"
// Together with kBodyChecks this polls at most 60 times, 0.05 s apart, so after about three
// seconds the spinner stops anyway.
constexpr double kBodyCheckSeconds = 0.05;
constexpr int kBodyChecks = 60;

const ui::Color& remindColor() {
    static const ui::Color color = ui::Color::rgb255(36, 172, 199);
    return color;
}

}  // namespace

void QXSystemMsgDetailViewController::outlets(ui::OutletTable<QXSystemMsgDetailViewController>& table) {
    table.outlet("_mpScrollView", &QXSystemMsgDetailViewController::_mpScrollView)
        .outlet("_mpContentView", &QXSystemMsgDetailViewController::_mpContentView)
        .outlet("_mpTitleLabel", &QXSystemMsgDetailViewController::_mpTitleLabel)
        .outlet("_mpClassTimeLabel", &QXSystemMsgDetailViewController::_mpClassTimeLabel)
        .outlet("_mpStatusImageView", &QXSystemMsgDetailViewController::_mpStatusImageView)
        .outlet("_mpRemindTimeLabel", &QXSystemMsgDetailViewController::_mpRemindTimeLabel)
        .outlet("_mpWebView", &QXSystemMsgDetailViewController::_mpWebView)
        .outlet("_mpActivity", &QXSystemMsgDetailViewController::_mpActivity)
        .outlet("_mpButton", &QXSystemMsgDetailViewController::_mpButton)
        .action("onTouchDown:", &QXSystemMsgDetailViewController::onTouchDown)
        .action("onEnterLiveClassRoom:", &QXSystemMsgDetailViewController::onEnterLiveClassRoom);
}

std::string QXSystemMsgDetailViewController::remainingText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // Only hours and minutes are shown. For 3725 seconds, 3725 / 3600 = 1 and 3725 % 3600 / 60 =
    // 2, giving "01:02:00", and the last 5 seconds are dropped.
    return fnd::format("%02lld:%02lld:00", static_cast<long long>(seconds / 3600),
                       static_cast<long long>(seconds % 3600 / 60));
}

std::string QXSystemMsgDetailViewController::dayOf(const std::string& time) {
    // Keeps the first 10 characters, the yyyy-MM-dd part of a full stamp. Shorter texts pass
    // through unchanged.
    return time.size() >= kFullTimeLength ? time.substr(0, 10) : time;
}

std::optional<std::string> QXSystemMsgDetailViewController::statusImageName(std::int64_t status) {
    switch (status) {
    case -1: return "lesson_state_end";
    case 1: return "lesson_state_begin";
    case 0: return "lesson_state_wait";
    default: return std::nullopt;
    }
}

void QXSystemMsgDetailViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    // Unlike the weak outlets, the teacher view is held here, so layoutPage uses it without a
    // lock. It has to exist before layoutPage first runs.
    _mpTeacherIconView = std::make_shared<QXTeacherIconView>();
    if (auto content = _mpContentView.lock()) content->addSubview(_mpTeacherIconView);
    if (auto web = _mpWebView.lock()) {
        web->setDelegate(self<QXSystemMsgDetailViewController>());
        // Only the outer scroll view scrolls; the web view is later made as tall as its content.
        web->scrollView()->setScrollEnabled(false);
    }
    // 15 is the one-line title height that kHeaderHeight assumes, so nothing grows until the real
    // title has been measured.
    layoutPage(15);
    load();
    // Kept under the login that 重新登录 opens, it reads the notice again for the new session.
    sessionReads_ = SessionReader::watch(self<QXSystemMsgDetailViewController>(),
                                         fnd::bindToOwner<>(this, &QXSystemMsgDetailViewController::load));
}

void QXSystemMsgDetailViewController::load() {
    if (auto proxy = WQClient::getInstance()->retrieveProxyAs<QXSystemMessageProxy>("QXSystemMessageProxy")) {
        // messageId has to be set before the view loads; the list screen sets it in
        // prepareForSegue.
        proxy->requestMsgDetailData(static_cast<std::int64_t>(messageId),
                                    fnd::bindToOwner<const QXSystemMesageDetailModelPtr&, const std::string&>(
                                        this, &QXSystemMsgDetailViewController::noticeArrived));
    }
}

void QXSystemMsgDetailViewController::noticeArrived(const QXSystemMesageDetailModelPtr& model,
                                                    const std::string& text) {
    // A null model means the request failed, and the text shown for one second at the bottom says
    // why.
    if (model) return updateContent(model);
    if (auto navigation = navigationController()) {
        ui::makeToast(navigation->view(), text, 1.0, ui::ToastPosition::Bottom);
    }
}

void QXSystemMsgDetailViewController::layoutPage(double titleHeight) {
    const double width = ui::Screen::mainScreen().bounds().width();
    // Everything below the title moves down by how much taller the title is than 15 points. A
    // 36-point title moves the time labels, the teacher strip and the web view down 21 points and
    // makes the header 211 high.
    const double grown = titleHeight - 15;
    const double viewHeight = view()->bounds().height();
    if (auto scroll = _mpScrollView.lock()) scroll->setFrame({0, 0, width, viewHeight - kButtonHeight});
    if (auto button = _mpButton.lock()) button->setFrame({0, viewHeight - kButtonHeight, width, kButtonHeight});
    if (auto content = _mpContentView.lock()) content->setFrame({0, 0, width, kHeaderHeight + grown});
    if (auto label = _mpTitleLabel.lock()) label->setFrame({15, 14, 300 - 30, titleHeight});
    if (auto image = _mpStatusImageView.lock()) image->setFrame({width - 15 - 24, 14, 24, 24});
    if (auto label = _mpClassTimeLabel.lock()) label->setFrame({15, 40 + grown, width - 30, 20});
    if (auto label = _mpRemindTimeLabel.lock()) label->setFrame({15, 68 + grown, width - 30, 30});
    _mpTeacherIconView->setFrame({15, kTeacherTop + grown, width - 30, kTeacherHeight});
    if (auto web = _mpWebView.lock()) {
        // The web view keeps its current height, at least 1, until webViewDidFinishLoad sets the
        // content height.
        web->setFrame({0, kHeaderHeight + grown, width, std::max(web->frame().height(), 1.0)});
    }
}

void QXSystemMsgDetailViewController::updateContent(const QXSystemMesageDetailModelPtr& model) {
    // The lesson id and the model are kept because onEnterLiveClassRoom reads them later.
    mLessonId = model->lessonId;
    _mpMsgDetailModel = model;
    const QXLiveListModel empty;
    // With no course data a default-built course stands in, so every label is still set.
    const QXLiveListModel& course = model->liveCourseData ? *model->liveCourseData : empty;

    double titleHeight = 15;
    if (auto label = _mpTitleLabel.lock()) {
        label->setText(course.courseTitle);
        // The title is measured inside a 300 by 50 box, and that height drives layoutPage.
        titleHeight = QXSimpleAPI::getContentSize(*label, {300, 50}).height;
    }
    layoutPage(titleHeight);

    if (auto label = _mpClassTimeLabel.lock()) {
        label->setText(
            fnd::format("%@ - %@ (%@课时)", dayOf(course.startTime), dayOf(course.endTime), course.lessonCount));
    }
    // An unknown status leaves the image as it was.
    if (auto name = statusImageName(model->lessonStatus)) {
        if (auto image = _mpStatusImageView.lock()) image->setImage(ui::Image::imageNamed(*name));
    }
    if (auto label = _mpRemindTimeLabel.lock()) {
        // Status -1 shows the ended text. Any other status shows the countdown, with only the time
        // part coloured.
        if (model->lessonStatus == -1) {
            label->setText(kEnded);
        } else {
            const std::string time = remainingText(model->leftTime);
            if (auto text = QXSimpleAPI::makeAttributedString(kRemindPrefix + time, time, remindColor())) {
                label->setAttributedText(*text);
            }
        }
    }
    _mpTeacherIconView->setArray(course.teacherList);
    if (auto web = _mpWebView.lock()) web->loadHTMLString(model->htmlDesc);
}

void QXSystemMsgDetailViewController::onTouchDown() {
    // The button dims on touch down; onEnterLiveClassRoom sets its alpha back to 1.
    if (auto button = _mpButton.lock()) button->setAlpha(0.7);
    auto mediator = WQClient::getInstance()->retrieveMediator("QXSystemMessageMeditaor");
    auto navigation = navigationController();
    // The mediator is given the navigation view here, before the touch-up handler sends the
    // notification it acts on.
    if (mediator && navigation) mediator->setViewComponent(navigation->view());
}

void QXSystemMsgDetailViewController::onEnterLiveClassRoom() {
    if (auto button = _mpButton.lock()) button->setAlpha(1.0);
    // Without a model the status counts as 0, so the button can only show the not-begun alert.
    const std::int64_t status = _mpMsgDetailModel ? _mpMsgDetailModel->lessonStatus : 0;
    auto facade = WQClient::getInstance();
    if (status == 1) {
        facade->sendNotification(QXSystemMessageMeditaor::kGotoLive, fnd::Value(static_cast<long long>(mLessonId)));
    } else if (status == -1) {
        facade->sendNotification(QXSystemMessageMeditaor::kGotoPlayBack, fnd::Value(static_cast<long long>(mLessonId)));
    } else {
        ui::AlertView::make("系统提示", kNotBegun, nullptr, "好")->show();
    }
}

void QXSystemMsgDetailViewController::webViewDidStartLoad(web::WebView&) {
    if (auto spinner = _mpActivity.lock()) {
        spinner->startAnimating();
        // Brought to the front so the spinner shows over the web view.
        if (auto parent = spinner->superview()) parent->bringSubviewToFront(spinner);
    }
}

void QXSystemMsgDetailViewController::webViewDidFinishLoad(web::WebView& page) {
    page.scrollView()->setScrollEnabled(false);
    const double width = ui::Screen::mainScreen().bounds().width();
    const double height = page.contentHeight();
    // Keeps the y that layoutPage gave and sets the height to the page's content height.
    page.setFrame({0, page.frame().origin.y, width, height});
    page.setHidden(false);
    // The page scrolls over the header and the whole description.
    if (auto scroll = _mpScrollView.lock()) scroll->setContentSize({width, page.frame().origin.y + height});
    // The button is raised after the web view has been resized, so it stays above the page.
    if (auto button = _mpButton.lock()) {
        if (auto parent = button->superview()) parent->bringSubviewToFront(button);
    }
    // The engine paints the page at its new height a moment later; the spinner stays until it has.
    bodyChecks_ = 0;
    // Any earlier poll is stopped first, so repeated finish callbacks leave one timer running.
    if (bodyWait_) bodyWait_->invalidate();
    bodyWait_ = fnd::Timer::scheduled(kBodyCheckSeconds, true, this, &QXSystemMsgDetailViewController::checkBodyDrawn);
}

void QXSystemMsgDetailViewController::checkBodyDrawn() {
    auto web = _mpWebView.lock();
    auto frame = web ? web->currentFrame() : nullptr;
    // The painted frame is measured in pixels, so the bounds height in points is scaled. 800
    // points at scale 2 wants 1600 pixels, give or take 2.
    const double wanted = web ? web->bounds().height() * ui::Screen::mainScreen().scale() : 0;
    // Painted at the new height and no longer a blank page: the engine lays the text out after the background.
    const bool drawn = frame && std::abs(frame->pixelHeight() - wanted) <= 2 &&
                       std::any_of(frame->pixels().begin(), frame->pixels().end(),
                                   [&](std::uint32_t pixel) { return pixel != frame->pixels().front(); });
    // If the page is not drawn yet and fewer than 60 checks have run, wait for the next tick.
    // Otherwise stop the timer and the spinner, drawn or not.
    if (!drawn && ++bodyChecks_ < kBodyChecks) return;
    if (bodyWait_) bodyWait_->invalidate();
    bodyWait_.reset();
    if (auto spinner = _mpActivity.lock()) spinner->stopAnimating();
}

void QXSystemMsgDetailViewController::webView_didFailLoadWithError(web::WebView&, const std::shared_ptr<net::Error>&) {
    // On failure the spinner stops at once and no poll starts. The toast stays 2 seconds in the
    // centre.
    if (auto spinner = _mpActivity.lock()) spinner->stopAnimating();
    if (auto navigation = navigationController()) {
        ui::makeToast(navigation->view(), QXSystemMessageMeditaor::kNetworkWeak, 2.0, ui::ToastPosition::Center);
    }
}
