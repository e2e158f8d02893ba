// A table that shows one list: the screen answers by row — how many, each
// row's cell, its height, a tap — and the source answers the table's
// questions of sections and index paths with them.
//
//   class QXMocksListView : public ui::TableView, public ListSource<> {
//       long rowCount() override { return rows.size(); }
//       ui::TableViewCellPtr cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
//   };
//   class LiveCourseList : public ListSource<QXUTableViewController> { ... };  // a table screen
//
// - `Shape::Rows` keeps every row in the one section.
// - `Shape::Cards` gives each row a section of its own, so the table puts
//   the look's gaps above and below it (a list of cards); `rowAt` of an
//   index path is then its section.
// The base is what already answers the table (a table screen), else the two
// protocols. A screen still overrides any other question of the table
// (titles, editing, scrolling) the usual way.
#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

struct ListLook {
    enum class Shape { Rows, Cards };
    Shape shape = Shape::Rows;
    // Only for cards: the gaps above and below each card.
    double gapAbove = 0;
    double gapBelow = 0;
};

struct TableProtocols : ui::TableViewDataSource, ui::TableViewDelegate {};

template <class Base = TableProtocols>
class ListSource : public Base {
public:
    using Base::Base;

    const ListLook& listLook() const { return look_; }
    void setListLook(const ListLook& look) { look_ = look; }
    // The row an index path of this table stands for.
    long rowAt(const ui::IndexPath& at) const { return cards() ? at.section : at.row; }

    long numberOfSectionsInTableView(const ui::TableViewPtr&) final { return cards() ? rowCount() : 1; }
    long tableView_numberOfRowsInSection(const ui::TableViewPtr&, long) final { return cards() ? 1 : rowCount(); }
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const ui::TableViewPtr& table, const ui::IndexPath& at) final {
        return cellAt(table, at);
    }
    double tableView_heightForRowAtIndexPath(const ui::TableViewPtr& table, const ui::IndexPath& at) final {
        return heightAt(table, at);
    }
    double tableView_heightForHeaderInSection(const ui::TableViewPtr& table, long section) override {
        return cards() ? look_.gapAbove : Base::tableView_heightForHeaderInSection(table, section);
    }
    double tableView_heightForFooterInSection(const ui::TableViewPtr& table, long section) override {
        return cards() ? look_.gapBelow : Base::tableView_heightForFooterInSection(table, section);
    }
    void tableView_didSelectRowAtIndexPath(const ui::TableViewPtr& table, const ui::IndexPath& at) final {
        tappedAt(table, at);
    }

protected:
    virtual long rowCount() = 0;
    virtual ui::TableViewCellPtr cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) = 0;
    // The table's own row height unless the screen says otherwise.
    virtual double heightAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
        return Base::tableView_heightForRowAtIndexPath(table, at);
    }
    virtual void tappedAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
        (void)table;
        (void)at;
    }

private:
    bool cards() const { return look_.shape == ListLook::Shape::Cards; }

    ListLook look_;
};
