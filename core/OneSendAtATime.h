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
// A send after whose answer the screen reads its item again (a favourite)
// hands the pass on instead (`handingOn`), to the reading again, so that no
// reading sent before a second tap's send lands after it with what the
// server held before.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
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

    // The callback of a send whose pass may have to stay out past its answer
    // (until what the answer changed has been read again): `callback` gets
    // the pass after the answer and keeps it as long as it needs, else the
    // pass lands as it returns; a callback let go without running lands it as
    // it goes. Each run takes the pass from all copies of the callback, so no
    // copy the transfer still holds keeps it out.
    template <class... Args>
    static std::function<void(Args...)> handingOn(
        PassPtr pass, std::type_identity_t<std::function<void(Args..., PassPtr)>> callback) {
        auto held = std::make_shared<PassPtr>(std::move(pass));
        return [held = std::move(held), callback = std::move(callback)](Args... args) {
            PassPtr pass = std::exchange(*held, nullptr);
            if (callback) callback(std::forward<Args>(args)..., std::move(pass));
        };
    }

private:
    // Shared with the pass, which may outlive the control.
    std::shared_ptr<bool> out_ = std::make_shared<bool>(false);
};
