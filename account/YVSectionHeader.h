// The 18-point grey section headers of the older grouped lists (settings,
// account security): the header view, as wide as the screen in "#F0F0F0",
// and how the headers scroll away with the list instead of sticking. As the
// list scrolls up by y points the top inset follows (−y) until it reaches
// −18 and stays there; pulling down past the top leaves the inset alone.
#pragma once

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class YVSectionHeader {
public:
    static constexpr double kHeight = 18.0;

    // A new header view.
    static ui::ViewPtr make();
    // The list's scrollViewDidScroll.
    static void scrollViewDidScroll(ui::ScrollView& scrollView);
};
