// Where a table's rows sit, as pure arithmetic on heights: sections of a
// header, rows and a footer laid one under the other from a start offset.
// The table fills it from its data source and delegate (reset to the number
// of sections, then each section's header and footer heights and its rows),
// lays it out (layOut) and asks it for tops, rects and the row at a point.
//
// Heights are never negative, so tops only grow: the row at a point is found
// by binary search over the section tops, then over the row tops of that
// section. A point on the boundary belongs to the row below it; rows and
// sections of no height hold no point.
#pragma once

#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace ui {

class TableRowGeometry {
public:
    struct Section {
        double top = 0;
        double header = 0;
        double footer = 0;
        std::vector<double> heights;
        std::vector<double> tops;
        // Rows whose height is measured from the cell (the height stands for an estimate until then).
        std::vector<bool> automatic;

        // The bottom of the footer.
        double bottom() const;
        // The top of the footer.
        double footerTop() const { return bottom() - footer; }
    };

    // Empty sections, `sections` of them.
    void reset(long sections);
    void setHeaderAndFooter(long section, double header, double footer);
    // Appends a row to the section (which must exist).
    void addRow(long section, double height, bool automatic);
    // Sets the tops of every section and row from `start` down; gives the
    // bottom of the last section (`start` when there is none).
    double layOut(double start);

    long numberOfSections() const { return static_cast<long>(sections_.size()); }
    // 0 for a section that does not exist.
    long numberOfRowsInSection(long section) const;
    bool hasSection(long section) const { return section >= 0 && section < numberOfSections(); }
    bool isValid(const IndexPath& indexPath) const;
    const std::vector<Section>& sections() const { return sections_; }
    const Section& section(long section) const { return sections_[static_cast<std::size_t>(section)]; }

    // For valid paths only.
    double rowTop(const IndexPath& indexPath) const;
    double rowHeight(const IndexPath& indexPath) const;
    bool isAutomatic(const IndexPath& indexPath) const;
    // Changes one row's height; the tops follow at the next layOut.
    void setRowHeight(const IndexPath& indexPath, double height);

    // Rects `width` wide from x = 0; empty for what does not exist.
    Rect rectForSection(long section, double width) const;
    Rect rectForRow(const IndexPath& indexPath, double width) const;
    Rect rectForHeader(long section, double width) const;
    Rect rectForFooter(long section, double width) const;

    // The row whose span holds y, if any.
    std::optional<IndexPath> rowAt(double y) const;

private:
    Section& mutableSection(long section) { return sections_[static_cast<std::size_t>(section)]; }

    std::vector<Section> sections_;
};

}  // namespace ui
