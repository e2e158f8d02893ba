// The user's own live courses (scene "QXLive_MyCourseListViewController" of
// the storyboard "QXLive", made with newThis): twenty a page, loaded once
// when the view loads (coming back from a lesson list shows the list as it
// was), pulled down for the first page and up for the next; the footer
// shows while 20 courses or more are listed. A tap opens the course's lessons.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/QXHttpObject.h"
#include "live/QXLiveListModel.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "shell/QXUTableViewController.h"
#include "shell/YVKongView.h"

class QXLive_MyCourseListViewController : public QXUTableViewController {
public:
    static constexpr unsigned kPageSize = 20;

    void viewDidLoad() override;

    void setupRefresHeaderControll();
    void refresHeaderRereshing();
    void refresFooterRereshing();
    void requestWebService();
    void requestGetQA();
    void updateUserInterface();

    long numberOfSectionsInTableView(const ui::TableViewPtr& tableView) override;
    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                             const ui::IndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;

    // The own-course page of the web site in the in-app web page.
    void onMyCourse(const fnd::ObjectPtr& sender);
    void onDismiss();

    static void outlets(ui::OutletTable<QXLive_MyCourseListViewController>& table);

    std::vector<QXLiveListModelPtr> models;
    std::uint64_t _currentPageNo = 0;
    std::uint64_t _willChangedPageNo = 0;
    std::weak_ptr<ui::RefreshHeader> header;
    std::weak_ptr<ui::RefreshFooter> footer;

private:
    void receivePage(std::uint64_t page, const std::shared_ptr<QXHttpObject>& envelope);
    void tryAgain();

    // Why the first page did not come, in place of the courses.
    std::shared_ptr<YVKongView> failureNote_;
};
