// One send of a control at a time, refused by the screen's own state: a
// control that sends (an editor's save, a toolbar's favourite or removal)
// takes the pass before it sends and sends nothing while its pass is out,
// whatever lies over the screen and however soon a second tap comes.
//
// The pass rides with the request's callback. `landing` lands it before the
// callback runs, so that after a refusal or a failure the next tap sends
// again; a callback let go without running (bound to an owner that is
// gone, a transfer dropped) lands it as it goes.
//
//   auto pass = sends.take();
//   if (!pass) return;  // the last send is still out
//   request.send(OneSendAtATime::landing<const ServerAnswer&>(
//       pass, fnd::bindToOwner<const ServerAnswer&>(this, &Screen::answered)));
//
// The pass lands with the answer even where the screen reads its item again
// after it (a favourite): the control is free while the reading is out, and
// the screen drops a reading that lands after a newer answer (ReadingOrder).
#pragma once

#include <functional>
#include <memory>
#include <utility>

class OneSendAtATime {
public:
    class Pass {
    public:
        explicit Pass(std::shared_ptr<bool> out) : out_(std::move(out)) {}
        ~Pass() { land(); }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

        // The control sends again at the next tap.
        void land() {
            if (out_) *std::exchange(out_, nullptr) = false;
        }

    private:
        std::shared_ptr<bool> out_;
    };
    using PassPtr = std::shared_ptr<Pass>;

    // The pass of a send, or nothing while the last one is out.
    [[nodiscard]] PassPtr take() {
        if (*out_) return nullptr;
        *out_ = true;
        return std::make_shared<Pass>(out_);
    }
    bool isOut() const { return *out_; }

    // The callback of the pass's send: lands the pass, then runs `callback` (if any).
    template <class... Args>
    static std::function<void(Args...)> landing(PassPtr pass, std::function<void(Args...)> callback) {
        return [pass = std::move(pass), callback = std::move(callback)](Args... args) {
            pass->land();
            if (callback) callback(std::forward<Args>(args)...);
        };
    }

private:
    // Shared with the pass, which may outlive the control.
    std::shared_ptr<bool> out_ = std::make_shared<bool>(false);
};
