#include "practice/timed/YVTimeUpAlert.h"

#include "platform/ui/StatusHUD.h"

std::shared_ptr<YVTimeUpAlert> YVTimeUpAlert::join(CountdownClock& clock, std::string status, std::function<bool()> due,
                                                   std::function<void()> handIn) {
    auto alert = std::make_shared<YVTimeUpAlert>(std::move(status), std::move(due), std::move(handIn));
    clock.onRanOut(alert, &YVTimeUpAlert::ranOut);
    return alert;
}

void YVTimeUpAlert::ranOut() {
    // A hand-in at time-up is for an attempt that has run; anything else
    // would post a blank paper the candidate never saw.
    if (due_ && !due_()) return;
    ui::StatusHUD::showWithStatus(status_, ui::StatusHUD::MaskType::Clear);
    if (handIn_) handIn_();
}
