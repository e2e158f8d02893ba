// A table: rows in sections, laid out top to bottom in a scroll view.
//
// Rows. The data source gives sections, rows and the cell of each row; the
// delegate gives heights (else rowHeight, sectionHeaderHeight and
// sectionFooterHeight), header and footer views and hears selection. A row
// height of automaticDimension is the cell's fitting height (TableViewCell.h),
// measured when the row is first shown; until then the estimate stands (the
// delegate's, else estimatedRowHeight, else 44).
//
// Cells are built only for the rows in view. A row that scrolls out gives its
// cell to the reuse pool of its identifier; a row that scrolls back in is
// asked for again (cellForRowAtIndexPath). dequeueReusableCellWithIdentifier
// hands out a pooled cell (prepareForReuse) or makes one from what is
// registered for the identifier: a class, a nib, or a prototype of the
// table's interface description; the form without an index path gives
// nothing when nothing is pooled or registered.
//
// Building happens in layout: reloadData asks for the counts and heights at
// once and schedules the cells for the next layout pass (layoutIfNeeded, or
// the main queue); scrolling builds at once, and cellForRowAtIndexPath,
// visibleCells and indexPathsForVisibleRows bring the cells up to date first.
//
// Plain tables float each section's header at the top while the section is
// in view; grouped tables scroll them with the rows. A table turned a
// quarter turn (transform) keeps all of this in its own coordinates: its
// rows run along the screen, and with rows as high as the screen is wide and
// paging on it is a sideways pager whose page is contentOffset.y / width.
//
// Swipe-to-delete: a sideways swipe on a row that the data source can edit
// and whose editing style is delete shows the delete button (title from the
// delegate, "删除" by default); tapping it sends the data source's commit
// callback. A tap elsewhere or a drag hides it (TableSwipeToDelete.h).
//
// Static cells of a table's description are served by TableViewController
// (TableStaticCells.h).
//
// The parts: where rows sit (TableRowGeometry.h), the update batch
// (TableUpdateBatch.h), the selected rows (TableSelection.h), the reuse pool
// shared with the collection view (ReusePool.h), the swipe, and the
// delegate's defaults (TableViewDelegate.cpp).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Badge.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusePool.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableRowGeometry.h"
#include "platform/ui/TableSelection.h"
#include "platform/ui/TableUpdateBatch.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace ui {

class TableSwipeToDelete;
class TemplateCellHeightCache;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic = 100 };

class TableView : public ScrollView {
public:
    static constexpr double automaticDimension = -1;
    static constexpr double kDefaultRowHeight = 44;

    using CellFactory = ReusePool<TableViewCell>::Factory;
    using Configuration = std::function<void(const TableViewCellPtr& cell)>;

