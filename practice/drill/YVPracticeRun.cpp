/*
 * Runs one practice category: each answer is written into the host's questions, recorded as
 * pending, mirrored to YVPracticeKeptAnswers, and posted to "do/practice" in batches. Only one
 * post is in flight at a time; a batch that falls due meanwhile is flagged and reconsidered in
 * `afterPost`. Leaving goes through `back`, which posts what remains and leaves once nothing is
 * pending, or asks the user through the leaving alert when a post fails. The id of the run from
 * the first accepted reply is sent with later posts and used to fetch the analysis history.
 */
#include "practice/drill/YVPracticeRun.h"

#include <utility>

#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "core/TextFields.h"
#include "core/UnsavedProgressNotice.h"
#include "platform/foundation/Date.h"
#include "questions/AnswerAnalysisPage.h"
#include "practice/drill/YVPracticeKeptAnswers.h"
#include "practice/drill/YVPracticeRunPayload.h"

namespace {

// The first message stands for a post that never got a reply; the second is appended to the
// leaving alert when the kept answers are saved.
constexpr const char* kNoConnection = "网络异常，答题记录没有提交";
constexpr const char* kKeptForNextTime = "\n未提交的答案可以保留到下次练习时提交。";

}  // namespace

std::shared_ptr<YVPracticeRun> YVPracticeRun::make(std::string categoryId, std::string categoryName,
                                                   const std::shared_ptr<YVPracticeRunHost>& host) {
    return std::shared_ptr<YVPracticeRun>(new YVPracticeRun(std::move(categoryId), std::move(categoryName), host));
}

YVPracticeRun::YVPracticeRun(std::string categoryId, std::string categoryName,
                             const std::shared_ptr<YVPracticeRunHost>& host)
    : categoryId_(std::move(categoryId)), categoryName_(std::move(categoryName)), host_(host) {
    // They stay stored while pending: this run mirrors them from here on.
    const fnd::Value kept = YVPracticeKeptAnswers::recordsOf(categoryId_);
    // Kept records from an earlier run come first; the pending list drops duplicates by question
    // id.
    for (const auto& record : kept.array()) pending_.record(record);
}

void YVPracticeRun::keepPending() { YVPracticeKeptAnswers::replace(categoryId_, pending_.records()); }

void YVPracticeRun::lianxiPlistFileWrite(const fnd::Value& record, bool onLastQuestion) {
    writeIntoQuestion(record);
    pending_.record(record);
    keepPending();
    // Posts when a batch fills or at the last question, which asks for the last-question alert
    // once accepted.
    if (onLastQuestion || pending_.count() >= kBatchSize) postPending(onLastQuestion);
}

void YVPracticeRun::writeIntoQuestion(const fnd::Value& record) {
    auto host = host_.lock();
    if (!host) return;
    const long long questionId = record["questionId"].integerValue();
    for (const auto& question : host->practiceRunQuestions()) {
        // Every matching question gets the record's fields; null entries are skipped.
        if (!question || question->questionId.integerValue() != questionId) continue;
        question->doTime = record["doTime"];
        question->isRight = record["isRight"];
        question->userChoice = record["userChoice"];
    }
}

void YVPracticeRun::postPending(bool alertWhenAccepted) {
    if (inFlight_) {
        // The id of the run comes with the reply of the post in flight; this batch waits for it.
        dueAfterFlight_ = true;
        // Once any waiting request wanted the alert, it is still wanted after the flight.
        alertAfterFlight_ = alertAfterFlight_ || alertWhenAccepted;
        return;
    }
    // Also ends a leaving chain cleanly: `continueLeaving` only calls this when something is
    // pending.
    if (pending_.empty()) return;
    auto host = host_.lock();
    YVPracticeRunPayload::Clock clock;
    if (host) clock = host->practiceRunClock();
    clock.endTime = fnd::Date::now().since1970;
    // The snapshot fixes exactly what this post carries, so `removeSent` later removes only these
    // records.
    Post sending{pending_.snapshot(), alertWhenAccepted};
    fnd::Value payload = YVPracticeRunPayload::make(sending.sent, doId_, categoryId_, clock);
    inFlight_ = true;
    ServerRequest{"do/practice", payload, ServerRequest::Road::OldStyle}.send(
        this, [this, sending](const ServerAnswer& answer) { postAnswered(sending, answer); });
}

void YVPracticeRun::postAnswered(const Post& sent, const ServerAnswer& answer) {
    inFlight_ = false;
    // A reply lost to an ended session clears every flag, including leaving, so a later `back`
    // starts afresh.
    if (sessionEnded(answer)) {
        // Nobody knows what the server did with it: the answers stay pending
        // and kept, nothing more goes and nothing is said; a leaving stops
        // here, and the back button asks again.
        dueAfterFlight_ = alertAfterFlight_ = leaving_ = false;
        return;
    }
    if (!answer) {
        const ServerError& error = answer.error();
        // A transport failure uses the fixed message; a refusal uses the server's text, or the
        // default when it gives none.
        afterPost(false, error.failed() ? std::string(kNoConnection) : error.textOr("答题记录提交失败"));
        return;
    }
    std::string id = textfields::textOrEmpty(answer->data().safeObjectForKey("id"));
    // An empty id keeps the one already known, so a reply without one does not lose the run.
    if (!id.empty()) doId_ = id;
    pending_.removeSent(sent.sent);
    keepPending();
    // No last-question alert while leaving, since the screen is about to go.
    if (sent.alertWhenAccepted && !leaving_) showLastQuestionAlert();
    afterPost(true, {});
}

