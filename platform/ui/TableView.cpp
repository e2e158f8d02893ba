/*
 * A scrolling table that asks a data source for sections, rows and cells and a delegate for
 * heights, views and events. queryStructure reads every count and height into geometry_,
 * computeTops sets the tops and content size, and tile builds cells only for rows in view,
 * measuring automatic rows and laying out again while their heights move. Cells in view live in
 * visible_, keyed by index path, and go back to the reuse pool when they leave. Changes collect in
 * pending_ between beginUpdates and endUpdates and are applied by moving cells or by a full
 * reload; touches drive highlight and selection, and swipe_ owns the delete button.
 */
#include "platform/ui/TableView.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/ui/CellTemplates.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableSwipeToDelete.h"
#include "platform/ui/TemplateCellHeightCache.h"

QD_REGISTER_CLASS_AS(ui::TableView, "TableView");

namespace ui {

namespace {

// Heights used when neither the delegate nor a view sizes a header or footer and the style and
// title decide.
constexpr double kPlainTitleHeaderHeight = 22;
constexpr double kGroupedTitleHeaderHeight = 38;
constexpr double kGroupedSpacing = 18;
// Rounds of measuring automatic rows in one layout (each may move the rows below).
constexpr int kMaximumTilingRounds = 4;

}  // namespace

TableView::TableView() : TableView(Rect{}) {}

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame),
      style_(style),
      swipe_(std::make_shared<TableSwipeToDelete>()),
      heightCache_(std::make_unique<TemplateCellHeightCache>(*this)) {
    alwaysBounceVertical = true;
    if (style == TableViewStyle::Grouped) setBackgroundColor(Color::groupTableViewBackgroundColor());
}

TableView::~TableView() = default;

std::shared_ptr<TableView> TableView::selfTable() const { return std::static_pointer_cast<TableView>(selfPtr()); }

void TableView::setDelegate(const std::shared_ptr<TableViewDelegate>& delegate) {
    // Kept twice: tableDelegate_ serves the table callbacks, the scroll view's copy the scrolling
    // ones.
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
    // An equal value returns early and marks no redisplay.
    if (separatorStyle_ == style) return;
    separatorStyle_ = style;
    markDisplayChanged();
}

void TableView::setSeparatorColor(const Color& color) {
    if (separatorColor_ == color) return;
    separatorColor_ = color;
    markDisplayChanged();
}

void TableView::setSeparatorInset(const EdgeInsets& insets) {
    if (separatorInset_ == insets) return;
    separatorInset_ = insets;
    markDisplayChanged();
}

void TableView::setTableHeaderView(const ViewPtr& view) {
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = view;
    if (view) addSubview(view);
    // The header's height shifts every section, so the structure is read again before the next
    // geometry query or layout.
    structureValid_ = false;
    setNeedsLayout();
}

void TableView::setTableFooterView(const ViewPtr& view) {
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = view;
    if (view) addSubview(view);
    structureValid_ = false;
    setNeedsLayout();
}

// --- structure

void TableView::reloadData() {
    // Hidden first, while the swiped row's cell is still in visible_: enqueueing first would make
    // the swipe forget the row, so the cell would not be told to hide its button and the delegate
    // would not hear that editing ended.
    hideDeleteConfirmation();
    enqueueAllCells();
    removeSupplementaryViews();
    // Selection, measured heights and cached template heights all describe the old rows, so they
    // go before the counts are read again.
    selection_.clear();
    measured_.clear();
    heightCache_->invalidate();
    // Set before the counts are read, so layoutSubviews does not reload a second time.
    loaded_ = true;
    queryStructure();
    setNeedsLayout();
}

void TableView::removeSupplementaryViews() {
    for (auto& [section, view] : headers_) view->removeFromSuperview();
    for (auto& [section, view] : footers_) view->removeFromSuperview();
    headers_.clear();
    footers_.clear();
}

void TableView::ensureStructure() {
    if (!structureValid_) queryStructure();
}

