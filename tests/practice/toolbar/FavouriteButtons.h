// The question screens' 收藏 as a finger finds it: on the practice bar, or in
// the timed screens' "more" panel (opened first), and whether it is lit.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Driver.h"
#include "practice/drill/YVXingCeLianXiDetailViewController.h"
#include "practice/timed/YVTimedDetailViewController.h"

namespace qd::test {

inline std::shared_ptr<ui::View> favouriteButton(ui::Driver&, YVXingCeLianXiDetailViewController& practice) {
    return practice.toolbar()->buttonFor("favourite");
}

inline std::shared_ptr<ui::View> favouriteButton(ui::Driver& driver, YVTimedDetailViewController& timed) {
    if (timed.moreView()->isHidden()) {
        EXPECT_TRUE(driver.tap(timed.toolbar()->buttonFor("more")));
    }
    return timed.morePanel()->buttonFor("favourite");
}

inline bool favouriteLit(YVXingCeLianXiDetailViewController& practice) {
    return practice.toolbar()->isLit("favourite");
}

inline bool favouriteLit(YVTimedDetailViewController& timed) { return timed.morePanel()->isLit("favourite"); }

}  // namespace qd::test
