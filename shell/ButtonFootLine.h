// One underline bar for a row of tab buttons that share a superview: the bar
// (the picture "kaoshi_top.png", tag 1298) lies along the bottom of the chosen
// button. Choosing another button slides the bar under it, gives its title the
// selected colour and the button the bar leaves the unselected colour. The
// bar is found again by its tag among the row's own subviews, so screens
// keep no reference to it.
//
// The first move in a superview creates the bar under the button at once,
// 2 points high. An animated move springs to the new button's frame (taking
// its width); a plain move slides the centre in 0.1 s and keeps the width.
#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Object.h"
#include "platform/ui/Button.h"

// The screens' entry (an addition to buttons): the spring damping is 0.4.
void makeFootLineWithSelectColr(const std::shared_ptr<ui::Button>& button, std::optional<ui::Color> selectColor,
                                std::optional<ui::Color> unSelColor, bool isAnimation);

class ButtonFootLine : public ui::View {
public:
    static constexpr long kFootLineTag = 1298;

    using View::View;

    static void btnFootLineChangeLocWithBtn(const std::shared_ptr<ui::Button>& button, bool isAnimation,
                                            std::optional<ui::Color> selColor, std::optional<ui::Color> unSelColor);
    static void btnFootLineChangeLocWithBtn(const std::shared_ptr<ui::Button>& button, bool isAnimation,
                                            std::optional<ui::Color> selColor, std::optional<ui::Color> unSelColor,
                                            const ui::Rect& frame);
    // Blue selected titles, black unselected ones.
    static void btnFootLineChangeLocWithBtn(const std::shared_ptr<ui::Button>& button, bool isAnimation);
    static void btnFootLineChangeLocWithBtn(const std::shared_ptr<ui::Button>& button);
    // Moves under a button; anything else is only logged.
    static void btnFootLineChangeLocWithIdSender(const fnd::ObjectPtr& sender, bool isAnimation);
    static void btnFootLineChangeLocWithIdSender(const fnd::ObjectPtr& sender);
};
