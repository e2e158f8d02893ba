// Opens the score report of a handed-in online mock, registered on the
// facade as "QXOnlineMockExamsResultsMediator".
// kPushToOnlineMockExamResultsVCNotification with the subject id (a
// number) asks the results proxy for the report, then:
//   - nothing came: toast "获取的成绩单数据失败"; the screen on show stays;
//   - published: the one kept report screen (made the first time, its view
//     component) shows the report: pushed, or gone back to when it is in
//     the stack already, or refilled where it stands on top;
//   - not published yet: a new waiting screen "<when>公布成绩，请耐心等待!"
//     ("即将" for an empty time).
// The report screen's own appear and disappear names are heard and do
// nothing, though they are listed among its interests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mocks/QXMocksNotifications.h"
#include "mocks/results/QXOnlineMockExamResultsViewController.h"
#include "mocks/sheet/QXMockExamScoreModel.h"
#include "platform/mvc/Mediator.h"

class QXOnlineMockExamsResultsMediator : public mvc::Mediator {
public:
    static constexpr const char* kNoReport = "获取的成绩单数据失败";

    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;

    // The report screen: made the first time, then kept and reused.
    std::shared_ptr<QXOnlineMockExamResultsViewController> fetchResultsVC();

private:
    void showResults(long long subjectId);
    void reportArrived(const QXMockExamScoreModelPtr& report);
    void showReport(const QXMockExamScoreModelPtr& report);
    static void showWaiting(const std::string& publishTime);
};
