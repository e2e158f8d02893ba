/*
 * Builds the shared pull-down header and adds it to the table; the caller keeps the returned
 * header.
 */
#include "shell/PullHeader.h"

#include "platform/ui/Label.h"

std::shared_ptr<ui::RefreshHeader> PullHeader::putOn(const ui::TableViewPtr& table,
                                                     std::function<void()> pulled) const {
    if (!table) return nullptr;
    auto header = std::make_shared<ui::RefreshHeader>();
    if (!showsTitles) {
        for (auto state : {ui::RefreshState::Idle, ui::RefreshState::Pulling, ui::RefreshState::Refreshing})
            header->setTitle(" ", state);
    }
    header->setRefreshingBlock(std::move(pulled));
    header->setAutomaticallyChangeAlpha(true);
    if (!showsTime) header->lastUpdatedTimeLabel()->setHidden(true);
    table->addSubview(header);
    return header;
}
