/*
 * Turns a news column's paged records into table rows. In an article column the first record is
 * the inline article, so row r shows record r + 1. A loading row follows the items while more
 * pages may come. The file also gives where the tab strip moves for a chosen tab.
 */
#include "account/news/YVNewsColumn.h"

YVNewsColumn::YVNewsColumn(long tag, fnd::Value id, std::string name, PagedList::Loader loader)
    : pages(std::move(loader)), tag_(tag), id_(std::move(id)), name_(std::move(name)) {}

long YVNewsColumn::rowCount() const {
    long items = static_cast<long>(pages.records().size());
    // With no records there is no loading row either, even while more may come.
    if (items == 0) return 0;
    // Example: an article column with 10 records and more to come has 10 - 1 = 9 item rows plus
    // the loading row, 10 rows, and row 9 is the loading row.
    if (isArticleColumn()) items -= 1;
    return items + (pages.haveMore() ? 1 : 0);
}

bool YVNewsColumn::isLoadingRow(long row) const { return pages.haveMore() && row == rowCount() - 1; }

std::optional<fnd::Value> YVNewsColumn::itemAt(long row) const {
    if (row < 0 || isLoadingRow(row)) return std::nullopt;
    std::size_t index = static_cast<std::size_t>(row) + (isArticleColumn() ? 1 : 0);
    if (index >= pages.records().size()) return std::nullopt;
    return pages.records()[index];
}

std::optional<fnd::Value> YVNewsColumn::firstItem() const {
    if (pages.records().empty()) return std::nullopt;
    return pages.records().front();
}

std::string YVNewsColumn::sectionTitle() const { return typeId() == 4 ? "更多狮笑世事" : "更多经验分享"; }

std::optional<double> YVNewsColumn::stripOffsetFor(long tag, double x, double width) {
    switch (tag) {
    case 1: return 0.0;
    case 2:
        // Tab 2 brings the strip's left edge back to at most one tab width: an x of 120 becomes
        // 80, while an x of 50 stays put.
        if (x > kTabWidth) return kTabWidth;
        return std::nullopt;
    case 4:
        // This puts the fourth tab's right edge on screen. With a width of 240, 4 * 80 - 240 = 80,
        // so an x of 20 moves to 80.
        if (x < 4 * kTabWidth - width) return 4 * kTabWidth - width;
        return std::nullopt;
    case 5:
        if (x < 5 * kTabWidth - width) return 5 * kTabWidth - width;
        return std::nullopt;
    default: return std::nullopt;
    }
}