void TableView::queryStructure() {
    structureValid_ = true;
    // Cleared first, so a table without a data source lays out with no sections.
    geometry_.reset(0);
    auto source = dataSource();
    if (!source) {
        computeTops();
        return;
    }
    auto self = selfTable();
    // Negative counts from the data source are read as zero, for sections and rows alike.
    long count = std::max(0L, source->numberOfSectionsInTableView(self));
    geometry_.reset(count);
    for (long s = 0; s < count; ++s) {
        long rows = std::max(0L, source->tableView_numberOfRowsInSection(self, s));
        double header = supplementaryHeight(s, true);
        geometry_.setHeaderAndFooter(s, header, supplementaryHeight(s, false));
        for (long r = 0; r < rows; ++r) {
            bool automatic = false;
            double height = rowHeightFor(IndexPath(r, s), automatic);
            geometry_.addRow(s, height, automatic);
        }
    }
    computeTops();
    // Runs after computeTops, once the new content size is known.
    keepOffsetWithinContent();
}

// A negative height marks the row automatic; it then takes its measured height, else the
// delegate's or table's estimate, else kDefaultRowHeight: a delegate answering -1 with an estimate
// of 0 and no measurement gives kDefaultRowHeight.
double TableView::rowHeightFor(const IndexPath& indexPath, bool& automatic) {
    auto d = tableDelegate();
    auto self = selfTable();
    double height = d ? d->tableView_heightForRowAtIndexPath(self, indexPath) : rowHeight;
    automatic = height < 0;
    if (!automatic) return height;
    if (auto it = measured_.find(indexPath); it != measured_.end()) return it->second;
    double estimate = d ? d->tableView_estimatedHeightForRowAtIndexPath(self, indexPath) : estimatedRowHeight;
    return estimate > 0 ? estimate : kDefaultRowHeight;
}

// A header's or footer's height: the delegate's (else the table's), or, when
// automatic, its view's height or the standard height for a title.
double TableView::supplementaryHeight(long section, bool header) {
    auto d = tableDelegate();
    auto self = selfTable();
    double fixed = header ? sectionHeaderHeight : sectionFooterHeight;
    double height = !d       ? fixed
                    : header ? d->tableView_heightForHeaderInSection(self, section)
                             : d->tableView_heightForFooterInSection(self, section);
    // Any height of zero or more is used as given; only a negative one falls through to the view
    // and the title.
    if (height >= 0) return height;
    ViewPtr view = !d       ? nullptr
                   : header ? d->tableView_viewForHeaderInSection(self, section)
                            : d->tableView_viewForFooterInSection(self, section);
    // A view with no height falls through to the title rules below.
    if (view && view->frame().height() > 0) return view->frame().height();
    auto source = dataSource();
    std::string title = !source  ? std::string{}
                        : header ? source->tableView_titleForHeaderInSection(self, section)
                                 : source->tableView_titleForFooterInSection(self, section);
    // A grouped section with an empty title still gets 18 of spacing; a plain one gets 0, so no
    // header shows for it.
    if (style_ == TableViewStyle::Grouped) return title.empty() ? kGroupedSpacing : kGroupedTitleHeaderHeight;
    return title.empty() ? 0 : kPlainTitleHeaderHeight;
}

void TableView::computeTops() {
    // Sections start below the table header view; the footer view's height is added after the last
    // section, and the content width follows the bounds.
    double y = geometry_.layOut(tableHeaderView_ ? tableHeaderView_->frame().height() : 0);
    if (tableFooterView_) y += tableFooterView_->frame().height();
    setContentSize({bounds().width(), y});
}

long TableView::numberOfSections() {
    ensureStructure();
    return geometry_.numberOfSections();
}

long TableView::numberOfRowsInSection(long section) {
    ensureStructure();
    return geometry_.numberOfRowsInSection(section);
}

// --- geometry

Rect TableView::rectForSection(long section) {
    // Every geometry query first rereads the structure if it was marked invalid, so the rects
    // match the current counts.
    ensureStructure();
    return geometry_.rectForSection(section, bounds().width());
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) {
    ensureStructure();
    return geometry_.rectForRow(indexPath, bounds().width());
}

Rect TableView::rectForHeaderInSection(long section) {
    ensureStructure();
    return geometry_.rectForHeader(section, bounds().width());
}

