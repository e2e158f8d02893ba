// The hand-in of a timed test or paper: the check for open questions, the
// post of every answer saved for the subject ("do/testing" or "do/exam"),
// the clearing of the saved progress once the server accepted it, and the
// score report.
//
//   auto handIn = YVTimedHandIn::forTest(countdown, host, categoryIds, title);
//   auto handIn = YVTimedHandIn::forPaper(countdown, host, moduleId);
//   handIn->readyJiaojuan();   // the toolbar's or the card's hand-in button
//   handIn->jiaojuan();        // the countdown ran out (countdownRanOut)
//
// readyJiaojuan stops the countdown; with nothing answered it asks "退出" /
// "继续答题" (tag 3), with questions open "取消" / "确定" (tag 2), and with
// every question answered it hands in at once. The answers resume the
// countdown when time is left, "退出" leaves the screen, "确定" hands in.
//
// A hand-in in flight is not "handed in": while one is in flight every other
// request (card, toolbar, time-up, a late alert answer) is ignored, so there
// is never a second post or a second report, and the host's pages take no
// pick (the post carries the answers saved when it went out). A refusal
// shows the server's text; a transport failure or a reply whose "respCode"
// is no integer says, in an alert that holds the clock until it is
// answered, that the hand-in failed and whether the answers and the time
// left are kept ("网络异常，交卷失败，答案和剩余时间已保存，请重新交卷。").
// Either keeps the saved answers, time left and start time, and lets the
// candidate go on: the countdown resumes when time is left, and at 0 the
// candidate can hand in again. An accepted hand-in clears the saved
// progress and opens the report (a test's "YVChengJiDan_ceshiVC", a
// paper's "datiChengji", from the storyboard "Main"), whose figures missing
// from the reply are empty texts. A refusal saying the sitting is handed
// in already (core/HandedInAlready.h) ends it as handed in: the saved
// progress is cleared, the clock never starts again, and an alert says so
// and where its report is; "我知道了" leaves the screen.
//
// An attempt's hand-in belongs to what it hands in, not to its screen:
// while one is on its way the attempt (its subject, as its progress is
// kept) is neither offered back nor handed in again anywhere
// (`isOnItsWay`), until its answer has been handled, or the post was let go
// without one (heard as a failure). An answer whose screen has gone (left
// by the back key, or given another attempt) stands over no other screen:
// a refusal or failure is said in passing, that the answers and time are
// kept for the next opening (or could not be), and the alert of the screen
// is not shown.
//
// An answer dropped because the login session ended is no failure to speak
// of (the server may have taken the hand-in): "交卷中..." ends, the attempt
// is kept as after a reply that never came (nothing cleared, not handed
// in), nothing is said or sent again, and the pages take picks again, the
// clock going on when its host says it may.
//
// The host is held weakly; a reply keeps the hand-in (and so its countdown)
// until it has been handled.
#pragma once

#include <memory>
#include <string>

#include "core/OnTheirWay.h"
#include "core/ServerAnswer.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/ui/AlertView.h"
#include "practice/timed/YVTimedCountdown.h"
#include "practice/timed/YVTimedHandInHost.h"

class WaitingStatus;

class YVTimedHandIn : public fnd::Object, public ui::AlertViewDelegate {
public:
    static constexpr long kOpenQuestionsAlertTag = 2;
    static constexpr long kBlankPaperAlertTag = 3;
    static constexpr long kFailedAlertTag = 5;
    static constexpr long kHandedInAlertTag = 6;
    // Said where an attempt is opened, or handed in, while its hand-in is on its way.
    static constexpr const char* kOnItsWay = "这份答卷正在交卷，请稍后再来";
    // Seconds a passing word of a hand-in stays: long enough to read a sentence.
    static constexpr double kPassingSeconds = 3.0;
    // Said of a failed hand-in whose screen has gone: kept, or not.
    static constexpr const char* kFailedAfterLeaving =
        "刚才的交卷没有成功，答案和剩余时间已保存，再次进入可恢复并重新交卷";
    static constexpr const char* kFailedAfterLeavingNotKept =
        "刚才的交卷没有成功，答案和剩余时间未能保存，请检查存储空间";
    static constexpr const char* kHandedInMessage =
        "服务器已收到您此前提交的答卷，本次答题已交卷，成绩以那份答卷为准，可在复习中心的答题历史中查看。";

    enum class Kind { Test, Paper };

    static std::shared_ptr<YVTimedHandIn> forTest(const std::shared_ptr<YVTimedCountdown>& countdown,
                                                  const std::shared_ptr<YVTimedHandInHost>& host,
                                                  fnd::Value categoryIds, std::string questionSubjectTitle);
    static std::shared_ptr<YVTimedHandIn> forPaper(const std::shared_ptr<YVTimedCountdown>& countdown,
                                                   const std::shared_ptr<YVTimedHandInHost>& host,
                                                   std::string moduleId);
    YVTimedHandIn(Kind kind, std::shared_ptr<YVTimedCountdown> countdown,
                  const std::shared_ptr<YVTimedHandInHost>& host);

    // Whether a hand-in of the subject is on its way.
    static bool isOnItsWay(const std::string& subjectId);

    void readyJiaojuan();
    void jiaojuan();
    // The screen has gone, or shows another attempt now: an answer to come is none of its.
    void screenLeft() { host_.reset(); }
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;

    bool isInFlight() const { return state_ == YVTimedCountdown::HandIn::InFlight; }
    // Whether the pages may take picks: no hand-in on its way or accepted.
    bool takesPicks() const { return state_ == YVTimedCountdown::HandIn::None; }
    // The server accepted the hand-in (`isJiaojuan`).
    bool isJiaojuan() const { return state_ == YVTimedCountdown::HandIn::Accepted; }
    // The moment of the last hand-in sent.
    fnd::Date endDate() const { return endDate_; }

    // The request body of a hand-in of these saved answers ("doQuestionDetails"
    // and "doQuestion"), and the score dictionary of an accepted reply's data.
    fnd::Value handInBody(const fnd::Array& entries, fnd::Date now) const;
    fnd::Value scoreDictionary(const fnd::Value& data, const fnd::Value& sent, fnd::Date now) const;

    const std::string& moduleId() const { return moduleId_; }
    const std::string& path() const;

private:
    void send(OnTheirWay<long long>::PassPtr onItsWay);
    void replied(const ServerAnswer& answer, const fnd::Value& sent);
    // Whether the screen of this hand-in still stands on its navigation.
    bool screenStands() const;
    // Refused or failed with its screen gone: said in passing.
    void failedAfterLeaving();
    // A refusal: the server's text, and the candidate goes on at once.
    void refused(const std::string& text);
    // No answer the client could read: said in an alert, the clock held until it is answered.
    void failedOnTheWay();
    // The candidate answered the failure's alert: back to answering.
    void goOnAfterFailure();
    void handedInAlready();
    // The answer was dropped because the login session ended: the wait
    // ends, silently, and the attempt is kept.
    void droppedWithTheSession();
    void openReport(const fnd::Value& data, const fnd::Value& sent);
    void resumeIfTimeLeft();
    void setState(YVTimedCountdown::HandIn state);

    Kind kind_;
    std::shared_ptr<YVTimedCountdown> countdown_;
    std::weak_ptr<YVTimedHandInHost> host_;
    std::string moduleId_;
    fnd::Value categoryIds_;
    std::string questionSubjectTitle_;
    YVTimedCountdown::HandIn state_ = YVTimedCountdown::HandIn::None;
    // "交卷中..." while the post is out.
    std::shared_ptr<WaitingStatus> sending_;
    fnd::Date endDate_;
};
