// The review centre's wrong-question book (tab 3): the categories with
// wrong questions from "category/listByWrong" as a three-level tree of
// 56-point YVJieXiView rows, sections and rows unfolding on a tap, and a
// "查看" on every level that opens the practice screen over the wrong
// questions below it. The tree is fetched again each time the review centre
// comes back on screen on it; what was unfolded stays so. A tree that lands
// after a newer one was taken is dropped (ReadingOrder).
//
// A refusal shows the server's "respDesc" and keeps the tree; no reply shows
// "加载异常", the empty view following the tree as it stands. A reading
// dropped because the login session it was sent under ended only ends the
// wait (the progress, the pull), and only when it was the reading sent last;
// the tree and the empty view stay. The progress is the review centre's.
#pragma once

#include <memory>
#include <string>

#include "core/ReadingOrder.h"
#include "core/ServerAnswer.h"
#include "platform/ui/View.h"
#include "questions/trees/YVCategoryTreeTable.h"
#include "records/YVFuXiTab.h"
#include "records/YVWrongBook.h"

class YVFuXiWrongBookTab : public YVFuXiTab {
public:
    static constexpr const char* kPageName = "Review_UnknownQuestionList";
    static constexpr const char* kEmptyText = "无错题本数据";
    static constexpr double kRowHeight = 56;

    std::string pageName() const override { return kPageName; }
    std::string emptyText() const override { return kEmptyText; }
    ui::TableViewCellSeparatorStyle separatorStyle() const override { return ui::TableViewCellSeparatorStyle::None; }
    bool reloadsOnAppear() const override { return true; }

    void reload() override;
    bool isEmpty() const override { return book.isEmpty(); }

    long numberOfSections() const override;
    long numberOfRows(long section) const override;
    double heightForRow(const ui::IndexPath& indexPath) const override;
    double heightForHeader(long section) const override;
    ui::ViewPtr viewForHeader(long section) override;
    ui::TableViewCellPtr cellForRow(const ui::TableViewPtr& table, const ui::IndexPath& indexPath) override;

    // Taps: a header, a row (each tagged with its category's id) and a "查看" button.
    void sectionClick(const std::shared_ptr<ui::View>& sender);
    void cateCellRowClick(const std::shared_ptr<ui::View>& sender);
    void gotoDetail(const std::shared_ptr<ui::View>& sender);

    YVWrongBook book;

private:
    // The book's readings are of the whole tree.
    static constexpr const char* kWholeBook = "";

    void treeArrived(const ReadingOrder::Ticket& ticket, const ServerAnswer& answer);
    YVCategoryTreeTable drawing() const;
    void redraw();

    ReadingOrder readings_;
    // The reading sent last: the one whose wait an ended session's answer ends.
    ReadingOrder::Ticket lastAsked_;
};
