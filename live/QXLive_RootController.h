// The live-course list, the tab shell's 直播课 tab (scene
// "QXLive_RootController" of the storyboard "QXLive"): twenty courses a
// page, pulled down from the first page each time it comes into view,
// pulled up for the page after the last received; the footer shows while 20
// courses or more are listed. A bought course opens its lessons; another
// asks the server for a one-time credential and opens the course's sales
// page with it. A bar button opens the user's own courses.
//
// On purpose:
// - the password of the last password login comes from the credential
//   store (never from the user defaults) and neither it nor the credential
//   is logged; the course id and the credential are percent-encoded in the
//   page's address, which is on the configured (https by default) server;
// - while a credentials request is out, another tap sends nothing.
#pragma once

#include <memory>

#include "core/ServerAnswer.h"
#include "live/LiveCourseList.h"
#include "live/QXLive_ViewModel.h"
#include "live/QXLiveListModel.h"

class QXLive_RootController : public LiveCourseList {
public:
    QXLive_RootController() : LiveCourseList({&QXLive_ViewModel::courseListRequest, "liveCourseList"}) {}

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Pushes the user's courses, animated.
    void onMyCourse(const fnd::ObjectPtr& sender);

    static void outlets(ui::OutletTable<QXLive_RootController>& table);

    // A credentials request is out: taps on courses not bought wait for it.
    bool credentialsInFlight = false;

protected:
    void courseSelected(const QXLiveListModelPtr& course) override;

private:
    void openSalesPage(const QXLiveListModelPtr& course);
    void credentialsArrived(const QXLiveListModelPtr& course, const ServerAnswer& answer);
};
