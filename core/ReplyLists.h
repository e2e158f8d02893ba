// Bounds on the lists a reply may bring. A server (or something posing as
// one) can send 100 000 category nodes, feed rows or paper questions; every
// row costs the UI thread its mapping and layout, and no screen shows that
// many. Lists beyond a bound are cut to it, with a log line naming the list,
// so no reply holds the UI thread longer than a frame per thousand rows.
//
//   for (const auto& node : ReplyLists::capped(data.array(), ReplyLists::kTreeNodes, "category tree")) …
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/foundation/Value.h"

class ReplyLists {
public:
    static constexpr std::size_t kTreeNodes = 5000;
    static constexpr std::size_t kFeedRows = 500;
    static constexpr std::size_t kPaperQuestions = 2000;

    // The first `bound` elements of the list (all of them when it is no
    // longer); a longer list is logged once per cut with its name and length.
    static std::span<const fnd::Value> capped(const fnd::Array& list, std::size_t bound, std::string_view what);
};
