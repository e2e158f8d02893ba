#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Log.h"
#include "platform/ui/CellTemplates.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TemplateCellHeightCache.h"

QD_REGISTER_CLASS_AS(ui::TableView, "TableView");

namespace ui {

namespace {

constexpr double kPlainTitleHeaderHeight = 22;
constexpr double kGroupedTitleHeaderHeight = 38;
constexpr double kGroupedSpacing = 18;
// Rounds of measuring automatic rows in one layout (each may move the rows below).
constexpr int kMaximumTilingRounds = 4;

}  // namespace

// The swipe recognizer's delegate: lets it begin only for a sideways swipe
// on a row that can be deleted (or to close an open delete button).
class TableSwipeDelegate : public GestureRecognizerDelegate {
public:
    explicit TableSwipeDelegate(std::weak_ptr<TableView> table) : table_(std::move(table)) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override {
        auto table = table_.lock();
        auto* swipe = dynamic_cast<PanGestureRecognizer*>(&recognizer);
        return table && swipe && table->swipeMayBegin(*swipe);
    }

private:
    std::weak_ptr<TableView> table_;
};

// --- delegate defaults that read the table

double TableViewDelegate::tableView_heightForRowAtIndexPath(const Table& tableView, const IndexPath& indexPath) {
    (void)indexPath;
    return tableView->rowHeight;
}

double TableViewDelegate::tableView_estimatedHeightForRowAtIndexPath(const Table& tableView,
                                                                     const IndexPath& indexPath) {
    (void)indexPath;
    return tableView->estimatedRowHeight;
}

double TableViewDelegate::tableView_heightForHeaderInSection(const Table& tableView, long section) {
    (void)section;
    return tableView->sectionHeaderHeight;
}

double TableViewDelegate::tableView_heightForFooterInSection(const Table& tableView, long section) {
    (void)section;
    return tableView->sectionFooterHeight;
}

double TableView::Section::bottom() const {
    double rows = tops.empty() ? top + header : tops.back() + heights.back();
    return rows + footer;
}

bool TableView::UpdateBatch::empty() const {
    return inserted.empty() && deleted.empty() && reloaded.empty() && insertedSections.empty() &&
           deletedSections.empty() && reloadedSections.empty();
}

TableView::TableView() : TableView(Rect{}) {}

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame), style_(style), heightCache_(std::make_unique<TemplateCellHeightCache>(*this)) {
    alwaysBounceVertical = true;
    if (style == TableViewStyle::Grouped) setBackgroundColor(Color::groupTableViewBackgroundColor());
}

TableView::~TableView() = default;

std::shared_ptr<TableView> TableView::selfTable() const { return std::static_pointer_cast<TableView>(selfPtr()); }