Rect TableView::rectForFooterInSection(long section) {
    ensureStructure();
    return geometry_.rectForFooter(section, bounds().width());
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
    ensureStructure();
    // Only y is used: any x across the table hits the row at that height.
    return geometry_.rowAt(point.y);
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated) {
    ensureStructure();
    if (!geometry_.isValid(indexPath)) {
        fnd::log("TableView: scrollToRowAtIndexPath past the rows (section %@, row %@)", indexPath.section,
                 indexPath.row);
        return;
    }
    Rect row = rectForRowAtIndexPath(indexPath);
    Point offset = contentOffset();
    // The visible span excludes the insets: offset 100, inset top 64 and bottom 0, height 600,
    // gives a span from 164 that is 536 high.
    double visibleTop = offset.y + contentInset().top;
    double visibleHeight = bounds().height() - contentInset().top - contentInset().bottom;
    // None scrolls only when needed: a row above the span goes to the top, one below it to the
    // bottom, one fully inside does not scroll.
    if (position == TableViewScrollPosition::None) {
        if (row.minY() < visibleTop) {
            position = TableViewScrollPosition::Top;
        } else if (row.maxY() > visibleTop + visibleHeight) {
            position = TableViewScrollPosition::Bottom;
        } else {
            return;
        }
    }
    // The inset as the scroll was asked: a delegate that moves the inset as
    // the table scrolls (a header kept in view) must not drag the target on.
    const double insetTop = contentInset().top;
    auto target = [&](const Rect& rect) {
        double y = offset.y;
        switch (position) {
        case TableViewScrollPosition::Top: y = rect.minY() - insetTop; break;
        case TableViewScrollPosition::Middle: y = rect.midY() - insetTop - visibleHeight / 2; break;
        case TableViewScrollPosition::Bottom: y = rect.maxY() - insetTop - visibleHeight; break;
        case TableViewScrollPosition::None: break;
        }
        // Clamped to the scroll range, so rows near either end stop short of the asked position.
        return std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    };
    double y = target(row);
    setContentOffset({offset.x, y}, animated);
    // An animated scroll skips the correction below.
    if (animated) return;
    // The rows that came into view were measured as they were built; where an
    // automatic row's height differed from its estimate the target moved:
    // scroll again while the row moves (a chat's newest row would stay out of view).
    for (int round = 0; round < kMaximumTilingRounds; ++round) {
        const Rect measured = rectForRowAtIndexPath(indexPath);
        // Stops as soon as a round leaves the row's rect unchanged, or after kMaximumTilingRounds
        // rounds.
        if (measured == row) break;
        row = measured;
        setContentOffset({offset.x, target(row)}, false);
    }
}

// --- cells

void TableView::registerClass(CellFactory factory, const std::string& identifier) {
    reusePool_.registerFactory(identifier, std::move(factory));
}

void TableView::registerNib(const std::string& nibName, const std::string& identifier) {
    reusePool_.registerNib(identifier, nibName, "TableView", "table cell");
}

// A registered class or nib first, else a prototype of the table's description.
TableViewCellPtr TableView::makeRegisteredCell(const std::string& identifier) {
    TableViewCellPtr cell;
    if (reusePool_.isRegistered(identifier)) {
        cell = reusePool_.make(identifier);
    } else if (auto templates = CellTemplates::of(*this); templates && templates->hasPrototype(identifier)) {
        cell = std::dynamic_pointer_cast<TableViewCell>(templates->makeCell(identifier));
    }
    // A cell without its own identifier takes the one it was made for, so recycling files it under
    // that identifier.
    if (cell && cell->reuseIdentifier().empty()) cell->setReuseIdentifier(identifier);
    return cell;
}

TableViewCellPtr TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    // A pooled cell is reused before a new one is made.
    if (auto cell = reusePool_.takePooled(identifier)) return cell;
    return makeRegisteredCell(identifier);
}

TableViewCellPtr TableView::dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                              const IndexPath& indexPath) {
    if (auto cell = dequeueReusableCellWithIdentifier(identifier)) {
        cell->captureDesignedHeight();
        cell->setFrame(rectForRowAtIndexPath(indexPath));
        return cell;
    }
    // An unknown identifier is logged and still yields a default cell, so this overload never
    // returns null.
    fnd::log("TableView: no cell registered for the identifier \"%@\"", identifier);
    return std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
}

