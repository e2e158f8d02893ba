/*
 * Moves one tag-marked underline bar under the chosen tab button of a row of buttons that share a
 * superview, and recolours their titles. Every public entry comes down to moveBar with a Move: the
 * geometry the bar takes, the spring damping and the centre x it ends at. The entries differ only
 * in where that geometry comes from (the button's frame or a given frame) and in the damping.
 * moveBar finds the bar by its tag in the button's superview and creates it on the first call. On
 * later calls it resets the colours of the buttons under the bar and then slides the bar.
 */
#include "shell/ButtonFootLine.h"

#include <cmath>

#include "platform/foundation/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

QD_REGISTER_CLASS(ButtonFootLine);

namespace {

// Titles are coloured for the normal and highlighted states; the other states keep their colours.
constexpr ui::ControlStates kTitleStates[] = {ui::ControlState::Normal, ui::ControlState::Highlighted};

void setTitleColor(ui::Button& button, const ui::Color& color) {
    for (auto state : kTitleStates) button.setTitleColor(color, state);
}

struct Move {
    ui::Rect geometry;
    double damping;
    double centerX;
};

ui::ViewPtr makeBar(const ui::ViewPtr& parent, const Move& move) {
    auto bar = std::make_shared<ui::ImageView>(ui::Image::imageNamed("kaoshi_top.png"));
    bar->tag = ButtonFootLine::kFootLineTag;
    const ui::Rect& g = move.geometry;
    // The bar lies on the bottom edge of the geometry, 2 points high: a frame of (10, 0, 80, 44)
    // gives (10, 42, 80, 2), which is then centred on move.centerX.
    bar->setFrame({g.origin.x, g.origin.y + g.size.height - 2, g.size.width, 2});
    // Without a superview the bar is made but placed nowhere, so the next call makes another one.
    if (parent) parent->addSubview(bar);
    bar->setCenter({move.centerX, bar->center().y});
    return bar;
}

ui::ViewPtr existingBar(const ui::ViewPtr& parent) {
    if (!parent) return nullptr;
    // The parent's own bar: a view inside another subview may carry the tag too.
    for (const auto& view : parent->subviews())
        if (view->tag == ButtonFootLine::kFootLineTag) return view;
    return nullptr;
}

// Gives the buttons under the bar (within a point of its centre) the
// unselected colour; true when the chosen button is already there.
bool releaseButtonsUnderBar(const ui::View& parent, const ui::View& bar, const ui::Button& chosen,
                            const std::optional<ui::Color>& unSelColor) {
    // Only direct subviews that are buttons, with a centre within one point of the bar's centre,
    // count; buttons elsewhere in the row keep their colour.
    for (const auto& view : parent.subviews()) {
        auto button = std::dynamic_pointer_cast<ui::Button>(view);
        if (!button || std::abs(button->center().x - bar.center().x) > 1.0) continue;
        // Returning as soon as the chosen button is met leaves the bar in place, and buttons under
        // the bar that come after it keep their colours.
        if (button.get() == &chosen) return true;
        if (unSelColor) setTitleColor(*button, *unSelColor);
    }
    return false;
}

void moveBar(const std::shared_ptr<ui::Button>& button, bool animated, const std::optional<ui::Color>& selColor,
             const std::optional<ui::Color>& unSelColor, const Move& move) {
    if (!button) return;
    // The chosen title takes the selected colour first, even when the bar then stays where it is.
    if (selColor) setTitleColor(*button, *selColor);
    ui::ViewPtr parent = button->superview();
    ui::ViewPtr bar = existingBar(parent);
    if (!bar) {
        // The first bar appears in place at once with no animation, and no other button is
        // recoloured.
        makeBar(parent, move);
        return;
    }
    if (releaseButtonsUnderBar(*parent, *bar, *button, unSelColor)) return;
    const double centerX = move.centerX;
    // The not-animated path still animates for 0.1 s, but changes only the centre, so the bar
    // keeps its width.
    if (!animated) {
        ui::View::animateWithDuration(0.1, [bar, centerX] { bar->setCenter({centerX, bar->center().y}); });
        return;
    }
    const ui::Rect& g = move.geometry;
    const double height = bar->frame().size.height;
    ui::View::animateWithDuration(
        0.3, 0, move.damping, 0.35, ui::AnimationOption::CurveLinear,
        [bar, g, height] {
            // The animated frame keeps the bar's current height and takes the geometry's width and
            // bottom edge.
            bar->setFrame({g.origin.x, g.origin.y + g.size.height - height, g.size.width, height});
        },
        nullptr);
    bar->setCenter({centerX, bar->center().y});
}

}  // namespace

void makeFootLineWithSelectColr(const std::shared_ptr<ui::Button>& button, std::optional<ui::Color> selectColor,
                                std::optional<ui::Color> unSelColor, bool isAnimation) {
    if (!button) return;
    ui::Rect g = button->frame();
    // The centre is the middle of the button's frame, and the spring damping is 0.4 rather than
    // 0.5.
    moveBar(button, isAnimation, selectColor, unSelColor, {g, 0.4, g.origin.x + g.size.width / 2});
}

void ButtonFootLine::btnFootLineChangeLocWithBtn(const std::shared_ptr<ui::Button>& button, bool isAnimation,
                                                 std::optional<ui::Color> selColor,
                                                 std::optional<ui::Color> unSelColor) {
    if (!button) return;
    moveBar(button, isAnimation, selColor, unSelColor, {button->frame(), 0.5, button->center().x});
}

void ButtonFootLine::btnFootLineChangeLocWithBtn(const std::shared_ptr<ui::Button>& button, bool isAnimation,
                                                 std::optional<ui::Color> selColor, std::optional<ui::Color> unSelColor,
                                                 const ui::Rect& frame) {
    // The bar follows a frame given by the caller, while the button still supplies the superview
    // and the colours; a null button does nothing, because moveBar returns.
    moveBar(button, isAnimation, selColor, unSelColor, {frame, 0.5, frame.origin.x + frame.size.width / 2});
}

void ButtonFootLine::btnFootLineChangeLocWithBtn(const std::shared_ptr<ui::Button>& button, bool isAnimation) {
    btnFootLineChangeLocWithBtn(button, isAnimation, ui::Color::rgba(0.204, 158.0 / 255, 226.0 / 255),
                                ui::Color::blackColor());
}

void ButtonFootLine::btnFootLineChangeLocWithBtn(const std::shared_ptr<ui::Button>& button) {
    btnFootLineChangeLocWithBtn(button, true);
}

void ButtonFootLine::btnFootLineChangeLocWithIdSender(const fnd::ObjectPtr& sender, bool isAnimation) {
    if (auto button = std::dynamic_pointer_cast<ui::Button>(sender)) {
        btnFootLineChangeLocWithBtn(button, isAnimation);
    } else {
        // A null sender and a sender that is not a button log different lines; in both cases the
        // bar does not move.
        fnd::logLine(sender ? "按钮下的小条添加出错1" : "按钮下的小条添加出错2");
    }
}

void ButtonFootLine::btnFootLineChangeLocWithIdSender(const fnd::ObjectPtr& sender) {
    btnFootLineChangeLocWithIdSender(sender, true);
}
