/*
 * Hands in a timed test or paper and shows the outcome. `readyJiaojuan` stops the clock and checks
 * the answer count, asking by alert when none or only some are answered. `jiaojuan` claims the
 * subject in a registry shared by every screen, then `send` posts the answers. `replied` sorts the
 * reply into accepted (progress cleared, report opened), already handed in, session ended,
 * refused, or failed. `setState` copies each state into the countdown so it does not restart while
 * a hand-in is out. The host is held weakly, and each step skips it once it is gone.
 */
#include "practice/timed/YVTimedHandIn.h"

#include "core/HandedInAlready.h"
#include "core/NavigationAccess.h"
#include "core/ProgressWrites.h"
#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "core/WaitingStatus.h"
#include "platform/foundation/Format.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusHUD.h"
#include "questions/YVScoreReportPage.h"

namespace {

// `forTest` always uses this module id; `forPaper` takes the caller's.
constexpr const char* kTestModuleId = "2";
constexpr const char* kTestPath = "do/testing";
constexpr const char* kPaperPath = "do/exam";
constexpr const char* kTestReport = "YVChengJiDan_ceshiVC";
constexpr const char* kPaperReport = "datiChengji";
constexpr const char* kFailureEvent = "test_paper_submit_failure";
constexpr const char* kTransportFailure = "请求异常！";
constexpr const char* kFailedOnTheWay = "网络异常，交卷失败，";
constexpr const char* kKept = "答案和剩余时间已保存，请重新交卷。";
constexpr const char* kNotKept = "答案和剩余时间未能保存，请重新交卷。";
constexpr const char* kHandingIn = "正在交卷...";
constexpr const char* kSending = "交卷中...";

using HandIn = YVTimedCountdown::HandIn;

// A figure of the reply as the report shows it: an empty text when missing.
fnd::Value figure(const fnd::Value& data, const char* key) {
    // Data that is not a dictionary, or a missing key, gives "". A reply without "rank" reports
    // rank as "".
    fnd::Value value = data.isDictionary() ? data.safeObjectForKey(key) : fnd::Value();
    return value.isNil() ? fnd::Value("") : value;
}

// Whole seconds since 1970, rounded by "%.0f".
std::string seconds(fnd::Date moment) { return fnd::format("%.0f", moment.since1970); }

// The hand-ins on their way, by subject (ids by integer value, as the saved
// progress compares them): of every screen, for the life of the run.
OnTheirWay<long long>& handInsOnTheirWay() {
    // A function-local static, so one registry serves every hand-in from first use to the end of
    // the run.
    static OnTheirWay<long long> onTheirWay;
    return onTheirWay;
}

// The registry is keyed by the id's integer value, not its text.
long long subjectKey(const std::string& subjectId) { return fnd::Value(subjectId).integerValue(); }

}  // namespace

std::shared_ptr<YVTimedHandIn> YVTimedHandIn::forTest(const std::shared_ptr<YVTimedCountdown>& countdown,
                                                      const std::shared_ptr<YVTimedHandInHost>& host,
                                                      fnd::Value categoryIds, std::string questionSubjectTitle) {
    // The category ids and title are read only by `openReport`, for the test's report page.
    auto handIn = std::make_shared<YVTimedHandIn>(Kind::Test, countdown, host);
    handIn->moduleId_ = kTestModuleId;
    handIn->categoryIds_ = std::move(categoryIds);
    handIn->questionSubjectTitle_ = std::move(questionSubjectTitle);
    return handIn;
}

std::shared_ptr<YVTimedHandIn> YVTimedHandIn::forPaper(const std::shared_ptr<YVTimedCountdown>& countdown,
                                                       const std::shared_ptr<YVTimedHandInHost>& host,
                                                       std::string moduleId) {
    auto handIn = std::make_shared<YVTimedHandIn>(Kind::Paper, countdown, host);
    handIn->moduleId_ = std::move(moduleId);
    return handIn;
}

YVTimedHandIn::YVTimedHandIn(Kind kind, std::shared_ptr<YVTimedCountdown> countdown,
                             const std::shared_ptr<YVTimedHandInHost>& host)
    : kind_(kind), countdown_(std::move(countdown)), host_(host) {}

// Static, so a screen can ask about a subject before it has made a hand-in of its own.
bool YVTimedHandIn::isOnItsWay(const std::string& subjectId) {
    return handInsOnTheirWay().contains(subjectKey(subjectId));
}

