// The review centre, the scene "YVFuXiViewController" of the storyboard
// "Main": the candidate's notes, favourites, wrong-question book and answer
// history as four tabs (buttons tagged 1 to 4 with an underline) over one
// table that reloads when pulled down. The user centre opens it on a tab
// (setTypeId), the older desktop with the segue "fuxi" on the notes.
//
// Each tab is a YVFuXiTab made by class name from the class registry
// (kTabClasses); the screen keeps what all tabs share: switching, the
// empty view, the network guard on taps and deletions, the top inset that
// follows the scroll, the analytics page views, the reload on coming back
// on screen for the tabs that ask for it (the first appearance shows what
// the load just read), and the back swipe switched off. Kept under a login
// (重新登录), the screen reads its tab again once it shows for the new
// session, unless coming back has read it for that session already.
#pragma once

#include <array>
#include <memory>

#include "core/ServerSession.h"
#include "core/SessionReader.h"
#include "core/YVReviewCentrePage.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "records/YVFuXiHost.h"
#include "records/YVFuXiTab.h"
#include "shell/MyTableView.h"
#include "shell/YVKongView.h"

class YVFuXiViewController : public ui::ViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public MyTableViewDelegate,
                             public YVFuXiHost,
                             public YVReviewCentrePage {
public:
    static constexpr long kTabCount = 4;
    static constexpr double kTabWidth = 80;
    static constexpr double kUnderlineY = 33;
    static constexpr double kEmptyViewTop = 35;
    static constexpr const char* kSelectedColour = "#23ACC4";
    static constexpr const char* kOfflineText = "网络异常,请稍后再试";
    static constexpr const char* kDeleteTitle = "删除";
    // The class of each tab (tag 1 to 4), its title and, until its class is
    // linked, what the stand-in shows.
    struct TabKind {
        const char* className;
        const char* title;
        const char* pageName;
        const char* emptyText;
    };
    static const std::array<TabKind, kTabCount> kTabKinds;

    void setTypeId(const fnd::Value& value) override { typeId = value; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // A tab button (or the current tab's, to reload it): selects the tab and loads its first page.
    void typebtnClick(const std::shared_ptr<ui::View>& sender);
    void myTableViewLoadDataAgain() override;

    // YVFuXiHost
    void endFresh() override;
    void tabDidChange(const YVFuXiTab& tab) override;
    void reloadCurrentTab() override;
    void push(const std::shared_ptr<ui::ViewController>& screen) override;
    std::shared_ptr<ui::ViewController> hostViewController() override { return self<ui::ViewController>(); }
    std::shared_ptr<ui::TableView> hostTable() override { return table.lock(); }
    bool isCurrentTab(const YVFuXiTab& tab) const override { return currentTab().get() == &tab; }

    // The tab of a tag (1 to 4); nothing for another tag.
    std::shared_ptr<YVFuXiTab> tabOf(long tag) const;
    std::shared_ptr<YVFuXiTab> currentTab() const { return tabOf(currentType); }

    long numberOfSectionsInTableView(const ui::TableViewPtr& tableView) override;
    long tableView_numberOfRowsInSection(const ui::TableViewPtr& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                         const ui::IndexPath& indexPath) override;
    bool tableView_canEditRowAtIndexPath(const ui::TableViewPtr& tableView, const ui::IndexPath& indexPath) override;
    void tableView_commitEditingStyle_forRowAtIndexPath(const ui::TableViewPtr& tableView,
                                                        ui::TableViewCellEditingStyle style,
                                                        const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) override;
    double tableView_heightForHeaderInSection(const Table& tableView, long section) override;
    ui::ViewPtr tableView_viewForHeaderInSection(const Table& tableView, long section) override;
    void tableView_didSelectRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCellEditingStyle tableView_editingStyleForRowAtIndexPath(const Table& tableView,
                                                                          const ui::IndexPath& indexPath) override;
    std::string tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(const Table& tableView,
                                                                            const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                 bool decelerate) override;
    void prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue, const fnd::ObjectPtr& sender) override;

    fnd::Value typeId;
    // The tab on show: the tag of its button.
    long currentType = 1;
    std::weak_ptr<MyTableView> table;
    std::weak_ptr<ui::View> topView;
    std::weak_ptr<ui::ImageView> bottomView;
    std::shared_ptr<YVKongView> kongView;

    static void outlets(ui::OutletTable<YVFuXiViewController>& outletTable);

private:
    void makeTabs();
    void markTab(long tag);
    void showEmptyView(const YVFuXiTab& tab);
    // Whether the network is reachable; if not, says so.
    static bool guardNetwork();
    // The tab on show, read again for a login session it was not read under.
    void readForNewSession();

    std::array<std::shared_ptr<YVFuXiTab>, kTabCount> tabs_;
    // Whether the screen has been on screen before: only a later appearance reloads.
    bool appeared_ = false;
    std::shared_ptr<SessionReader> rereads_;
    // The session the tab on show was last asked for under.
    ServerSession::Mark readUnder_;
};
