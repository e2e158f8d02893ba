// The pull-down header a list puts on its table, made one way for every
// screen: it fades in as it is pulled, shows the time of the last update
// only when asked, and its pull runs a callback bound to the list's owner
// (nothing once the owner is gone).
//
//   header = PullHeader{.showsTime = true}.putOn(table, fnd::bindToOwner<>(this, &Screen::reload));
//
// `PagedList` puts its header this way; a list that pages otherwise (the
// live chat's history, loaded backwards) puts the same header itself.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

struct PullHeader {
    // The time of the last update under the state's words.
    bool showsTime = false;
    // The state's words ("下拉可以刷新", …); without them the header is a blank
    // strip, for a list that says it is loading in a row of its own.
    bool showsTitles = true;

    // Adds the header to the table; nothing without a table.
    std::shared_ptr<ui::RefreshHeader> putOn(const ui::TableViewPtr& table, std::function<void()> pulled) const;
};