const std::string& YVTimedHandIn::path() const {
    static const std::string test = kTestPath;
    static const std::string paper = kPaperPath;
    return kind_ == Kind::Test ? test : paper;
}

void YVTimedHandIn::setState(HandIn state) {
    state_ = state;
    // Keeps the countdown's view of the hand-in in step with `state_`. `failedOnTheWay` writes
    // `state_` alone on purpose.
    if (countdown_) countdown_->setHandIn(state);
}

// ---- the check ---------------------------------------------------------------------

void YVTimedHandIn::readyJiaojuan() {
    // Once a hand-in is out or accepted, further taps on 交卷 or time-ups do nothing.
    if (state_ != HandIn::None) return;
    // The clock stops before any alert. Each branch that does not hand in resumes it through the
    // alert's answer.
    if (countdown_) countdown_->stop();
    auto host = host_.lock();
    const auto answered = static_cast<long>(countdown_ ? countdown_->progress().answers().size() : 0);
    if (answered == 0) {
        auto alert = ui::AlertView::make("系统提示", "QuorexDurel不喜欢交白卷的同学喔！", self<YVTimedHandIn>(), "退出",
                                         {"继续答题"});
        alert->tag = kBlankPaperAlertTag;
        alert->show();
        return;
    }
    // With no host the count is 0, so any answered attempt goes straight out. With 20 questions,
    // 20 answers send at once; 15 answers ask first.
    if (answered >= (host ? host->handInQuestionCount() : 0)) {
        ui::StatusHUD::showWithStatus(kHandingIn, ui::StatusHUD::MaskType::Clear);
        jiaojuan();
        return;
    }
    auto alert = ui::AlertView::make("系统提示", "题目未答完，是否继续交卷？", self<YVTimedHandIn>(), "取消", {"确定"});
    alert->tag = kOpenQuestionsAlertTag;
    alert->show();
}

void YVTimedHandIn::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) {
    if (!alertView) return;
    // These two alerts are answered before the state check: the handed-in alert comes with the
    // state already Accepted, and `goOnAfterFailure` checks the state itself.
    if (alertView->tag == kHandedInAlertTag) {
        if (auto host = host_.lock()) host->handedInAlready();
        return;
    }
    if (alertView->tag == kFailedAlertTag) {
        goOnAfterFailure();
        return;
    }
    // The open-questions and blank-paper alerts count only while nothing is out.
    if (state_ != HandIn::None) return;
    if (alertView->tag == kOpenQuestionsAlertTag) {
        if (buttonIndex == 1) {
            ui::StatusHUD::showWithStatus(kHandingIn, ui::StatusHUD::MaskType::Clear);
            jiaojuan();
        } else if (countdown_ && countdown_->daoshu() >= 1) {
            countdown_->startTheBackgroundJob();
            if (auto host = host_.lock()) host->handInCancelled();
        }
    } else if (alertView->tag == kBlankPaperAlertTag) {
        // Index 0 is "退出": the screen is popped with the attempt kept. "继续答题" resumes the clock.
        if (buttonIndex == 0) {
            auto host = host_.lock();
            auto screen = host ? host->handInScreen() : nullptr;
            auto navigation = screen ? screen->navigationController() : nullptr;
            if (navigation) navigation->popViewControllerAnimated(true);
        } else {
            resumeIfTimeLeft();
        }
    }
}

void YVTimedHandIn::resumeIfTimeLeft() {
    if (countdown_ && countdown_->daoshu() >= 1) countdown_->startTheBackgroundJob();
}

// ---- the post ----------------------------------------------------------------------

fnd::Value YVTimedHandIn::handInBody(const fnd::Array& entries, fnd::Date now) const {
    long long right = 0;
    for (const auto& entry : entries)
        if (entry.isDictionary() && entry["isRight"].integerValue() == 1) ++right;
    // An attempt with no recorded start time sends startTime "0".
    auto started = countdown_ ? countdown_->progress().startTime() : std::nullopt;
    fnd::Dictionary summary{
        {"moduleId", moduleId_},
        {"startTime", started ? seconds(*started) : std::string("0")},
        {"endTime", seconds(now)},
        {"doTime", static_cast<long long>(countdown_ ? countdown_->secondsUsed() : 0)},
        {"subjectId", countdown_ ? countdown_->progress().subjectId() : std::string()},
        {"doCount", static_cast<long long>(entries.size())},
        {"doRightCount", right},
    };
    return fnd::Value(fnd::Dictionary{{"doQuestionDetails", fnd::Value(entries)}, {"doQuestion", summary}});
}

