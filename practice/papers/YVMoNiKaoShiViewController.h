// The paper list: real papers (tab 11) and mock papers (tab 12) from
// "subject/list", ten a page, each row with the user's best score and rank;
// a tapped paper opens the timed paper screen by the segue
// "monikaoshitodetail" with its title, subject id, allowed time and the
// module "3" (real) or "4" (mock).
//
// Each appearance, tab choice and pull-down reloads the first page of the
// tab shown; the loading row under a tab's papers asks for its next page
// when it is laid out. Requests and replies are matched by tab and page
// (`YVPaperPages`): a reply fills the tab that asked for it, so a slow reply
// of the tab just left can never fill the tab now shown, and a page is not
// asked for twice while it is on its way. A first page that fails leaves the
// rows and shows "加载失败！"; a next page that fails leaves the loading row,
// which asks again when next laid out. A reply dropped because its login
// session ended leaves the rows and says nothing; a first page still out
// under such a session does not hold back the next appearance's (the list
// kept under the login that 重新登录 opens reads for the next session).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/ServerSession.h"
#include "platform/foundation/Value.h"
#include "platform/net/Error.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "practice/papers/YVPaperPages.h"
#include "shell/MyTableView.h"

class YVMoNiKaoShiViewController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public MyTableViewDelegate {
public:
    static constexpr double kPaperRowHeight = 125;
    static constexpr double kLoadingRowHeight = 30;
    static constexpr const char* kLoadingRowIdentifier = "laodMoreCellIdentifierMore1";

    // The tab shown: 11 real papers, 12 mock papers; 0 before the first appearance.
    int currrntType = 0;
    std::weak_ptr<MyTableView> table;
    std::weak_ptr<ui::View> topView;
    std::weak_ptr<ui::ImageView> moveImg;

    const YVPaperPages& pages() const { return pages_; }
    const std::vector<std::shared_ptr<YVKaoshi>>& zhentiArray() const { return pages_.papers(YVPaperPages::kReal); }
    const std::vector<std::shared_ptr<YVKaoshi>>& monitiArray() const { return pages_.papers(YVPaperPages::kMock); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Tab buttons (tags 11 and 12).
    void questTypeClick(const std::shared_ptr<ui::View>& sender);
    // The first page of the tab shown.
    void getDataWithQuestionType(int questionType);
    // The next page of the real / mock tab.
    void addzhenti(int questionType);
    void addmoni(int questionType);
    void myTableViewLoadDataAgain() override;
    void endFresh();

    long tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                 bool decelerate) override;

    void prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue, const fnd::ObjectPtr& sender) override;

    static void outlets(ui::OutletTable<YVMoNiKaoShiViewController>& outletTable);

private:
    const std::vector<std::shared_ptr<YVKaoshi>>& shownPapers() const { return pages_.papers(currrntType); }
    bool showsLoadingRow() const { return pages_.hasMore(currrntType); }
    void send(const YVPaperPages::Request& request);
    void arrived(const YVPaperPages::Request& request, const fnd::Value& reply);
    void failedToArrive(const YVPaperPages::Request& request);
    // A request whose answer was dropped because its login session ended.
    void droppedWithTheSession(const YVPaperPages::Request& request);
    ui::TableViewCellPtr loadingCell(const std::shared_ptr<ui::TableView>& tableView);
    void markTab(int questionType);
    void scrollToTop();
    std::string pageName() const;

    YVPaperPages pages_;
    // The login session each tab's last first page was asked under.
    std::map<int, ServerSession::Mark> firstPageAskedUnder_;
};
