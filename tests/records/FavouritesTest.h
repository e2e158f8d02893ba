// The record screens' fixture for the favourites' screens (the review
// centre's tab, one folder's list), with the page they push on top once it
// is there.
#pragma once

#include <memory>

#include "tests/records/RecordScreenTest.h"

namespace qd::test {

class FavouritesTest : public RecordScreenTest {
protected:
    // Waits for the page pushed on top, as a T.
    template <class T>
    std::shared_ptr<T> pushedPage() {
        std::shared_ptr<T> page;
        EXPECT_TRUE(runUntil([&] {
            driver.step(0.05);
            page = std::dynamic_pointer_cast<T>(navigation()->topViewController());
            return page != nullptr;
        }));
        return page;
    }
};

}  // namespace qd::test