void YVTimedHandIn::jiaojuan() {
    // There is no second post while one is out or accepted, and none without a countdown.
    if (state_ != HandIn::None || !countdown_) return;
    // An empty pass means another hand-in of the same subject holds the registry entry and has not
    // yet landed.
    auto onItsWay = handInsOnTheirWay().take(subjectKey(countdown_->progress().subjectId()));
    if (!onItsWay) {
        // The attempt is being handed in already (from a screen left meanwhile).
        ui::StatusHUD::showErrorWithStatus(kOnItsWay);
        // The state stays None and the clock goes on if time is left.
        resumeIfTimeLeft();
        return;
    }
    // The state turns InFlight before the host is told, so the rebuilt pages are already closed to
    // picks.
    setState(HandIn::InFlight);
    if (auto host = host_.lock()) host->handInUnderWay(true);
    send(std::move(onItsWay));
}

void YVTimedHandIn::send(OnTheirWay<long long>::PassPtr onItsWay) {
    // The answers are read from the progress at this moment; picks made later are not carried.
    endDate_ = fnd::Date::now();
    fnd::Value body = handInBody(countdown_->progress().answerEntries(), endDate_);
    sending_ = WaitingStatus::show(
        kSending, kind_ == Kind::Paper ? ui::StatusHUD::MaskType::Clear : ui::StatusHUD::MaskType::None);
    // The hand-in ends whether or not its screen is still there: the answer holds it.
    auto self = this->self<YVTimedHandIn>();
    // The summary sent is kept so the report shows the counts that went out.
    fnd::Value sent = body["doQuestion"];
    // The attempt stays on its way until the answer has been handled: its
    // progress is then cleared or kept for good.
    ServerRequest{path(), body, ServerRequest::Road::OldStyle}.send(
        ServerRequest::answeredEvenIfLost([self, sent, onItsWay](const ServerAnswer& answer) {
            self->replied(answer, sent);
            // `land` runs only after `replied`, so the subject stays on its way until its progress
            // has been cleared or kept.
            onItsWay->land();
        }));
}

// The screen stands while it is still inside a navigation controller.
bool YVTimedHandIn::screenStands() const {
    auto host = host_.lock();
    auto screen = host ? host->handInScreen() : nullptr;
    return screen && screen->navigationController();
}

void YVTimedHandIn::replied(const ServerAnswer& answer, const fnd::Value& sent) {
    // The waiting status ends before any outcome is shown.
    if (sending_) sending_->end();
    sending_.reset();
    // The checks run in this order: ended session, "already handed in", failure, then success.
    if (sessionEnded(answer)) {
        droppedWithTheSession();
        return;
    }
    if (saysHandedInAlready(answer)) {
        handedInAlready();
        return;
    }
    if (!answer) {
        const ServerError& error = answer.error();
        // After the screen has left, only a toast is shown. A refusal shows the server's text, or
        // kTransportFailure when it has none. Any other failure raises the alert.
        if (!screenStands()) failedAfterLeaving();
        else if (error.refused()) refused(error.textOr(kTransportFailure));
        else failedOnTheWay();
        return;
    }
    // The state turns Accepted before the progress is cleared, so the countdown no longer
    // restarts.
    setState(HandIn::Accepted);
    countdown_->progress().clear();
    openReport(answer->data(), sent);
}

void YVTimedHandIn::droppedWithTheSession() {
    // The server may have taken it, or not: the attempt stays kept as after
    // a reply that never came, and the candidate goes on answering. Nothing
    // goes again by itself; a hand-in the candidate asks for again of a
    // sitting the server has is answered "您已交卷" and ends it.
    setState(HandIn::None);
    if (auto host = host_.lock()) host->handInUnderWay(false);
}

void YVTimedHandIn::refused(const std::string& text) {
    ui::StatusHUD::showErrorWithStatus(text);
    services::AnalyticsService::shared().event(kFailureEvent);
    setState(HandIn::None);
    if (auto host = host_.lock()) host->handInUnderWay(false);
}

