// The news screen, the scene "YVZiXunViewController" of the storyboard
// "Main", opened by the home screen (a feature tile, or a column button with
// the column's id). "news/type" gives the columns: a tab strip of 80-point
// tabs over a paging area with one MyTableView per column. List columns
// (1–3) show the important-news banner over pages of ten; article columns
// (4 and up) show their newest article inline, the rest as rows, and a
// bottom bar (comment count, write, list, share); column 5 adds the call
// for contributions under the article.
//
// Every reply goes to the column that asked (its tag captured when the
// request went), so a late reply never lands in another column; each
// column keeps its own pages (one page request in flight, on the one paged
// list) in a map, whatever its type id. A `pageSelectedId` that names no column selects the first.
// A column's comment count asked before a comment written from its bar was
// accepted, or before a count already shown, is dropped when it lands.
// The shown column's first page is read on every appearance; after another
// login the rest is read again too (the columns when none came, the call
// for contributions, the shown list column's banner), as a reading of the
// session before may have been dropped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/ServerAnswer.h"
#include "account/news/YVNewsColumn.h"
#include "account/news/YVTableHeaderView.h"
#include "account/news/YVZiXunWebHeaderView.h"
#include "core/NewsColumnsPage.h"
#include "core/ReadingOrder.h"
#include "core/SessionReader.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "shell/MyTableView.h"
#include "shell/YVShareView.h"

class YVZiXunViewController : public ui::ViewController,
                              public NewsColumnsPage,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public MyTableViewDelegate,
                              public YVTableHeaderViewDelegate,
                              public YVZiXunWebHeaderViewDelegate,
                              public YVShareViewDelegate {
public:
    static constexpr double kStripHeight = 36;
    static constexpr double kBannerHeight = 180;
    static constexpr double kArticleHeight = 220;
    static constexpr double kContributionHeight = 220;
    static constexpr double kLoneArticleHeight = 500;

    // The column to show first (its id); nothing = the first column.
    void setPageSelectedId(const fnd::Value& columnId) override { pageSelectedId = columnId; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void typeClick(const std::shared_ptr<ui::Button>& tab);
    void pinglun(const fnd::ObjectPtr& sender);
    void commList(const fnd::ObjectPtr& sender);
    void share(const fnd::ObjectPtr& sender);
    void gotodetail(const fnd::ObjectPtr& sender);

    void egoClick(const fnd::Value& item) override;
    void setHeaderHeight(float height, long tag, const std::shared_ptr<YVZiXunWebHeaderView>& view) override;
    void shareWithType(long type) override;
    void shareClose() override;
    void myTableViewLoadDataAgain() override;

    long tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                         const ui::IndexPath& indexPath) override;
    double tableView_heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                             const ui::IndexPath& indexPath) override;
    double tableView_heightForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView, long section) override;
    ui::ViewPtr tableView_viewForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
    void tableView_didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                           const ui::IndexPath& indexPath) override;
    void scrollViewDidEndDecelerating(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                 bool decelerate) override;

    // The column of a tab tag, and its list view.
    YVNewsColumn* column(long tag);
    std::shared_ptr<MyTableView> tableOf(long tag) const;
    std::shared_ptr<ui::Button> tabOf(long tag) const;

    fnd::Value pageSelectedId;
    std::map<long, YVNewsColumn> columns;
    long currentTag = 0;
    long lastTag = 0;
    fnd::Value zhenggaoDic;
    std::shared_ptr<YVTableHeaderView> tabHeaderView;
    std::map<long, std::shared_ptr<YVZiXunWebHeaderView>> webHeaderViews;
    std::shared_ptr<YVShareView> shareView;
    ui::Rect viewRect;

    std::weak_ptr<ui::ScrollView> top_scroll;
    std::weak_ptr<ui::View> top_bottomLine;
    std::weak_ptr<ui::ScrollView> bgScrollView;
    std::weak_ptr<ui::View> bottomView;
    std::weak_ptr<ui::Button> commBtn;
    std::weak_ptr<ui::Button> shareBtn;

    static void outlets(ui::OutletTable<YVZiXunViewController>& table);

private:
    void loadZhenggao();
    void confirmNewsType();
    // Another login: what the appearance does not read again.
    void readForSession();
    void columnsArrived(const ServerAnswer& answer);
    void selectFirst();
    void requestImportant(long tag);
    void requestFirstPage(long tag);
    void requestPage(long tag, const PagedList::Ask& ask, PagedList::Reply reply);
    void pageArrived(long tag, std::uint64_t page, bool brought, const ServerAnswer& answer);
    void buildArticleHeader(long tag);
    void requestCount(long tag, const fnd::Value& newsId);
    void showCount(long tag);
    void endFresh(long tag);
    void showBusy(const std::string& text);
    void hideBusy();
    void openArticle(const fnd::Value& newsId, const std::string& name);
    void removeShareView();
    std::string pageViewName() const;

    // The readings of the article columns' comment counts, by column tag.
    ReadingOrder counts_;
    std::shared_ptr<SessionReader> sessionReads_;
};