void TableView::enqueueCell(const IndexPath& indexPath, const TableViewCellPtr& cell) {
    // The swipe forgets the row without telling the delegate, since its cell is leaving view.
    swipe_->forget(indexPath);
    reusePool_.recycle(cell->reuseIdentifier(), cell);
    if (auto d = tableDelegate()) d->tableView_didEndDisplayingCell_forRowAtIndexPath(selfTable(), cell, indexPath);
}

void TableView::enqueueAllCells() {
    // visible_ is emptied before any cell is enqueued, so delegate callbacks during enqueueCell
    // see no stale cells.
    auto cells = std::move(visible_);
    visible_.clear();
    for (auto& [path, cell] : cells) enqueueCell(path, cell);
}

TableViewCellPtr TableView::cellForRowAtIndexPath(const IndexPath& indexPath) {
    // Lays out first so a row just scrolled to or updated has its cell; a row out of view gives
    // null.
    layoutIfNeeded();
    auto it = visible_.find(indexPath);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<TableViewCellPtr> TableView::visibleCells() {
    layoutIfNeeded();
    std::vector<TableViewCellPtr> cells;
    for (auto& [path, cell] : visible_) cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    layoutIfNeeded();
    std::vector<IndexPath> paths;
    for (auto& [path, cell] : visible_) paths.push_back(path);
    return paths;
}

// Searches only the cells already built, without laying out.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCellPtr& cell) const {
    for (auto& [path, shown] : visible_) {
        if (shown == cell) return path;
    }
    return std::nullopt;
}

// Does not lay out first, so it sees only cells already built and can be used during a reload or
// update.
TableViewCellPtr TableView::builtCell(fnd::Badge<TableSwipeToDelete>, const IndexPath& indexPath) const {
    auto it = visible_.find(indexPath);
    return it == visible_.end() ? nullptr : it->second;
}

ViewPtr TableView::headerViewForSection(long section) const {
    auto it = headers_.find(section);
    return it == headers_.end() ? nullptr : it->second;
}

// --- layout

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // The first layout with a data source loads it; without one, tile finds no sections.
    if (!loaded_ && dataSource()) {
        reloadData();
    }
    tile();
}

void TableView::contentOffsetDidChange() {
    // Before the first load there is nothing to tile, so scrolling builds no cells.
    if (loaded_) tile();
}

void TableView::boundsSizeDidChange(Size oldSize) {
    ScrollView::boundsSizeDidChange(oldSize);
    // Only a width change invalidates: measured heights depend on the width, while a height change
    // only brings more or fewer rows into view.
    if (oldSize.width != bounds().width()) {
        measured_.clear();
        heightCache_->invalidate();
        structureValid_ = false;
    }
}

void TableView::tile() {
    // Guards against tile being entered again while it sets frames and calls the delegate.
    if (layingOut_) return;
    layingOut_ = true;
    ensureStructure();
    // Each round builds the rows in view; when an automatic row measures differently, the tops are
    // recomputed and the rows tiled again.
    for (int round = 0; round < kMaximumTilingRounds; ++round) {
        if (!tileRows()) break;
        computeTops();
    }
    tileHeaders();
    placeTableHeaderAndFooter();
    layingOut_ = false;
}

double TableView::measure(const TableViewCellPtr& cell) {
    return TemplateCellHeightCache::fittingHeight(cell, bounds().width());
}

TableViewCellPtr TableView::buildCell(const IndexPath& indexPath) {
    auto source = dataSource();
    TableViewCellPtr cell = source ? source->tableView_cellForRowAtIndexPath(selfTable(), indexPath) : nullptr;
    if (!cell) {
        fnd::log("TableView: the data source gave no cell for section %@, row %@", indexPath.section, indexPath.row);
        // A missing cell is logged and replaced by an empty default cell, so the row still has a
        // view.
        cell = std::make_shared<TableViewCell>();
    }
    return cell;
}