void TableView::setDelegate(const std::shared_ptr<TableViewDelegate>& delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setTableHeaderView(const ViewPtr& view) {
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = view;
    if (view) addSubview(view);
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
    hideDeleteConfirmation();
    enqueueAllCells();
    for (auto& [section, view] : headers_) view->removeFromSuperview();
    for (auto& [section, view] : footers_) view->removeFromSuperview();
    headers_.clear();
    footers_.clear();
    selected_.clear();
    measured_.clear();
    heightCache_->invalidate();
    loaded_ = true;
    queryStructure();
    setNeedsLayout();
}

void TableView::ensureStructure() {
    if (!structureValid_) queryStructure();
}

void TableView::queryStructure() {
    structureValid_ = true;
    sections_.clear();
    auto source = dataSource();
    if (!source) {
        computeTops();
        return;
    }
    auto self = selfTable();
    long count = std::max(0L, source->numberOfSectionsInTableView(self));
    sections_.resize(static_cast<std::size_t>(count));
    for (long s = 0; s < count; ++s) {
        Section& section = sections_[static_cast<std::size_t>(s)];
        long rows = std::max(0L, source->tableView_numberOfRowsInSection(self, s));
        section.header = headerHeightFor(s);
        section.footer = footerHeightFor(s);
        for (long r = 0; r < rows; ++r) {
            bool automatic = false;
            section.heights.push_back(rowHeightFor(IndexPath(r, s), automatic));
            section.automatic.push_back(automatic);
        }
    }
    computeTops();
}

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

double TableView::headerHeightFor(long section) { return supplementaryHeight(section, true); }

double TableView::footerHeightFor(long section) { return supplementaryHeight(section, false); }

// A header's or footer's height: the delegate's (else the table's), or, when
// automatic, its view's height or the standard height for a title.
double TableView::supplementaryHeight(long section, bool header) {
    auto d = tableDelegate();
    auto self = selfTable();
    double fixed = header ? sectionHeaderHeight : sectionFooterHeight;
    double height = !d       ? fixed
                    : header ? d->tableView_heightForHeaderInSection(self, section)
                             : d->tableView_heightForFooterInSection(self, section);
    if (height >= 0) return height;
    ViewPtr view = !d       ? nullptr
                   : header ? d->tableView_viewForHeaderInSection(self, section)
                            : d->tableView_viewForFooterInSection(self, section);
    if (view && view->frame().height() > 0) return view->frame().height();
    auto source = dataSource();
    std::string title = !source ? std::string{}
                        : header ? source->tableView_titleForHeaderInSection(self, section)
                                 : source->tableView_titleForFooterInSection(self, section);
    if (style_ == TableViewStyle::Grouped) return title.empty() ? kGroupedSpacing : kGroupedTitleHeaderHeight;
    return title.empty() ? 0 : kPlainTitleHeaderHeight;
}

void TableView::computeTops() {
    double y = tableHeaderView_ ? tableHeaderView_->frame().height() : 0;
    for (auto& section : sections_) {
        section.top = y;
        y += section.header;
        section.tops.resize(section.heights.size());
        for (std::size_t r = 0; r < section.heights.size(); ++r) {
            section.tops[r] = y;
            y += section.heights[r];
        }
        y += section.footer;
    }
    if (tableFooterView_) y += tableFooterView_->frame().height();
    setContentSize({bounds().width(), y});
}

long TableView::numberOfSections() {
    ensureStructure();
    return static_cast<long>(sections_.size());
}

long TableView::numberOfRowsInSection(long section) {
    ensureStructure();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return 0;
    return static_cast<long>(sections_[static_cast<std::size_t>(section)].heights.size());
}

bool TableView::isValid(const IndexPath& indexPath) const {
    if (indexPath.section < 0 || indexPath.section >= static_cast<long>(sections_.size())) return false;
    return indexPath.row >= 0 &&
           indexPath.row < static_cast<long>(sections_[static_cast<std::size_t>(indexPath.section)].heights.size());
}

// --- geometry

Rect TableView::rectForSection(long section) {
    ensureStructure();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return {};
    const Section& s = sections_[static_cast<std::size_t>(section)];
    return {0, s.top, bounds().width(), s.bottom() - s.top};
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) {
    ensureStructure();
    if (!isValid(indexPath)) return {};
    const Section& s = sections_[static_cast<std::size_t>(indexPath.section)];
    auto r = static_cast<std::size_t>(indexPath.row);
    return {0, s.tops[r], bounds().width(), s.heights[r]};
}

Rect TableView::rectForHeaderInSection(long section) {
    ensureStructure();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return {};
    const Section& s = sections_[static_cast<std::size_t>(section)];
    return {0, s.top, bounds().width(), s.header};
}

Rect TableView::rectForFooterInSection(long section) {
    ensureStructure();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return {};
    const Section& s = sections_[static_cast<std::size_t>(section)];
    return {0, s.bottom() - s.footer, bounds().width(), s.footer};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
    ensureStructure();
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const Section& section = sections_[s];
        if (point.y < section.top || point.y >= section.bottom()) continue;
        for (std::size_t r = 0; r < section.tops.size(); ++r) {
            if (point.y >= section.tops[r] && point.y < section.tops[r] + section.heights[r]) {
                return IndexPath(static_cast<long>(r), static_cast<long>(s));
            }
        }
    }
    return std::nullopt;
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated) {
    ensureStructure();
    if (!isValid(indexPath)) {
        fnd::log("TableView: scrollToRowAtIndexPath past the rows (section %@, row %@)", indexPath.section,
                 indexPath.row);
        return;
    }
    Rect row = rectForRowAtIndexPath(indexPath);
    Point offset = contentOffset();
    double visibleTop = offset.y + contentInset().top;
    double visibleHeight = bounds().height() - contentInset().top - contentInset().bottom;
    if (position == TableViewScrollPosition::None) {
        if (row.minY() < visibleTop) {
            position = TableViewScrollPosition::Top;
        } else if (row.maxY() > visibleTop + visibleHeight) {
            position = TableViewScrollPosition::Bottom;
        } else {
            return;
        }
    }
    double y = offset.y;
    switch (position) {
        case TableViewScrollPosition::Top: y = row.minY() - contentInset().top; break;
        case TableViewScrollPosition::Middle: y = row.midY() - contentInset().top - visibleHeight / 2; break;
        case TableViewScrollPosition::Bottom: y = row.maxY() - contentInset().top - visibleHeight; break;
        case TableViewScrollPosition::None: break;
    }
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({offset.x, y}, animated);
}

