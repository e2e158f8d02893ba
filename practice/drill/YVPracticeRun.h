// One practice run of the practice screen: every answer the practice page
// hands over is written into its question record and kept pending, and the
// pending answers go to the server with "do/practice" in batches — when five
// or more wait, when the answer was given on the last question, and when the
// candidate leaves. The server answers the first accepted post with the
// run's id; every later post carries it, so the batches form one run.
//
// Posts never overlap: each carries a snapshot of the pending answers, the
// next waits until the one in flight has its reply (so it knows the run's
// id), and an accepted post removes only what it sent. An answer recorded
// while a post is on its way, or given again since, goes with the next one:
// nothing is lost, nothing is sent twice. A refused or failed post keeps its
// answers pending.
//
// After the post that follows an answer on the last question, the alert
// "当前已是最后一题，回去做未答题？" offers "好" (back to the first question) and
// "查看解析" (the run's questions in the analysis pager).
//
// Leaving (`back`) sends what is pending first. When that post is refused or
// fails, an alert shows why and lets the candidate stay, leave keeping the
// answers (the next run of the category sends them), or leave giving them up.
// The pending answers are stored as they change (YVPracticeKeptAnswers), so
// a run that ends without leaving — the application killed — hands them to
// the next run of the category as well. When their write failed (a full
// disk; the candidate was told at the time), the alert says they could not
// be saved and offers "退出" instead of keeping them: they are kept in
// memory only, for a later run while the application runs.
//
// A post whose answer was dropped because the login session ended keeps its
// answers pending and says nothing; no batch follows it, and a leaving it
// was part of ends (the screen stays, its back button asks again).
//
// Everything runs on the UI thread: requests go through the asynchronous
// request helper, whose replies come back on the run loop.
#pragma once

#include <memory>
#include <string>

#include "core/ServerAnswer.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/net/Error.h"
#include "platform/ui/AlertView.h"
#include "practice/drill/YVPracticePendingAnswers.h"
#include "practice/drill/YVPracticeRunHost.h"

class YVPracticeRun : public fnd::Object, public ui::AlertViewDelegate {
public:
    // A batch goes when this many answers wait.
    static constexpr std::size_t kBatchSize = 5;
    // Alert tags: the last-question alert and the alert of a post that failed on leaving.
    static constexpr long kLastQuestionAlertTag = 1;
    static constexpr long kLeavingAlertTag = 2;

    // A new run of the category. Answers an earlier run of the category kept
    // when the candidate left without sending them are pending from the start.
    static std::shared_ptr<YVPracticeRun> make(std::string categoryId, std::string categoryName,
                                               const std::shared_ptr<YVPracticeRunHost>& host);

    // An answer record of the practice page {"categoryId", "questionId",
    // "userChoice", "isRight", "doTime"}; `onLastQuestion`: the question shown
    // is the last of the category.
    void lianxiPlistFileWrite(const fnd::Value& record, bool onLastQuestion);
    // The screen's way out (its back button).
    void back();

    // The run's id ("" until the server accepted a post).
    const std::string& doId() const { return doId_; }
    // The answers not yet accepted, in order.
    fnd::Value datiArray() const { return pending_.records(); }
    bool isPosting() const { return inFlight_; }
    bool isLeaving() const { return leaving_; }

    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;

private:
    YVPracticeRun(std::string categoryId, std::string categoryName, const std::shared_ptr<YVPracticeRunHost>& host);
    struct Post {
        YVPracticePendingAnswers::Snapshot sent;
        bool alertWhenAccepted = false;
    };

    void writeIntoQuestion(const fnd::Value& record);
    // Stores what is pending now for the next run of the category.
    void keepPending();
    void postPending(bool alertWhenAccepted);
    void postAnswered(const Post& post, const ServerAnswer& answer);
    void afterPost(bool accepted, const std::string& message);
    void continueLeaving();
    void showLastQuestionAlert();
    void showLeavingAlert(const std::string& message);
    void leaveKeepingAnswers(bool keep);
    void showAnalysis();
    void historyArrived(const ServerAnswer& answer);

    std::string categoryId_;
    std::string categoryName_;
    std::weak_ptr<YVPracticeRunHost> host_;
    YVPracticePendingAnswers pending_;
    std::string doId_;
    bool inFlight_ = false;
    // A batch fell due while a post was in flight; it goes when the reply is in.
    bool dueAfterFlight_ = false;
    bool alertAfterFlight_ = false;
    bool leaving_ = false;
};
