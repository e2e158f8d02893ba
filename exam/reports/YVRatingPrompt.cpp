/*
 * Decides, shows and acts on the rating request. Its only state is in the user defaults: rate
 * copies the current "UserID" into "value", and shouldAsk compares the two as text.
 */
#include "exam/reports/YVRatingPrompt.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"

namespace {

constexpr const char* kRatedUser = "value";
constexpr const char* kUserId = "UserID";

}  // namespace

bool YVRatingPrompt::shouldAsk(long long rightCount, long long threshold) {
    if (rightCount < threshold) return false;
    auto& defaults = fnd::UserDefaults::standard();
    const fnd::Value rated = defaults.objectForKey(kRatedUser);
    if (rated.isNil()) return true;
    // Both values go through "%@", so a numeric id and a text id with the same digits compare
    // equal, for example 42 and "42".
    return fnd::format("%@", rated) != fnd::format("%@", defaults.objectForKey(kUserId));
}

std::shared_ptr<ui::AlertView> YVRatingPrompt::show(const std::shared_ptr<ui::AlertViewDelegate>& delegate) {
    auto alert = ui::AlertView::make(kTitle, "", delegate, "", {"以后再说", "五星鼓励"});
    alert->show();
    return alert;
}

void YVRatingPrompt::rate() {
    const std::string address = reviewUrl();
    // An empty address opens nothing, yet the user is still remembered below.
    if (!address.empty()) ui::Application::sharedApplication()->openURL(address);
    auto& defaults = fnd::UserDefaults::standard();
    defaults.setObject(defaults.objectForKey(kUserId), kRatedUser);
    defaults.synchronize();
}

std::string YVRatingPrompt::reviewUrl() { return fnd::Settings::shared().string("app.reviewUrl"); }
