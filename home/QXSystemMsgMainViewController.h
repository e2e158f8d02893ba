// The system messages (scene "QXSystemMsgMainViewController" of the
// storyboard "QXSystemMsgMain", opened by the user centre's row "系统消息"):
// one section per message, reloaded from page 1 each time the screen comes
// into view, further pages through the automatic footer. Each load's text
// shows as a short toast at the bottom. "系统消息为空" only for an accepted
// empty list: a first page that fails says why over the list, with
// "重新加载" (a pull does the same). A live-lesson notice (type 10) opens
// the notice screen; every other message the older detail. Opening an
// unread message reports it read; its dot goes with the next reload.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "shell/QXUViewController.h"

class QXSystemMsgMainViewController : public QXUViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
public:
    static constexpr long kEmptyViewTag = 11355503;
    static constexpr const char* kEmptyText = "系统消息为空";
    static constexpr double kToastSeconds = 1.0;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void setRefresHeader();
    void setRefresFooter();
    void refreshHeader();
    void refreshFooter();

    long numberOfSectionsInTableView(const ui::TableViewPtr& tableView) override;
    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                             const ui::IndexPath& indexPath) override;
    double tableView_heightForHeaderInSection(const ui::TableViewPtr& tableView, long section) override;
    double tableView_heightForFooterInSection(const ui::TableViewPtr& tableView, long section) override;
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue, const fnd::ObjectPtr& sender) override;

    // Reports the message read when it is not yet.
    void checkMsgStatus(const fnd::Value& message);

    std::weak_ptr<ui::TableView> tableView;
    std::weak_ptr<ui::RefreshHeader> header;
    std::weak_ptr<ui::RefreshFooter> footer;
    fnd::Array _mpDataArray;

    static void outlets(ui::OutletTable<QXSystemMsgMainViewController>& table);

private:
    void pageArrived(bool replaces, const std::optional<fnd::Array>& page, const std::string& text);
    void showEmptyState(bool empty);
    void tryAgain();

    // Why the last refresh failed, while no message is shown; nothing once a page came.
    std::optional<std::string> loadFailure_;
};