// --- cells

void TableView::registerClass(CellFactory factory, const std::string& identifier) {
    factories_[identifier] = std::move(factory);
}

void TableView::registerNib(const std::string& nibName, const std::string& identifier) {
    factories_[identifier] = [nibName]() -> TableViewCellPtr {
        auto objects = Nib::loadNibNamed(nibName, nullptr);
        for (const auto& object : objects) {
            if (auto cell = std::dynamic_pointer_cast<TableViewCell>(object)) return cell;
        }
        fnd::log("TableView: nib \"%@\" holds no table cell", nibName);
        return nullptr;
    };
}

TableViewCellPtr TableView::makeRegisteredCell(const std::string& identifier) {
    TableViewCellPtr cell;
    if (auto it = factories_.find(identifier); it != factories_.end()) {
        cell = it->second();
    } else if (auto templates = CellTemplates::of(*this); templates && templates->hasPrototype(identifier)) {
        cell = std::dynamic_pointer_cast<TableViewCell>(templates->makeCell(identifier));
    }
    if (cell && cell->reuseIdentifier().empty()) cell->setReuseIdentifier(identifier);
    return cell;
}

TableViewCellPtr TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    auto& pool = pool_[identifier];
    if (!pool.empty()) {
        auto cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    return makeRegisteredCell(identifier);
}

TableViewCellPtr TableView::dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                              const IndexPath& indexPath) {
    if (auto cell = dequeueReusableCellWithIdentifier(identifier)) {
        cell->captureDesignedHeight();
        cell->setFrame(rectForRowAtIndexPath(indexPath));
        return cell;
    }
    fnd::log("TableView: no cell registered for the identifier \"%@\"", identifier);
    return std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
}

void TableView::enqueueCell(const IndexPath& indexPath, const TableViewCellPtr& cell) {
    if (swipedRow_ && *swipedRow_ == indexPath) swipedRow_.reset();
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().empty()) pool_[cell->reuseIdentifier()].push_back(cell);
    if (auto d = tableDelegate()) d->tableView_didEndDisplayingCell_forRowAtIndexPath(selfTable(), cell, indexPath);
}

void TableView::enqueueAllCells() {
    auto cells = std::move(visible_);
    visible_.clear();
    for (auto& [path, cell] : cells) enqueueCell(path, cell);
}

TableViewCellPtr TableView::cellForRowAtIndexPath(const IndexPath& indexPath) {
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

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCellPtr& cell) const {
    for (auto& [path, shown] : visible_) {
        if (shown == cell) return path;
    }
    return std::nullopt;
}

ViewPtr TableView::headerViewForSection(long section) const {
    auto it = headers_.find(section);
    return it == headers_.end() ? nullptr : it->second;
}

// --- layout

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    if (!loaded_ && dataSource()) {
        reloadData();
    }
    tile();
}

void TableView::contentOffsetDidChange() {
    if (loaded_) tile();
}

void TableView::boundsSizeDidChange(Size oldSize) {
    ScrollView::boundsSizeDidChange(oldSize);
    if (oldSize.width != bounds().width()) {
        measured_.clear();
        heightCache_->invalidate();
        structureValid_ = false;
    }
}

void TableView::tile() {
    if (layingOut_) return;
    layingOut_ = true;
    ensureStructure();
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
        cell = std::make_shared<TableViewCell>();
    }
    return cell;
}

