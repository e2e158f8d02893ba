// The scroll view of a web view: its offset drives the page's scrolling, and
// the touches it takes reach the page as pointer events (a tap presses and
// releases where the finger was; a drag moves with the button held).
#pragma once

#include "platform/ui/ScrollView.h"

namespace web {

class WebView;

class WebScrollView : public ui::ScrollView {
public:
    explicit WebScrollView(WebView* owner);
    // The web view went away: the scroll view (which a screen may still hold) goes quiet.
    void detach() { owner_ = nullptr; }

    void touchesBegan(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;
    void touchesMoved(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;
    void touchesEnded(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;
    void touchesCancelled(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;

protected:
    void contentOffsetDidChange() override;

private:
    // Where the first touch is, in the web view's coordinates.
    ui::Point locationInOwner(const ui::TouchSet& touches) const;

    WebView* owner_;
};

}  // namespace web