void YVTimedHandIn::failedOnTheWay() {
    ui::StatusHUD::dismiss();
    services::AnalyticsService::shared().event(kFailureEvent);
    // Ready to hand in again; the countdown still sees the hand-in out, so
    // nothing starts the clock while the candidate reads.
    state_ = HandIn::None;
    // The message says whether the answers were kept, depending on whether a progress write is
    // still waiting.
    const std::string message = std::string(kFailedOnTheWay) + (ProgressWrites::waiting() ? kNotKept : kKept);
    auto alert = ui::AlertView::make("系统提示", message, self<YVTimedHandIn>(), "我知道了");
    alert->tag = kFailedAlertTag;
    alert->show();
}

void YVTimedHandIn::failedAfterLeaving() {
    services::AnalyticsService::shared().event(kFailureEvent);
    setState(HandIn::None);
    // The toast's text likewise depends on whether a progress write is waiting.
    NavigationAccess::toastInTheMiddle(ProgressWrites::waiting() ? kFailedAfterLeavingNotKept : kFailedAfterLeaving,
                                       kPassingSeconds);
}

void YVTimedHandIn::goOnAfterFailure() {
    // After the failure alert, `setState(None)` finally tells the countdown and reopens the pages.
    // The check returns early if the state has meanwhile changed.
    if (state_ != HandIn::None) return;
    setState(HandIn::None);
    if (auto host = host_.lock()) host->handInUnderWay(false);
}

void YVTimedHandIn::handedInAlready() {
    ui::StatusHUD::dismiss();
    // The progress is cleared before the alert. Its answer calls the host's `handedInAlready`,
    // which leaves the screen.
    setState(HandIn::Accepted);
    countdown_->progress().clear();
    auto alert = ui::AlertView::make("系统提示", kHandedInMessage, self<YVTimedHandIn>(), "我知道了");
    alert->tag = kHandedInAlertTag;
    alert->show();
}

// ---- the report ----------------------------------------------------------------------

fnd::Value YVTimedHandIn::scoreDictionary(const fnd::Value& data, const fnd::Value& sent, fnd::Date now) const {
    // The counts come from the body sent, not the reply. doTime is read from the countdown again
    // when the report opens.
    fnd::Dictionary scores{
        {"doCount", sent["doCount"]},
        {"doTime", static_cast<long long>(countdown_ ? countdown_->secondsUsed() : 0)},
        {"doRightCount", sent["doRightCount"]},
        {"createTime", seconds(now)},
        {"rank", figure(data, "rank")},
        {"doUsersCount", figure(data, "doUsersCount")},
        {"SubjectTitle", figure(data, "subjectTitle")},
        {"advise", figure(data, "advise")},
    };
    // Only the paper's report gets categories: the reply's array, or an empty array when the reply
    // has none.
    if (kind_ == Kind::Paper) {
        fnd::Value categorys = data.isDictionary() ? data["categorys"] : fnd::Value();
        scores.set("categorys", categorys.isArray() ? categorys : fnd::Value(fnd::Array{}));
    }
    return fnd::Value(std::move(scores));
}

void YVTimedHandIn::openReport(const fnd::Value& data, const fnd::Value& sent) {
    auto report = screens::makeScene("Main", kind_ == Kind::Test ? kTestReport : kPaperReport);
    auto* page = dynamic_cast<YVScoreReportPage*>(report.get());
    // A scene that is not a score report page opens nothing, but the progress is already cleared.
    if (!page) return;
    page->setOpenedAfterHandIn(true);
    page->setChengJiDic(scoreDictionary(data, sent, fnd::Date::now()));
    page->setId1(figure(data, "doQuestionId").stringValue());
    page->setModuleId(moduleId_);
    page->setSubjectId(countdown_->progress().subjectId());
    if (kind_ == Kind::Test) {
        page->setCategoryIds(categoryIds_);
        page->setQuestionSubjectTitle(questionSubjectTitle_);
    } else if (auto item = report->navigationItem()) {
        item->setHidesBackButton(true);
    }
    auto host = host_.lock();
    auto screen = host ? host->handInScreen() : nullptr;
    auto navigation = screen ? screen->navigationController() : nullptr;
    // The report goes on the hand-in screen's navigation while that screen stands, otherwise on
    // the current navigation.
    if (navigation) {
        navigation->pushViewController(report, true);
    } else {
        screens::pushOnCurrentNavigation(report, true);
    }
}