// Builds the cells of the rows in view and lets the others go. True when an
// automatic row measured differently from its estimate (the rows below move).
bool TableView::tileRows() {
    Rect visible = bounds();
    double low = visible.minY();
    double high = visible.maxY();
    auto inView = [&](double top, double height) { return top < high && top + height > low; };
    for (auto it = visible_.begin(); it != visible_.end();) {
        const IndexPath path = it->first;
        bool keep = isValid(path) && inView(sections_[static_cast<std::size_t>(path.section)]
                                                .tops[static_cast<std::size_t>(path.row)],
                                            sections_[static_cast<std::size_t>(path.section)]
                                                .heights[static_cast<std::size_t>(path.row)]);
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
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        Section& section = sections_[s];
        if (!inView(section.top, section.bottom() - section.top)) continue;
        for (std::size_t r = 0; r < section.tops.size(); ++r) {
            if (!inView(section.tops[r], section.heights[r])) continue;
            IndexPath path(static_cast<long>(r), static_cast<long>(s));
            auto found = visible_.find(path);
            TableViewCellPtr cell = found == visible_.end() ? nullptr : found->second;
            bool fresh = !cell;
            if (fresh) cell = buildCell(path);
            cell->captureDesignedHeight();
            cell->setFrame({0, section.tops[r], visible.width(), section.heights[r]});
            if (section.automatic[r] && !measured_.count(path)) {
                double height = measure(cell);
                measured_[path] = height;
                if (height != section.heights[r]) {
                    section.heights[r] = height;
                    cell->setFrame({0, section.tops[r], visible.width(), height});
                    moved = true;
                }
            }
            if (!fresh) continue;
            visible_[path] = cell;
            cell->setSelected(selected_.count(path) != 0, false);
            if (cell->superview().get() != this) insertSubviewAtIndex(cell, 0);
            if (auto d = tableDelegate()) d->tableView_willDisplayCell_forRowAtIndexPath(self, cell, path);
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
    double pinTop = visible.minY() + contentInset().top;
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
        const Section& section = sections_[static_cast<std::size_t>(s)];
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
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const Section& section = sections_[i];
        auto s = static_cast<long>(i);
        double headerTop = section.top;
        if (style_ == TableViewStyle::Plain) {
            headerTop = std::max(section.top, std::min(pinTop, section.bottom() - section.footer - section.header));
        }
        place(headers_, s, section.header, headerTop, true);
        place(footers_, s, section.footer, section.bottom() - section.footer, false);
    }
}

void TableView::placeTableHeaderAndFooter() {
    double width = bounds().width();
    if (tableHeaderView_) {
        tableHeaderView_->setFrame({0, 0, width, tableHeaderView_->frame().height()});
    }
    if (tableFooterView_) {
        double bottom = sections_.empty() ? (tableHeaderView_ ? tableHeaderView_->frame().height() : 0)
                                          : sections_.back().bottom();
        tableFooterView_->setFrame({0, bottom, width, tableFooterView_->frame().height()});
    }
}

// --- updates

void TableView::beginUpdates() { ++updateDepth_; }

void TableView::endUpdates() {
    if (updateDepth_ == 0) return;
    if (--updateDepth_ > 0) return;
    UpdateBatch batch = std::move(pending_);
    pending_ = {};
    applyUpdates(std::move(batch));
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation) {
    (void)animation;
    beginUpdates();
    pending_.inserted.insert(pending_.inserted.end(), indexPaths.begin(), indexPaths.end());
    endUpdates();
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation) {
    (void)animation;
    beginUpdates();
    pending_.deleted.insert(pending_.deleted.end(), indexPaths.begin(), indexPaths.end());
    endUpdates();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation) {
    (void)animation;
    beginUpdates();
    pending_.reloaded.insert(pending_.reloaded.end(), indexPaths.begin(), indexPaths.end());
    endUpdates();
}

void TableView::insertSections(const std::set<long>& sections, TableViewRowAnimation animation) {
    (void)animation;
    beginUpdates();
    pending_.insertedSections.insert(sections.begin(), sections.end());
    endUpdates();
}

void TableView::deleteSections(const std::set<long>& sections, TableViewRowAnimation animation) {
    (void)animation;
    beginUpdates();
    pending_.deletedSections.insert(sections.begin(), sections.end());
    endUpdates();
}

void TableView::reloadSections(const std::set<long>& sections, TableViewRowAnimation animation) {
    (void)animation;
    beginUpdates();
    pending_.reloadedSections.insert(sections.begin(), sections.end());
    endUpdates();
}

namespace {

// Where a row that survives an update ends up: deletions count in the old
// numbering, insertions in the new one.
long movedRow(long row, long section, const std::vector<IndexPath>& deleted, const std::vector<IndexPath>& inserted) {
    long r = row;
    for (const auto& d : deleted) {
        if (d.section == section && d.row < row) --r;
    }
    std::vector<long> ins;
    for (const auto& i : inserted) {
        if (i.section == section) ins.push_back(i.row);
    }
    std::sort(ins.begin(), ins.end());
    for (long i : ins) {
        if (i <= r) ++r;
    }
    return r;
}

}  // namespace

void TableView::applyUpdates(UpdateBatch batch) {
    if (batch.empty()) return;
    if (!loaded_) {
        reloadData();
        return;
    }
    hideDeleteConfirmation();
    std::vector<long> oldRows;
    for (const auto& section : sections_) oldRows.push_back(static_cast<long>(section.heights.size()));
    auto source = dataSource();
    auto self = selfTable();
    long newSections = source ? source->numberOfSectionsInTableView(self) : 0;
    bool sectionsChange = !batch.insertedSections.empty() || !batch.deletedSections.empty() ||
                          !batch.reloadedSections.empty();
    bool consistent = newSections == static_cast<long>(oldRows.size()) -
                                         static_cast<long>(batch.deletedSections.size()) +
                                         static_cast<long>(batch.insertedSections.size());
    if (consistent && !sectionsChange) {
        for (long s = 0; s < newSections; ++s) {
            long expected = oldRows[static_cast<std::size_t>(s)];
            for (const auto& d : batch.deleted) expected -= d.section == s ? 1 : 0;
            for (const auto& i : batch.inserted) expected += i.section == s ? 1 : 0;
            if (source->tableView_numberOfRowsInSection(self, s) != expected) consistent = false;
        }
    }
    if (!consistent) {
        fnd::log("TableView: the rows after the update do not match the rows inserted and deleted; reloading");
        reloadData();
        return;
    }
    measured_.clear();
    heightCache_->invalidate();
    if (sectionsChange) {
        // Sections moved: every row is asked for again.
        enqueueAllCells();
        for (auto& [s, view] : headers_) view->removeFromSuperview();
        for (auto& [s, view] : footers_) view->removeFromSuperview();
        headers_.clear();
        footers_.clear();
        selected_.clear();
    } else {
        std::map<IndexPath, TableViewCellPtr> moved;
        auto gone = [&](const IndexPath& path) {
            return std::find(batch.deleted.begin(), batch.deleted.end(), path) != batch.deleted.end() ||
                   std::find(batch.reloaded.begin(), batch.reloaded.end(), path) != batch.reloaded.end();
        };
        auto cells = std::move(visible_);
        visible_.clear();
        for (auto& [path, cell] : cells) {
            if (gone(path)) {
                enqueueCell(path, cell);
                continue;
            }
            moved[IndexPath(movedRow(path.row, path.section, batch.deleted, batch.inserted), path.section)] = cell;
        }
        visible_ = std::move(moved);
        std::set<IndexPath> selected;
        for (const auto& path : selected_) {
            if (std::find(batch.deleted.begin(), batch.deleted.end(), path) != batch.deleted.end()) continue;
            selected.insert(IndexPath(movedRow(path.row, path.section, batch.deleted, batch.inserted), path.section));
        }
        selected_ = std::move(selected);
    }
    queryStructure();
    tile();
}

// --- selection

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const { return {selected_.begin(), selected_.end()}; }

void TableView::setCellSelected(const IndexPath& indexPath, bool selected, bool animated) {
    if (selected) {
        selected_.insert(indexPath);
    } else {
        selected_.erase(indexPath);
    }
    if (auto it = visible_.find(indexPath); it != visible_.end()) it->second->setSelected(selected, animated);
}

void TableView::selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position) {
    ensureStructure();
    if (!isValid(indexPath) || !allowsSelection) return;
    if (!allowsMultipleSelection) {
        auto others = selected_;
        for (const auto& path : others) {
            if (!(path == indexPath)) setCellSelected(path, false, animated);
        }
    }
    setCellSelected(indexPath, true, animated);
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
    setCellSelected(indexPath, false, animated);
}