    TableView();
    explicit TableView(const Rect& frame, TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return style_; }
    void setStyle(TableViewStyle style) { style_ = style; }

    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource) { dataSource_ = dataSource; }
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }
    // The table's delegate is also its scroll view delegate.
    void setDelegate(const std::shared_ptr<TableViewDelegate>& delegate);

    // --- sizes
    double rowHeight = kDefaultRowHeight;
    double estimatedRowHeight = 0;
    double sectionHeaderHeight = automaticDimension;
    double sectionFooterHeight = automaticDimension;
    ViewPtr tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(const ViewPtr& view);
    ViewPtr tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(const ViewPtr& view);

    // --- look (the cells' separators; the setters mark the display changed)
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    const Color& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& color);
    const EdgeInsets& separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& insets);

    // --- data
    void reloadData();
    bool hasLoadedData() const { return loaded_; }
    long numberOfSections();
    long numberOfRowsInSection(long section);
    // Structural changes: inside beginUpdates/endUpdates they apply together
    // at endUpdates, else at once. The data source must already answer the
    // new counts; counts that do not add up are logged and the table reloads.
    // Deletions and reloads name rows as they were, insertions as they will be.
    void beginUpdates();
    void endUpdates();
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void insertSections(const std::set<long>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::set<long>& sections, TableViewRowAnimation animation);
    void reloadSections(const std::set<long>& sections, TableViewRowAnimation animation);

    // --- cells
    void registerClass(CellFactory factory, const std::string& identifier);
    template <class Cell>
    void registerClass(const std::string& identifier) {
        registerClass([] { return std::make_shared<Cell>(); }, identifier);
    }
    // Cells from the nib's first top-level object.
    void registerNib(const std::string& nibName, const std::string& identifier);
    TableViewCellPtr dequeueReusableCellWithIdentifier(const std::string& identifier);
    // Never nothing: an identifier with nothing registered is logged and gets a default-style cell.
    TableViewCellPtr dequeueReusableCellWithIdentifier(const std::string& identifier, const IndexPath& indexPath);

    // The cell shown for the row, or nothing when the row is not in view.
    TableViewCellPtr cellForRowAtIndexPath(const IndexPath& indexPath);
    std::vector<TableViewCellPtr> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    std::optional<IndexPath> indexPathForCell(const TableViewCellPtr& cell) const;
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);
    ViewPtr headerViewForSection(long section) const;

    // --- geometry (content coordinates)
    Rect rectForSection(long section);
    Rect rectForRowAtIndexPath(const IndexPath& indexPath);
    Rect rectForHeaderInSection(long section);
    Rect rectForFooterInSection(long section);
    void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

    // --- selection
    bool allowsSelection = true;
    bool allowsMultipleSelection = false;
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;
    void selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

    // --- editing
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated);
    // The row whose delete button shows, if any.
    std::optional<IndexPath> rowShowingDeleteConfirmation() const;
    // Hides the delete button (as a tap elsewhere does).
    void hideDeleteConfirmation();

    // --- the template-cell height cache
    // The fitting height of a cell of the identifier configured by the block,
    // measured on a template cell kept for the identifier (never shown) at
    // the table's width, and cached by index path until the data reloads or
    // rows change.
    double heightForCellWithIdentifier(const std::string& identifier, const IndexPath& indexPath,
                                       const Configuration& configuration);
    TemplateCellHeightCache& templateCellHeightCache();

    // --- view overrides
    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
    void touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
    void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
    void touchesCancelled(const TouchSet& touches, const std::shared_ptr<Event>& event) override;

    // --- entry points of the table's collaborators
    // A new cell for the identifier from what is registered, or nothing (template cells).
    TableViewCellPtr makeRegisteredCell(fnd::Badge<TemplateCellHeightCache>, const std::string& identifier) {
        return makeRegisteredCell(identifier);
    }
    // The row's cell if it is built, without laying out first.
    TableViewCellPtr builtCell(fnd::Badge<TableSwipeToDelete>, const IndexPath& indexPath) const;
    // A swipe took the touch: forgets the pressed row; true when there was one.
    bool endPress(fnd::Badge<TableSwipeToDelete>);

protected:
    void contentOffsetDidChange() override;
    void boundsSizeDidChange(Size oldSize) override;
    void installGestureRecognizers() override;
    bool shouldBeginDragging() override;

private:
    std::shared_ptr<TableView> selfTable() const;
    void queryStructure();
    double rowHeightFor(const IndexPath& indexPath, bool& automatic);
    double supplementaryHeight(long section, bool header);
    void computeTops();
    void ensureStructure();
    void tile();
    bool tileRows();
    void tileHeaders();
    void placeTableHeaderAndFooter();
    void removeSupplementaryViews();
    TableViewCellPtr makeRegisteredCell(const std::string& identifier);
    void enqueueCell(const IndexPath& indexPath, const TableViewCellPtr& cell);
    void enqueueAllCells();
    TableViewCellPtr buildCell(const IndexPath& indexPath);
    double measure(const TableViewCellPtr& cell);
    bool countsAddUp(const TableUpdateBatch& batch);
    void applyUpdates(const TableUpdateBatch& batch);
    void moveCells(const TableUpdateBatch& batch);
    void selectFromTouch(const IndexPath& indexPath);
    void setCellSelected(const IndexPath& indexPath, bool selected, bool animated);

    TableViewStyle style_ = TableViewStyle::Plain;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    ViewPtr tableHeaderView_;
    ViewPtr tableFooterView_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::rgba(0.78, 0.78, 0.8);
    EdgeInsets separatorInset_{0, TableViewCell::kMargin, 0, 0};

    bool loaded_ = false;
    bool structureValid_ = false;
    bool layingOut_ = false;
    TableRowGeometry geometry_;
    std::map<IndexPath, double> measured_;
    std::map<IndexPath, TableViewCellPtr> visible_;
    std::map<long, ViewPtr> headers_;
    std::map<long, ViewPtr> footers_;
    ReusePool<TableViewCell> reusePool_;
    TableSelection selection_;
    std::optional<IndexPath> pressedRow_;
    bool touchSwallowed_ = false;
    bool editing_ = false;
    int updateDepth_ = 0;
    TableUpdateBatch pending_;
    std::shared_ptr<TableSwipeToDelete> swipe_;
    std::unique_ptr<TemplateCellHeightCache> heightCache_;
};

using TableViewPtr = std::shared_ptr<TableView>;

}  // namespace ui
