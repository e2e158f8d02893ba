/*
 * A tab with no linked class: no rows, blank cells, and a load that only ends the pull and shows
 * its empty text.
 */
#include "records/YVFuXiStandInTab.h"

#include "platform/ui/TableViewCell.h"

void YVFuXiStandInTab::reload() {
    if (auto screen = host()) {
        screen->endFresh();
        screen->tabDidChange(*this);
    }
}

ui::TableViewCellPtr YVFuXiStandInTab::cellForRow(const ui::TableViewPtr&, const ui::IndexPath&) {
    return std::make_shared<ui::TableViewCell>();
}
