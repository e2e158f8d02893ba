// One section of the video detail's table. QXVideo_DetailViewController
// lists eight, in table order, and answers the table through them: a
// section gives its rows for what the screen holds now, the prototype its
// rows dequeue, how a row's cell is filled (the same for the height
// cache's template cell), its header and footer, and what a tap on a row
// does. A section with a title ("推荐视频") has a 36-point header with that
// title and a 10-point footer while it has rows, and neither without.
// Sections read the screen's record and comments and act through the
// screen, which owns them: they hold it by reference.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

class QXVideo_DetailViewController;

class QXVideoDetailSection {
public:
    static constexpr double kHeaderHeight = 36;
    static constexpr double kFooterHeight = 10;

    explicit QXVideoDetailSection(QXVideo_DetailViewController& screen) : screen_(screen) {}
    virtual ~QXVideoDetailSection() = default;
    QXVideoDetailSection(const QXVideoDetailSection&) = delete;
    QXVideoDetailSection& operator=(const QXVideoDetailSection&) = delete;

    // The rows while the screen holds a record (without one the table has no sections).
    virtual long rows() const = 0;
    // The reuse identifier of the rows' prototype.
    virtual std::string identifier() const = 0;
    // Fills the cell of the row.
    virtual void configure(const ui::TableViewCellPtr& cell, long row) const = 0;
    // Wires the buttons of a cell the table shows to the screen (a template cell measured for a height is not).
    virtual void wire(const ui::TableViewCellPtr&) const {}
    // The template cell's height, filled as the row is.
    virtual double rowHeight(const ui::TableViewPtr& table, const ui::IndexPath& indexPath) const;
    virtual double headerHeight(long rows) const;
    virtual double footerHeight(long rows) const;
    // The header's view; nothing where the header has no height.
    virtual ui::ViewPtr headerView(double width, long rows) const;
    virtual void select(const ui::TableViewPtr&, const ui::IndexPath&) {}

protected:
    // The title of the header; nothing: no header and no footer.
    virtual std::optional<std::string> title() const { return std::nullopt; }
    // The white header: the title 8 points in (system font 15, white level
    // 0.235) and a 1-point line ("通用_水平线") along its bottom.
    static ui::ViewPtr titledHeader(double width, const std::string& title);
    // The video tiles of a row play their video in place when tapped.
    void wireVideoTiles(const ui::TableViewCellPtr& cell) const;

    QXVideo_DetailViewController& screen_;
};
