// What the review centre shows for a tab whose class is not linked into the
// program: no rows, the tab's empty text. Loading it only ends the refresh.
#pragma once

#include <string>
#include <utility>

#include "records/YVFuXiTab.h"

class YVFuXiStandInTab : public YVFuXiTab {
public:
    YVFuXiStandInTab(std::string pageName, std::string emptyText)
        : pageName_(std::move(pageName)), emptyText_(std::move(emptyText)) {}

    std::string pageName() const override { return pageName_; }
    std::string emptyText() const override { return emptyText_; }
    void reload() override;
    bool isEmpty() const override { return true; }
    long numberOfRows(long) const override { return 0; }
    double heightForRow(const ui::IndexPath&) const override { return 0; }
    ui::TableViewCellPtr cellForRow(const ui::TableViewPtr&, const ui::IndexPath&) override;

private:
    std::string pageName_;
    std::string emptyText_;
};
