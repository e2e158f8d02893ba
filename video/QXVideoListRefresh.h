// The refresh controls of the video feature's paged lists: a pull-down
// header whose transparency follows the pull, without its time label, and
// a load-more footer that loads only when pulled or tapped and starts
// hidden; both on the table, their actions member functions of the screen.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

namespace videolist {

struct RefreshControls {
    std::weak_ptr<ui::RefreshHeader> header;
    std::weak_ptr<ui::RefreshFooter> footer;

    void endRefreshing(bool offerFooter) const {
        if (auto control = header.lock()) control->endRefreshing();
        if (auto control = footer.lock()) {
            control->endRefreshing();
            control->setHidden(!offerFooter);
        }
    }
    bool footerOffered() const {
        auto control = footer.lock();
        return control && !control->isHidden();
    }
};

template <class Screen, class C>
RefreshControls installRefreshControls(const std::shared_ptr<ui::TableView>& table,
                                       const std::shared_ptr<Screen>& screen, void (C::*pulled)(),
                                       void (C::*loadMore)(), const std::string& footerId) {
    RefreshControls controls;
    if (!table) return controls;
    auto header = std::make_shared<ui::RefreshHeader>();
    header->setRefreshingTarget(screen, pulled);
    header->setAutomaticallyChangeAlpha(true);
    header->lastUpdatedTimeLabel()->setHidden(true);
    table->addSubview(header);
    auto footer = std::make_shared<ui::RefreshFooter>();
    footer->setRefreshingTarget(screen, loadMore);
    footer->automaticallyRefresh = false;
    footer->setHidden(true);
    footer->accessibilityIdentifier = footerId;
    table->addSubview(footer);
    controls.header = header;
    controls.footer = footer;
    return controls;
}

}  // namespace videolist