// Builds the cells of the rows in view and lets the others go. True when an
// automatic row measured differently from its estimate (the rows below move).
bool TableView::tileRows() {
    // The bounds origin is the scroll offset, so the bounds are the part of the content in view.
    Rect visible = bounds();
    double low = visible.minY();
    double high = visible.maxY();
    // A row is in view when it overlaps the bounds: with low 100, a row at top 60 and height 40
    // ends exactly at 100 and is out.
    auto inView = [&](double top, double height) { return top < high && top + height > low; };
    // Cells whose rows are gone or out of view go back to the pool first, so the loop below can
    // reuse them.
    for (auto it = visible_.begin(); it != visible_.end();) {
        const IndexPath path = it->first;
        bool keep = geometry_.isValid(path) && inView(geometry_.rowTop(path), geometry_.rowHeight(path));
        if (keep) {
            ++it;
            continue;
        }
        auto cell = it->second;
        it = visible_.erase(it);
        enqueueCell(path, cell);
    }
    bool moved = false;
    auto self = selfTable();
    for (long s = 0; s < geometry_.numberOfSections(); ++s) {
        const TableRowGeometry::Section& section = geometry_.section(s);
        // Sections wholly out of view are skipped without visiting their rows.
        if (!inView(section.top, section.bottom() - section.top)) continue;
        for (long r = 0; r < geometry_.numberOfRowsInSection(s); ++r) {
            IndexPath path(r, s);
            double top = geometry_.rowTop(path);
            if (!inView(top, geometry_.rowHeight(path))) continue;
            auto found = visible_.find(path);
            TableViewCellPtr cell = found == visible_.end() ? nullptr : found->second;
            bool fresh = !cell;
            if (fresh) cell = buildCell(path);
            cell->captureDesignedHeight();
            cell->setFrame({0, top, visible.width(), geometry_.rowHeight(path)});
            // An automatic row is measured once per path until measured_ is cleared; later tiles
            // reuse the stored height.
            if (geometry_.isAutomatic(path) && !measured_.count(path)) {
                double height = measure(cell);
                measured_[path] = height;
                // A height equal to the estimate changes nothing; a different one moves every row
                // below.
                if (height != geometry_.rowHeight(path)) {
                    geometry_.setRowHeight(path, height);
                    cell->setFrame({0, top, visible.width(), height});
                    moved = true;
                }
            }
            // A cell already in view was only reframed; the steps below run once, for a fresh
            // cell.
            if (!fresh) continue;
            visible_[path] = cell;
            // A fresh cell's selected look comes from selection_, since a pooled cell may still
            // show another row's state.
            cell->setSelected(selection_.contains(path), false);
            // Index 0 puts cells behind headers, footers and the table's other subviews.
            if (cell->superview().get() != this) insertSubviewAtIndex(cell, 0);
            if (auto d = tableDelegate()) d->tableView_willDisplayCell_forRowAtIndexPath(self, cell, path);
            // After a height change, building stops at once: the rows below have stale tops until
            // computeTops runs for the next round.
            if (moved) return true;
        }
    }
    return moved;
}

