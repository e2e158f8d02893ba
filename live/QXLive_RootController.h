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

#include <cstdint>
#include <memory>
#include <vector>

#include "core/QXHttpObject.h"
#include "live/QXLiveListModel.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "shell/QXUTableViewController.h"
#include "shell/YVKongView.h"

class QXLive_RootController : public QXUTableViewController {
public:
    static constexpr unsigned kPageSize = 20;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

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

    // Pushes the user's courses, animated.
    void onMyCourse(const fnd::ObjectPtr& sender);
    void onDismiss();

    static void outlets(ui::OutletTable<QXLive_RootController>& table);

    std::vector<QXLiveListModelPtr> models;
    std::uint64_t _currentPageNo = 0;
    std::uint64_t _willChangedPageNo = 0;
    std::weak_ptr<ui::RefreshHeader> header;
    std::weak_ptr<ui::RefreshFooter> footer;
    // A credentials request is out: taps on courses not bought wait for it.
    bool credentialsInFlight = false;

private:
    void receivePage(std::uint64_t page, const std::shared_ptr<QXHttpObject>& envelope);
    void tryAgain();
    void openSalesPage(const QXLiveListModelPtr& course);
    void credentialsArrived(const QXLiveListModelPtr& course, const std::shared_ptr<QXHttpObject>& envelope);

    // Why the first page did not come, in place of the courses.
    std::shared_ptr<YVKongView> failureNote_;
};