void TableView::selectFromTouch(const IndexPath& indexPath) {
    auto d = tableDelegate();
    auto self = selfTable();
    std::optional<IndexPath> target = d ? d->tableView_willSelectRowAtIndexPath(self, indexPath) : indexPath;
    if (!target || !isValid(*target)) return;
    if (!allowsMultipleSelection) {
        auto others = selected_;
        for (const auto& path : others) {
            if (path == *target) continue;
            std::optional<IndexPath> leaving = d ? d->tableView_willDeselectRowAtIndexPath(self, path) : path;
            if (!leaving) continue;
            setCellSelected(*leaving, false, false);
            if (d) d->tableView_didDeselectRowAtIndexPath(self, *leaving);
        }
    } else if (selected_.count(*target)) {
        // A second tap on a row of a multiple selection deselects it.
        std::optional<IndexPath> leaving = d ? d->tableView_willDeselectRowAtIndexPath(self, *target) : target;
        if (!leaving) return;
        setCellSelected(*leaving, false, false);
        if (d) d->tableView_didDeselectRowAtIndexPath(self, *leaving);
        return;
    }
    setCellSelected(*target, true, false);
    if (d) d->tableView_didSelectRowAtIndexPath(self, *target);
}

void TableView::touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)event;
    pressedRow_.reset();
    touchSwallowed_ = false;
    if (swipedRow_) {
        hideDeleteConfirmation();
        touchSwallowed_ = true;
        return;
    }
    if (touches.empty() || !allowsSelection || isDecelerating()) return;
    auto path = indexPathForRowAtPoint(touches.front()->locationInView(selfPtr()));
    if (!path) return;
    auto d = tableDelegate();
    if (d && !d->tableView_shouldHighlightRowAtIndexPath(selfTable(), *path)) return;
    pressedRow_ = path;
    if (auto it = visible_.find(*path); it != visible_.end()) it->second->setHighlighted(true, false);
}

