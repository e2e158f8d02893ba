// The pair rows of the detail (teachers, related videos): two halves, each
// a control holding its half's views. A row of other than two items shows
// only its first half; a reused cell given two items again shows both.
#pragma once

#include <memory>
#include <vector>

#include "shell/QXUControl.h"

namespace pairrow {

inline void showHalves(const std::vector<std::weak_ptr<QXUControl>>& halves, std::size_t items) {
    if (halves.size() != 2) return;
    if (auto second = halves.back().lock()) second->setHidden(items != 2);
}

}  // namespace pairrow
