// One page of the mock main screen: a table that is its own data source and
// delegate, listing past papers (page 0), mock papers (page 1) or online
// mocks (page 2) through the proxy "QXMocksProxy".
//
// The paging is the list's PagedList (pages of ten from 1): pulling the
// header down reloads from the first server page; bringing the end of the
// table into view loads the next, only after a full page. A reply with rows
// replaces (reload) or extends (next page) the rows on show; a reply without
// rows or a failure keeps them. Once a page held fewer than ten rows (or
// failed) the footer says the list is at its end until the next reload.
//
// With no rows the list shows one empty row as high as itself with the
// empty-state view over it: "抱歉！该功能暂未开放,敬请期待!" for an accepted
// empty list, the failure's text with "重新加载" for one that failed (the
// server's text, else "请求数据失败!"); a failure with rows listed shows its
// text over them. A tap hands the paper (as the dictionary the
// mock mediator reads) or the online mock to the mock mediator.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "mocks/QXMocksNotifications.h"
#include "mocks/lists/QXMocksProxy.h"
#include "platform/foundation/Value.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "questions/records/YVKaoshi.h"
#include "shell/ListSource.h"
#include "shell/PagedList.h"

class YVKongView;

class QXMocksListView : public ui::TableView, public ListSource<> {
public:
    static constexpr long kEmptyViewTag = 15584684;
    static constexpr const char* kEmptyText = "抱歉！该功能暂未开放,敬请期待!";

    using TableView::TableView;

    static std::shared_ptr<QXMocksListView> initWithFrame(const ui::Rect& frame);

    // Sets the page (0..2) and starts a reload from the first server page,
    // even while one is on its way: the screens shown over the list (a
    // sign-up, a paper handed in) change what it lists, and a reading sent
    // before they were answered would put the older state back.
    void setMocksType(long type);
    long mocksType() const { return mocksType_; }

    // YVKaoshi rows on pages 0 and 1, QXOnlineMockModel rows on page 2.
    const fnd::Array& rows() const { return list_->rows(); }
    std::shared_ptr<ui::RefreshHeader> header() const { return list_->header(); }
    std::shared_ptr<ui::RefreshFooter> footer() const { return list_->footer(); }
    // The paging of the list: the page asked last, the failure of the last reply.
    const PagedList& paging() const { return *list_; }

    // What a tap on a paper row sends: {"subjectId", "questionSubjectTitle",
    // "moduleId" ("3" past paper, "4" mock paper), "doTime"}.
    static fnd::Dictionary paperDictionary(const YVKaoshi& paper, long mocksType);

protected:
    // The rows listed, or the one empty row.
    long rowCount() override { return std::max<long>(1, static_cast<long>(rows().size())); }
    ui::TableViewCellPtr cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    double heightAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    void tappedAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;

private:
    void registerCellNib();
    void makeList();
    // The rows of an accepted page (papers or online mocks by the page's kind); nothing when it is no page.
    std::optional<std::size_t> readPage(const ServerReply& reply, fnd::Array& rows) const;
    // After a reply: the failure said, the footer at its end or not, the rows drawn.
    void settled();
    void configure(const ui::TableViewCellPtr& cell, long row) const;
    const char* identifierOfPage() const;
    void showEmptyState(bool empty);
    void tryAgain();

    long mocksType_ = 0;
    std::shared_ptr<PagedRows<fnd::Value>> list_;
    std::shared_ptr<YVKongView> emptyView_;
    // Why the last reload failed while no row is listed; nothing once rows or an empty list came.
    std::optional<std::string> loadFailure_;
};
