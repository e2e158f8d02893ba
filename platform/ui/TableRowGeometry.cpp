/*
 * Stores each section's header height, row heights and footer height, and computes positions from
 * them. reset, setHeaderAndFooter and addRow fill the sections; layOut then sets every top in one
 * pass, and the queries read those tops. Tops are stale after addRow or setRowHeight until layOut
 * runs again. rowAt depends on the tops never decreasing, which lets it use binary search.
 */
#include "platform/ui/TableRowGeometry.h"

#include <algorithm>

namespace ui {

double TableRowGeometry::Section::bottom() const {
    // Without rows, the rows end below the header: e.g. top 100, header 20 and footer 10 give a
    // bottom of 130.
    double rows = tops.empty() ? top + header : tops.back() + heights.back();
    return rows + footer;
}

void TableRowGeometry::reset(long sections) {
    sections_.clear();
    // A negative count gives no sections.
    sections_.resize(static_cast<std::size_t>(std::max(0L, sections)));
}

void TableRowGeometry::setHeaderAndFooter(long section, double header, double footer) {
    // The section index is not checked here; the section must exist.
    Section& s = mutableSection(section);
    s.header = header;
    s.footer = footer;
}

void TableRowGeometry::addRow(long section, double height, bool automatic) {
    Section& s = mutableSection(section);
    s.heights.push_back(height);
    // heights and automatic stay the same length, one entry per row.
    s.automatic.push_back(automatic);
}

double TableRowGeometry::layOut(double start) {
    // Example: from 0, one section with header 20, rows of 44 and 44 and footer 10 gives top 0,
    // row tops 20 and 64, and returns 118.
    double y = start;
    for (auto& section : sections_) {
        section.top = y;
        y += section.header;
        // tops is resized to match heights, which may have grown since the last layout.
        section.tops.resize(section.heights.size());
        for (std::size_t r = 0; r < section.heights.size(); ++r) {
            section.tops[r] = y;
            y += section.heights[r];
        }
        y += section.footer;
    }
    return y;
}

long TableRowGeometry::numberOfRowsInSection(long section) const {
    // A section that does not exist has 0 rows, so isValid rejects any path into it.
    return hasSection(section) ? static_cast<long>(this->section(section).heights.size()) : 0;
}

bool TableRowGeometry::isValid(const IndexPath& indexPath) const {
    return indexPath.row >= 0 && indexPath.row < numberOfRowsInSection(indexPath.section);
}

double TableRowGeometry::rowTop(const IndexPath& indexPath) const {
    // Indexes without bounds checks, so the path must be valid and laid out.
    return section(indexPath.section).tops[static_cast<std::size_t>(indexPath.row)];
}

double TableRowGeometry::rowHeight(const IndexPath& indexPath) const {
    return section(indexPath.section).heights[static_cast<std::size_t>(indexPath.row)];
}

bool TableRowGeometry::isAutomatic(const IndexPath& indexPath) const {
    return section(indexPath.section).automatic[static_cast<std::size_t>(indexPath.row)];
}

void TableRowGeometry::setRowHeight(const IndexPath& indexPath, double height) {
    // The tops below this row keep their old values until the next layOut.
    mutableSection(indexPath.section).heights[static_cast<std::size_t>(indexPath.row)] = height;
}

Rect TableRowGeometry::rectForSection(long section, double width) const {
    if (!hasSection(section)) return {};
    const Section& s = this->section(section);
    // The height runs from the section top to the footer bottom, so it includes the header and
    // footer.
    return {0, s.top, width, s.bottom() - s.top};
}

Rect TableRowGeometry::rectForRow(const IndexPath& indexPath, double width) const {
    if (!isValid(indexPath)) return {};
    return {0, rowTop(indexPath), width, rowHeight(indexPath)};
}

Rect TableRowGeometry::rectForHeader(long section, double width) const {
    if (!hasSection(section)) return {};
    const Section& s = this->section(section);
    return {0, s.top, width, s.header};
}

Rect TableRowGeometry::rectForFooter(long section, double width) const {
    if (!hasSection(section)) return {};
    const Section& s = this->section(section);
    return {0, s.footerTop(), width, s.footer};
}

std::optional<IndexPath> TableRowGeometry::rowAt(double y) const {
    // Sections lie end to end, so only the last one starting at or above y
    // can hold it; the same holds for the rows inside it. The spans are
    // checked in full, so a y that compares with nothing (NaN) finds no row.
    auto section = std::ranges::upper_bound(sections_, y, {}, &Section::top);
    if (section == sections_.begin()) return std::nullopt;
    --section;
    // y may lie past the last section's bottom, or inside a section of no height.
    if (!(y >= section->top && y < section->bottom())) return std::nullopt;
    // Example: row tops 20 and 64, y = 64: upper_bound lands past 64, so r = 1, and the boundary
    // belongs to the lower row. A y inside the header lands at begin, so no row is found.
    auto row = std::upper_bound(section->tops.begin(), section->tops.end(), y);
    if (row == section->tops.begin()) return std::nullopt;
    auto r = static_cast<std::size_t>(row - section->tops.begin()) - 1;
    if (!(y >= section->tops[r] && y < section->tops[r] + section->heights[r])) return std::nullopt;
    // IndexPath takes the row first, then the section.
    return IndexPath(static_cast<long>(r), static_cast<long>(section - sections_.begin()));
}

}  // namespace ui