void TableView::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) {
    (void)touches;
    (void)event;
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
    if (!editing) hideDeleteConfirmation();
    editing_ = editing;
}

void TableView::installGestureRecognizers() {
    // The swipe sees each move before the drag, so a sideways swipe on a
    // deletable row wins and an upward drag fails it.
    swipe_ = std::make_shared<PanGestureRecognizer>();
    swipeDelegate_ = std::make_shared<TableSwipeDelegate>(selfTable());
    swipe_->delegate = swipeDelegate_;
    std::weak_ptr<TableView> weak = selfTable();
    std::weak_ptr<PanGestureRecognizer> weakSwipe = swipe_;
    swipe_->addTarget(TargetAction::block(
        [weak, weakSwipe](const fnd::ObjectPtr&) {
            auto self = weak.lock();
            auto swipe = weakSwipe.lock();
            if (self && swipe) self->handleSwipe(swipe);
        },
        "handleSwipe:"));
    addGestureRecognizer(swipe_);
    ScrollView::installGestureRecognizers();
}

bool TableView::swipeMayBegin(PanGestureRecognizer& swipe) {
    Point t = swipe.translationInView(selfPtr());
    if (std::abs(t.x) <= std::abs(t.y)) return false;
    if (swipedRow_) return true;
    if (t.x >= 0 || editing_) return false;
    Point now = swipe.locationInView(selfPtr());
    auto path = indexPathForRowAtPoint({now.x - t.x, now.y - t.y});
    auto source = dataSource();
    if (!path || !source || !source->tableView_canEditRowAtIndexPath(selfTable(), *path)) return false;
    auto d = tableDelegate();
    return !d || d->tableView_editingStyleForRowAtIndexPath(selfTable(), *path) == TableViewCellEditingStyle::Delete;
}

