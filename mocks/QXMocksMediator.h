// The first stop of a tap in the mock lists, registered on the facade as
// "QXMocksMediator".
//
// An online mock is routed by its state: opened and signed up for, to the
// results once handed in, else into the exam hall; any other (not open yet,
// or not signed up) to its details. A past or mock paper opens the timed
// paper screen, made once from "Main" and kept: each paper fills it again
// and it starts over before it is pushed on the mock main screen's
// navigation controller. A paper without a usable time ("doTime" from 1 s
// to a day) is not opened, since its countdown would hand it in at once.
#pragma once

#include <memory>

#include "core/TimedPaperPage.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/lists/QXOnlineMockModel.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/NotificationTable.h"
#include "platform/ui/ViewController.h"

class QXMocksMediator : public mvc::Mediator {
public:
    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;

    // Where an online mock goes: the name of the notification posted for it.
    static const char* routeOf(const QXOnlineMockModel& mock);

    // The kept timed paper screen (nothing before the first paper).
    const std::shared_ptr<ui::ViewController>& mpExamsVC() const { return _mpExamsVC; }

private:
    // Each notification heard and what it does.
    static const mvc::NotificationTable<QXMocksMediator>& notifications();
    void routeOnlineMock(const fnd::Value& body);
    void openPaper(const fnd::Value& paper);
    // The kept timed paper screen, made on the first paper; nothing on a miss.
    const std::shared_ptr<ui::ViewController>& examsScreen();

    std::shared_ptr<ui::ViewController> _mpExamsVC;
    // The same screen, as it takes a paper.
    std::shared_ptr<TimedPaperPage> paperPage_;
};
