// The request to rate the application, shown when a candidate leaves a
// freshly handed-in report with enough right answers (71 on a paper, 9 on a
// test), once per user: "五星鼓励" hands the review page to the URL opener
// and remembers the user under "value" (the user defaults' "UserID" as
// text), so the prompt never comes again for that user; "以后再说"
// remembers nothing and the prompt returns the next time.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/AlertView.h"

class YVRatingPrompt {
public:
    static constexpr const char* kTitle = "公考路上辛苦了，继续加油！~~QuorexDurel也需要你加油打气喔。";
    static constexpr long kLater = 0;      // "以后再说"
    static constexpr long kFiveStars = 1;  // "五星鼓励"

    // Whether leaving with this many right answers asks: at least the
    // threshold, and "value" not (yet) the logged-in user's id.
    static bool shouldAsk(long long rightCount, long long threshold);
    // The alert, with the delegate that hears the buttons.
    static std::shared_ptr<ui::AlertView> show(const std::shared_ptr<ui::AlertViewDelegate>& delegate);
    // "五星鼓励": the review page, then the user is remembered.
    static void rate();
    // The review page's address (setting "app.reviewUrl").
    static std::string reviewUrl();
};