void TableView::tileHeaders() {
    Rect visible = bounds();
    auto d = tableDelegate();
    auto source = dataSource();
    auto self = selfTable();
    // The top edge of the area below the inset, where plain-style headers pin.
    double pinTop = visible.minY() + contentInset().top;
    // An empty title gives no view; otherwise a label filling a holder, bold 14 for grouped and 17
    // for plain, with a light background only in plain style.
    auto makeTitled = [this](const std::string& title) -> ViewPtr {
        if (title.empty()) return nullptr;
        auto label = std::make_shared<Label>();
        label->setText(title);
        label->setFont(Font::boldSystemFontOfSize(style_ == TableViewStyle::Grouped ? 14 : 17));
        auto holder = std::make_shared<View>();
        holder->setBackgroundColor(style_ == TableViewStyle::Plain ? std::optional<Color>(Color::white(0.97))
                                                                   : std::nullopt);
        holder->addSubview(label);
        label->autoresizingMask = Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight;
        return holder;
    };
    auto place = [&](std::map<long, ViewPtr>& views, long s, double height, double top, bool header) {
        const TableRowGeometry::Section& section = geometry_.section(s);
        // Shown only with a height above zero and a section overlapping the bounds; otherwise any
        // view for it is removed from the map and the table.
        bool shown = height > 0 && section.top < visible.maxY() && section.bottom() > visible.minY();
        auto it = views.find(s);
        if (!shown) {
            if (it != views.end()) {
                it->second->removeFromSuperview();
                views.erase(it);
            }
            return;
        }
        ViewPtr view = it == views.end() ? nullptr : it->second;
        // A view is asked for only once while it stays shown: the delegate's view first, else a
        // titled view, else nothing for this section.
        if (!view) {
            view = header ? (d ? d->tableView_viewForHeaderInSection(self, s) : nullptr)
                          : (d ? d->tableView_viewForFooterInSection(self, s) : nullptr);
            if (!view && source) {
                view = makeTitled(header ? source->tableView_titleForHeaderInSection(self, s)
                                         : source->tableView_titleForFooterInSection(self, s));
            }
            if (!view) return;
            views[s] = view;
        }
        view->setFrame({0, top, visible.width(), height});
        if (view->superview().get() != this) addSubview(view);
    };
    for (long s = 0; s < geometry_.numberOfSections(); ++s) {
        const TableRowGeometry::Section& section = geometry_.section(s);
        double headerTop = section.top;
        if (style_ == TableViewStyle::Plain) {
            // A plain header sticks at pinTop while its section scrolls under it, never above the
            // section's top nor over its footer: top 100, footerTop 400, header 22 gives 250 at
            // pinTop 250, and 378 at pinTop 450.
            headerTop = std::max(section.top, std::min(pinTop, section.footerTop() - section.header));
        }
        place(headers_, s, section.header, headerTop, true);
        place(footers_, s, section.footer, section.footerTop(), false);
    }
}

void TableView::placeTableHeaderAndFooter() {
    double width = bounds().width();
    if (tableHeaderView_) {
        tableHeaderView_->setFrame({0, 0, width, tableHeaderView_->frame().height()});
    }
    if (tableFooterView_) {
        // The footer view sits below the last section, or right below the header view when there
        // are no sections.
        double bottom = geometry_.sections().empty() ? (tableHeaderView_ ? tableHeaderView_->frame().height() : 0)
                                                     : geometry_.sections().back().bottom();
        tableFooterView_->setFrame({0, bottom, width, tableFooterView_->frame().height()});
    }
}

// --- updates

void TableView::beginUpdates() { ++updateDepth_; }

void TableView::endUpdates() {
    // An unmatched endUpdates is ignored; only the outermost one applies the batch.
    if (updateDepth_ == 0) return;
    if (--updateDepth_ > 0) return;
    // pending_ is moved out and reset before applying, so changes made from callbacks during the
    // apply collect in a fresh batch.
    TableUpdateBatch batch = std::move(pending_);
    pending_ = {};
    applyUpdates(batch);
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation) {
    (void)animation;
    // Each change is its own begin and end pair: alone it applies at once, inside an outer
    // beginUpdates it joins the pending batch.
    beginUpdates();
    pending_.insertRows(indexPaths);
    endUpdates();
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation) {
    (void)animation;
    beginUpdates();
    pending_.deleteRows(indexPaths);
    endUpdates();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation) {
    (void)animation;
    beginUpdates();
    pending_.reloadRows(indexPaths);
    endUpdates();
}

void TableView::insertSections(const std::set<long>& sections, TableViewRowAnimation animation) {
    (void)animation;
    beginUpdates();
    pending_.insertSections(sections);
    endUpdates();
}

void TableView::deleteSections(const std::set<long>& sections, TableViewRowAnimation animation) {
    (void)animation;
    beginUpdates();
    pending_.deleteSections(sections);
    endUpdates();
}

void TableView::reloadSections(const std::set<long>& sections, TableViewRowAnimation animation) {
    (void)animation;
    beginUpdates();
    pending_.reloadSections(sections);
    endUpdates();
}

