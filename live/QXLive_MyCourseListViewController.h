// The user's own live courses (scene "QXLive_MyCourseListViewController" of
// the storyboard "QXLive", made with newThis): twenty a page, loaded once
// when the view loads (coming back from a lesson list shows the list as it
// was), pulled down for the first page and up for the next; the footer
// shows while 20 courses or more are listed. A tap opens the course's lessons.
// After a login (kept under the login screen that 重新登录 opens) it reads
// the courses again for the new session.
#pragma once

#include <memory>

#include "core/SessionReader.h"
#include "live/LiveCourseList.h"
#include "live/QXLive_ViewModel.h"

class QXLive_MyCourseListViewController : public LiveCourseList {
public:
    QXLive_MyCourseListViewController() : LiveCourseList({&QXLive_ViewModel::myCourseListRequest, "myCourseList"}) {}

    void viewDidLoad() override;

    // The own-course page of the web site in the in-app web page.
    void onMyCourse(const fnd::ObjectPtr& sender);

    static void outlets(ui::OutletTable<QXLive_MyCourseListViewController>& table);

protected:
    void courseSelected(const QXLiveListModelPtr& course) override { pushLessons(*course); }

private:
    std::shared_ptr<SessionReader> sessionReads_;
};