void TableView::handleSwipe(const std::shared_ptr<PanGestureRecognizer>& swipe) {
    if (swipe->state() != GestureRecognizerState::Began) return;
    if (swipedRow_) {
        hideDeleteConfirmation();
        return;
    }
    Point t = swipe->translationInView(selfPtr());
    Point now = swipe->locationInView(selfPtr());
    auto path = indexPathForRowAtPoint({now.x - t.x, now.y - t.y});
    if (!path) return;
    auto cell = cellForRowAtIndexPath(*path);
    if (!cell) return;
    auto d = tableDelegate();
    auto self = selfTable();
    if (pressedRow_) cell->setHighlighted(false, false);
    pressedRow_.reset();
    std::string title = d ? d->tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(self, *path) : "删除";
    if (d) d->tableView_willBeginEditingRowAtIndexPath(self, *path);
    swipedRow_ = path;
    std::weak_ptr<TableView> weak = self;
    cell->showDeleteConfirmation(title, [weak] {
        if (auto table = weak.lock()) table->commitDeletion();
    });
}

void TableView::commitDeletion() {
    if (!swipedRow_) return;
    IndexPath path = *swipedRow_;
    hideDeleteConfirmation();
    auto self = selfTable();
    if (auto source = dataSource()) {
        source->tableView_commitEditingStyle_forRowAtIndexPath(self, TableViewCellEditingStyle::Delete, path);
    }
}

void TableView::hideDeleteConfirmation() {
    if (!swipedRow_) return;
    IndexPath path = *swipedRow_;
    swipedRow_.reset();
    if (auto it = visible_.find(path); it != visible_.end()) it->second->hideDeleteConfirmation();
    if (auto d = tableDelegate()) d->tableView_didEndEditingRowAtIndexPath(selfTable(), path);
}

bool TableView::shouldBeginDragging() {
    hideDeleteConfirmation();
    return true;
}

// --- height cache

TemplateCellHeightCache& TableView::templateCellHeightCache() { return *heightCache_; }

double TableView::heightForCellWithIdentifier(const std::string& identifier, const IndexPath& indexPath,
                                              const Configuration& configuration) {
    return heightCache_->heightForCellWithIdentifier(identifier, indexPath, configuration);
}

// --- static cells

const std::vector<std::vector<TableViewCellPtr>>& TableView::staticCells() {
    if (staticCells_) return *staticCells_;
    staticCells_.emplace();
    auto templates = CellTemplates::of(*this);
    if (!templates || !templates->staticSections.isArray()) return *staticCells_;
    auto owner = templates->owner.lock();
    for (const auto& section : templates->staticSections.array()) {
        std::vector<TableViewCellPtr> cells;
        fnd::Dictionary wrapper;
        wrapper.set("objects", section["cells"]);
        auto nib = interface::parseNib("staticSections", fnd::Value(wrapper));
        for (const auto& object : interface::instantiate(*nib, owner).topLevelObjects) {
            if (auto cell = std::dynamic_pointer_cast<TableViewCell>(object)) cells.push_back(cell);
        }
        staticCells_->push_back(std::move(cells));
    }
    return *staticCells_;
}

namespace {

const fnd::Value& staticSection(const View& table, long section) {
    static const fnd::Value nil;
    auto templates = CellTemplates::of(table);
    if (!templates || !templates->staticSections.isArray()) return nil;
    const auto& sections = templates->staticSections.array();
    if (section < 0 || section >= static_cast<long>(sections.size())) return nil;
    return sections[static_cast<std::size_t>(section)];
}

double heightOr(const fnd::Value& value, double fallback) { return value.isNil() ? fallback : value.doubleValue(); }

}  // namespace

std::string TableView::staticHeaderTitle(long section) {
    // A section without a header title has none (not the text of nothing).
    const fnd::Value& header = staticSection(*this, section)["header"];
    return header.isNil() ? std::string() : header.stringValue();
}

double TableView::staticHeaderHeight(long section) {
    return heightOr(staticSection(*this, section)["headerHeight"], sectionHeaderHeight);
}

double TableView::staticFooterHeight(long section) {
    return heightOr(staticSection(*this, section)["footerHeight"], sectionFooterHeight);
}

}  // namespace ui
