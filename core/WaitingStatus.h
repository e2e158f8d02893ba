// The status that says a request the candidate waits for is on its way
// ("交卷中..."), for as long as it is. It shows at once in the one status box
// (ui::StatusHUD) over the screen on top. The box is shared: a passing
// display (the network's "网络暂时无法访问", another request's error) takes its
// place, and when that display goes the status shows again, as long as the
// screen it was shown for still stands in the window. It belongs to that
// screen: while another lies over it, the status steps aside (StatusHUD).
// `end` takes it away for good.
//
// It only shows: what must not be done while the request is out is
// refused by the state of whoever sent it, since a passing display lets
// touches through whatever the status's mask.
//
//   handInStatus_ = WaitingStatus::show("交卷中...", ui::StatusHUD::MaskType::Clear);
//   ...
//   handInStatus_->end();   // the answer came
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/ViewController.h"

class WaitingStatus : public fnd::Object {
public:
    static std::shared_ptr<WaitingStatus> show(std::string text, ui::StatusHUD::MaskType mask);

    WaitingStatus(std::string text, ui::StatusHUD::MaskType mask) : text_(std::move(text)), mask_(mask) {}

    // Takes the status away if the box shows it, and it shows no more.
    void end();
    bool hasEnded() const { return ended_; }

private:
    void showNow();
    void boxEmptied();

    std::string text_;
    ui::StatusHUD::MaskType mask_;
    std::weak_ptr<ui::ViewController> screen_;
    bool ended_ = false;
};
