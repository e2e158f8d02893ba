// The page counters of the video feature's paged lists: pages count from 0
// (the service sends page + 1), and each reload from page 0 starts a new
// generation, so a page asked before the reload is dropped when it comes.
#pragma once

#include <cstdint>

struct QXVideoPages {
    struct Asked {
        std::uint64_t page = 0;
        std::uint64_t generation = 0;
    };

    // The page `willChangedPageNo` is being asked for.
    Asked ask() {
        if (willChangedPageNo == 0) ++generation;
        return {willChangedPageNo, generation};
    }
    bool isCurrent(const Asked& asked) const { return asked.generation == generation; }

    std::uint64_t willChangedPageNo = 0;
    std::uint64_t currentPageNo = 0;
    std::uint64_t generation = 0;
};