// Whether the data source's counts are those the batch leads to (row counts
// are checked only when no section changes).
bool TableView::countsAddUp(const TableUpdateBatch& batch) {
    auto source = dataSource();
    auto self = selfTable();
    long newSections = source ? source->numberOfSectionsInTableView(self) : 0;
    // 3 sections before with {2} deleted and none inserted means the data source must now report
    // 2.
    if (newSections != batch.sectionCountAfter(geometry_.numberOfSections())) return false;
    // Row counts are not checked when sections change, since rowCountAfter takes section indexes
    // as unchanged.
    if (batch.changesSections()) return true;
    for (long s = 0; s < newSections; ++s) {
        // 5 rows before, one deleted and two inserted in the section, means the data source must
        // report 6.
        long expected = batch.rowCountAfter(s, geometry_.numberOfRowsInSection(s));
        // The loop runs only when the data source reported sections, so source is present here.
        if (source->tableView_numberOfRowsInSection(self, s) != expected) return false;
    }
    return true;
}

void TableView::applyUpdates(const TableUpdateBatch& batch) {
    if (batch.empty()) return;
    // Before the first load there are no old counts to check against, so a full reload replaces
    // the batch.
    if (!loaded_) {
        reloadData();
        return;
    }
    // Hidden while the swiped row's cell is still in visible_, before any cell is enqueued or
    // moved.
    hideDeleteConfirmation();
    // Counts that do not add up fall back to a full reload rather than a guess at where rows went.
    if (!countsAddUp(batch)) {
        fnd::log("TableView: the rows after the update do not match the rows inserted and deleted; reloading");
        reloadData();
        return;
    }
    // Every height is measured again, since other rows may now stand at the same paths.
    measured_.clear();
    heightCache_->invalidate();
    if (batch.changesSections()) {
        // Sections moved: every row is asked for again.
        enqueueAllCells();
        removeSupplementaryViews();
        selection_.clear();
    } else {
        // Cells move before the structure is reread, so the tile after it finds them at their new
        // paths and keeps them.
        moveCells(batch);
        selection_.remap(batch);
    }
    queryStructure();
    tile();
}

// The cells of deleted and reloaded rows go back to the pool; the others follow their rows.
void TableView::moveCells(const TableUpdateBatch& batch) {
    std::map<IndexPath, TableViewCellPtr> moved;
    auto cells = std::move(visible_);
    visible_.clear();
    for (auto& [path, cell] : cells) {
        // A reloaded row gives up its cell too, so tile asks the data source for a fresh one.
        if (batch.deletesOrReloads(path)) {
            enqueueCell(path, cell);
            continue;
        }
        // A surviving cell is keyed by its new path: row 5 after deleting row 2 becomes row 4.
        moved[batch.destination(path)] = cell;
    }
    visible_ = std::move(moved);
}

// --- selection

std::optional<IndexPath> TableView::indexPathForSelectedRow() const { return selection_.first(); }

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const { return selection_.rows(); }

void TableView::setCellSelected(const IndexPath& indexPath, bool selected, bool animated) {
    if (selected) {
        selection_.add(indexPath);
    } else {
        selection_.remove(indexPath);
    }
    // Only a cell in view changes look; a row out of view takes its state from selection_ when
    // tile builds it.
    if (auto it = visible_.find(indexPath); it != visible_.end()) it->second->setSelected(selected, animated);
}

void TableView::selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position) {
    ensureStructure();
    // A row outside the structure, or a table that does not allow selection, selects nothing.
    if (!geometry_.isValid(indexPath) || !allowsSelection) return;
    if (!allowsMultipleSelection) {
        // rows() returns a copy, so deselecting while walking it is allowed.
        for (const auto& path : selection_.rows()) {
            if (!(path == indexPath)) setCellSelected(path, false, animated);
        }
    }
    setCellSelected(indexPath, true, animated);
    // Unlike a touch, this tells the delegate nothing.
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
    setCellSelected(indexPath, false, animated);
}

