/*
 * Trims a reply's list to a bound as a span over the list's own elements, copying none, and warns
 * only when rows are dropped.
 */
#include "core/ReplyLists.h"

#include <string>

#include "platform/foundation/Log.h"

std::span<const fnd::Value> ReplyLists::capped(const fnd::Array& list, std::size_t bound, std::string_view what) {
    std::span<const fnd::Value> all(list.data(), list.size());
    // A list exactly at the bound is returned whole and unlogged.
    if (list.size() <= bound) return all;
    fnd::logWarning("%@: the reply holds %lu rows; the first %lu are kept", std::string(what),
                    static_cast<unsigned long>(list.size()), static_cast<unsigned long>(bound));
    return all.first(bound);
}
