// One news column's state, kept per column (by its tab tag) whatever its
// type id: its id as the server sent it, its name, its paging, and the
// comment count of its inline article. List columns (type 1–3) show a
// banner over rows; article columns (4 and up) show their first item as the
// inline article and the rest as rows.
#pragma once

#include <optional>
#include <string>

#include "account/news/YVNewsPages.h"
#include "platform/foundation/Value.h"

class YVNewsColumn {
public:
    static constexpr double kTabWidth = 80;
    static constexpr double kRowHeight = 64;

    // `loader` sends the request of each page of the column's items.
    YVNewsColumn(long tag, fnd::Value id, std::string name, PagedList::Loader loader = nullptr);

    long tag() const { return tag_; }
    const fnd::Value& id() const { return id_; }
    const std::string& name() const { return name_; }
    long typeId() const { return id_.integerValue(); }
    bool isArticleColumn() const { return typeId() >= 4; }

    // Rows below the header: the items (less the inline one in an article
    // column), plus the loading row while more may come.
    long rowCount() const;
    bool isLoadingRow(long row) const;
    // The item a row stands for (nothing for the loading row).
    std::optional<fnd::Value> itemAt(long row) const;
    // The first item (the inline article, the one shared and commented).
    std::optional<fnd::Value> firstItem() const;
    // "更多狮笑世事" in column 4, "更多经验分享" in the other article columns.
    std::string sectionTitle() const;

    // Where the tab strip goes when tab `tag` is chosen with the strip at
    // `x` on a screen `width` wide; nothing: it stays.
    static std::optional<double> stripOffsetFor(long tag, double x, double width);

    YVNewsPages pages;
    std::string count = "0";

private:
    long tag_;
    fnd::Value id_;
    std::string name_;
};
