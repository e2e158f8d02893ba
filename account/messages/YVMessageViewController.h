// The older message list (scene "YVMessageViewController" of "Main",
// reached from the older desktop's segue "gotoMessage"): pages of ten from
// "sysmsg/listMsg" on the one paged list (PagedList), a loading row
// "正在载入..." after a full page that asks the next one when it comes into
// view, with one page request in flight. A page that does not come says
// "加载失败" and keeps the rows (the empty view when there are none); the
// row then asks again only once it has left the view and comes back.
// Each load and each appearance store the number of unread rows under
// "SysMsgCount". Opening an unread message reports it read; once the server
// accepts, its row shows no dot. After another login the first page is read
// again; a page dropped with the session it was asked under shows nothing
// and stores no count.
#pragma once

#include <memory>

#include "core/ServerAnswer.h"
#include "core/SessionReader.h"
#include "platform/foundation/Value.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "shell/PagedList.h"
#include "shell/YVKongView.h"

class YVMessageViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
public:
    static constexpr std::size_t kPageSize = 10;
    static constexpr const char* kCountKey = "SysMsgCount";
    static constexpr const char* kEmptyText = "系统消息为空";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void loadData();
    void loadMessageCount();

    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                             const ui::IndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;
    void prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue, const fnd::ObjectPtr& sender) override;

    // The messages listed so far.
    const fnd::Array& data() const;
    std::weak_ptr<ui::TableView> table;
    std::shared_ptr<YVKongView> kongView;

    static void outlets(ui::OutletTable<YVMessageViewController>& table);

private:
    void makeList();
    // After each reply: the empty view, "SysMsgCount" and the rows, or "加载失败".
    void settled();
    void showKongView();
    void removeKongView();
    void markRead(const fnd::Value& id, const ServerAnswer& answer);

    std::shared_ptr<PagedRows<fnd::Value>> list_;
    // The page in hand was asked for a session that has ended since.
    bool pageOfEndedSession_ = false;
    std::shared_ptr<SessionReader> sessionReads_;
};