void YVPracticeRun::afterPost(bool accepted, const std::string& message) {
    if (leaving_) {
        // While leaving, success or a batch that came due continues the leaving chain, which posts
        // any rest.
        if (accepted || dueAfterFlight_) {
            dueAfterFlight_ = alertAfterFlight_ = false;
            continueLeaving();
        } else {
            // A failed post while leaving lets the user choose to keep answering, keep or drop the
            // answers.
            showLeavingAlert(message);
        }
        return;
    }
    // A batch that fell due meanwhile goes if it is still due without what was just accepted.
    bool alert = alertAfterFlight_;
    // Without the alert, a flagged batch goes only if at least a full batch is still pending after
    // the accepted records left.
    bool due = dueAfterFlight_ && (alert || pending_.count() >= kBatchSize);
    dueAfterFlight_ = alertAfterFlight_ = false;
    if (due) postPending(alert);
}

void YVPracticeRun::back() {
    if (leaving_) return;
    leaving_ = true;
    // With a post in flight, `afterPost` picks up the leaving when it answers.
    if (!inFlight_) continueLeaving();
}

void YVPracticeRun::continueLeaving() {
    if (pending_.empty()) {
        leaving_ = false;
        if (auto host = host_.lock()) host->practiceRunLeave();
        return;
    }
    postPending(false);
}

void YVPracticeRun::showLastQuestionAlert() {
    auto alert =
        ui::AlertView::make("系统提示", "当前已是最后一题，回去做未答题？", self<YVPracticeRun>(), "好", {"查看解析"});
    alert->tag = kLastQuestionAlertTag;
    alert->show();
}

void YVPracticeRun::showLeavingAlert(const std::string& message) {
    // Answers whose write failed (a full disk) live only as long as the
    // application runs: the alert promises nothing for the next practice.
    const bool kept = YVPracticeKeptAnswers::saved();
    // Whether the answers survive depends on the last write having committed, so the text and the
    // keep button change with it.
    const std::string unsent =
        kept ? std::string(kKeptForNextTime) : "\n未提交的答案未能保存，" + UnsavedProgressNotice::remedy() + "。";
    auto alert = ui::AlertView::make("系统提示", message + unsent, self<YVPracticeRun>(), "继续答题",
                                     {kept ? "保留答案并退出" : "退出", "放弃答案并退出"});
    alert->tag = kLeavingAlertTag;
    alert->show();
}

void YVPracticeRun::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) {
    if (alertView->tag == kLastQuestionAlertTag) {
        if (buttonIndex == 0) {
            if (auto host = host_.lock()) host->practiceRunBackToFirstQuestion();
        } else {
            showAnalysis();
        }
    } else if (alertView->tag == kLeavingAlertTag) {
        // Index 0 resumes answering, 1 leaves with the answers kept, any other index discards
        // them.
        if (buttonIndex == 0) leaving_ = false;
        else leaveKeepingAnswers(buttonIndex == 1);
    }
}

void YVPracticeRun::leaveKeepingAnswers(bool keep) {
    // Kept: they are stored already, as every pending answer is.
    pending_.clear();
    // Discarding writes the now empty list, which removes the stored entry; keeping writes
    // nothing.
    if (!keep) keepPending();
    leaving_ = false;
    if (auto host = host_.lock()) host->practiceRunLeave();
}

void YVPracticeRun::showAnalysis() {
    // Asks for the history of this run by its id, so before any post was accepted the id sent is
    // empty.
    ServerRequest{"question/getHistory", fnd::Dictionary{{"id", doId_}, {"moduleId", "1"}},
                  ServerRequest::Road::OldStyle, ServerRequest::Data::Array}
        .send(this, &YVPracticeRun::historyArrived);
}

void YVPracticeRun::historyArrived(const ServerAnswer& answer) {
    // A failed or refused history shows nothing.
    if (!answer) return;
    std::vector<YVXingCeDetailPtr> questions;
    for (const auto& element : answer->data().array()) questions.push_back(YVXingCeDetail::withDict(element));
    auto screen = screens::makeScene("Main", "YVChengJiJieXiViewController");
    // The scene must implement AnswerAnalysisPage; otherwise, or if the host has gone, nothing is
    // pushed.
    auto* page = dynamic_cast<AnswerAnalysisPage*>(screen.get());
    auto host = host_.lock();
    if (!page || !host) return;
    page->setSelectedIndex(0);
    page->setData(std::move(questions));
    page->setSubTitle(categoryName_);
    host->practiceRunPushScreen(screen);
}