void TableView::selectFromTouch(const IndexPath& indexPath) {
    auto d = tableDelegate();
    auto self = selfTable();
    // The delegate may redirect the selection to another row or cancel it with nullopt.
    std::optional<IndexPath> target = d ? d->tableView_willSelectRowAtIndexPath(self, indexPath) : indexPath;
    if (!target || !geometry_.isValid(*target)) return;
    if (!allowsMultipleSelection) {
        for (const auto& path : selection_.rows()) {
            if (path == *target) continue;
            // Each other row is deselected only if the delegate agrees, and the delegate may name
            // a different row to deselect.
            std::optional<IndexPath> leaving = d ? d->tableView_willDeselectRowAtIndexPath(self, path) : path;
            if (!leaving) continue;
            setCellSelected(*leaving, false, false);
            if (d) d->tableView_didDeselectRowAtIndexPath(self, *leaving);
        }
    } else if (selection_.contains(*target)) {
        // A second tap on a row of a multiple selection deselects it.
        std::optional<IndexPath> leaving = d ? d->tableView_willDeselectRowAtIndexPath(self, *target) : target;
        if (!leaving) return;
        setCellSelected(*leaving, false, false);
        if (d) d->tableView_didDeselectRowAtIndexPath(self, *leaving);
        return;
    }
    // In multiple selection a tap on an unselected row adds it; in single selection this runs
    // after the others are gone.
    setCellSelected(*target, true, false);
    if (d) d->tableView_didSelectRowAtIndexPath(self, *target);
}

void TableView::touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)event;
    pressedRow_.reset();
    touchSwallowed_ = false;
    // A touch while a delete button shows only hides it; touchSwallowed_ makes the lift select
    // nothing.
    if (swipe_->row()) {
        hideDeleteConfirmation();
        touchSwallowed_ = true;
        return;
    }
    // A touch that stops a decelerating scroll highlights no row.
    if (touches.empty() || !allowsSelection || isDecelerating()) return;
    auto path = indexPathForRowAtPoint(touches.front()->locationInView(selfPtr()));
    if (!path) return;
    auto d = tableDelegate();
    if (d && !d->tableView_shouldHighlightRowAtIndexPath(selfTable(), *path)) return;
    pressedRow_ = path;
    if (auto it = visible_.find(*path); it != visible_.end()) it->second->setHighlighted(true, false);
}

void TableView::touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    // A finger that slides off the row it pressed is no longer choosing it:
    // lifting elsewhere (a swipe over a list that does not scroll) selects nothing.
    if (pressedRow_ && !touches.empty() &&
        indexPathForRowAtPoint(touches.front()->locationInView(selfPtr())) != pressedRow_) {
        if (auto it = visible_.find(*pressedRow_); it != visible_.end()) it->second->setHighlighted(false, false);
        pressedRow_.reset();
    }
    ScrollView::touchesMoved(touches, event);
}

void TableView::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)touches;
    (void)event;
    // Selection happens on lift, and only for the row still pressed.
    if (touchSwallowed_ || !pressedRow_) return;
    IndexPath path = *pressedRow_;
    pressedRow_.reset();
    if (auto it = visible_.find(path); it != visible_.end()) it->second->setHighlighted(false, false);
    selectFromTouch(path);
}

void TableView::touchesCancelled(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)touches;
    (void)event;
    if (pressedRow_) {
        if (auto it = visible_.find(*pressedRow_); it != visible_.end()) it->second->setHighlighted(false, false);
    }
    pressedRow_.reset();
}

// --- editing and swipe-to-delete

void TableView::setEditing(bool editing, bool animated) {
    (void)animated;
    // Only leaving editing hides the button; while editing, the swipe opens none.
    if (!editing) hideDeleteConfirmation();
    editing_ = editing;
}

void TableView::installGestureRecognizers() {
    // The swipe sees each move before the drag.
    swipe_->install(selfTable());
    ScrollView::installGestureRecognizers();
}

std::optional<IndexPath> TableView::rowShowingDeleteConfirmation() const { return swipe_->row(); }

void TableView::hideDeleteConfirmation() { swipe_->hide(); }

bool TableView::endPress(fnd::Badge<TableSwipeToDelete>) {
    // Reports whether a row was pressed and clears it, so the swipe can unhighlight that row and
    // the lift selects nothing.
    bool pressed = pressedRow_.has_value();
    pressedRow_.reset();
    return pressed;
}

bool TableView::shouldBeginDragging() {
    // Any drag hides the button and is always allowed to start.
    hideDeleteConfirmation();
    return true;
}

// --- height cache

TemplateCellHeightCache& TableView::templateCellHeightCache() { return *heightCache_; }

double TableView::heightForCellWithIdentifier(const std::string& identifier, const IndexPath& indexPath,
                                              const Configuration& configuration) {
    return heightCache_->heightForCellWithIdentifier(identifier, indexPath, configuration);
}

}  // namespace ui
