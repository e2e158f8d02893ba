/*
 * Holds drawers, each paired with a matcher that decides which views it serves. find scans from
 * the newest entry back, so later additions override earlier ones, and it caches the chosen index
 * for each dynamic type. addEntry empties that cache, because a new entry may change the answer.
 */
#include "platform/render/DrawerTable.h"

namespace render {

DrawerTable& DrawerTable::shared() {
    static DrawerTable table = [] {
        DrawerTable made;
        addBuiltInDrawers(made);
        return made;
    }();
    return table;
}

void DrawerTable::addEntry(Matcher matches, Drawer drawer) {
    entries_.push_back({std::move(matches), std::move(drawer)});
    cache_.clear();
}

const DrawerTable::Drawer* DrawerTable::find(const ui::View& view) const {
    std::type_index type(typeid(view));
    auto cached = cache_.find(type);
    std::ptrdiff_t index = -1;
    if (cached != cache_.end()) {
        index = cached->second;
    } else {
        for (auto i = static_cast<std::ptrdiff_t>(entries_.size()) - 1; i >= 0; --i) {
            if (entries_[static_cast<std::size_t>(i)].matches(view)) {
                index = i;
                break;
            }
        }
        // A miss is cached too, as -1, so views with no drawer skip the scan next time.
        cache_.emplace(type, index);
    }
    return index < 0 ? nullptr : &entries_[static_cast<std::size_t>(index)].drawer;
}

}  // namespace render
