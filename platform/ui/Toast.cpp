/*
 * Builds and shows toasts. toastViewForMessage lays out a rounded box holding an optional image
 * and one label for each non-empty text, sized to a share of the covered view. makeToast centres
 * that box for the chosen position, adds it fully transparent, fades it in, waits the duration and
 * then fades it out and removes it. Every measure and colour is read from the one
 * ToastStyle::shared() instance at build time, so a change to it affects only toasts made
 * afterwards. The delayed fade-out holds the toast only weakly and does nothing once the toast has
 * been freed.
 */
#include "platform/ui/Toast.h"

#include <algorithm>
#include <tuple>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NoticeMute.h"

namespace ui {

namespace {

// The most units of text a label keeps; longer text is cut and ends in an ellipsis before it is
// measured.
constexpr std::size_t kToastTextUnits = 160;

std::shared_ptr<Label> makeToastLabel(const std::string& text, const Font& font, const Color& color, int lines,
                                      Size limit) {
    auto label = std::make_shared<Label>();
    label->setNumberOfLines(lines);
    label->setFont(font);
    label->setTextColor(color);
    label->setLineBreakMode(LineBreakMode::TruncatingTail);
    label->setBackgroundColor(Color::clearColor());
    // A server's text can be any length; a toast shows what a person reads at a glance.
    label->setText(fnd::text::truncatedWithEllipsis(text, kToastTextUnits));
    // sizeThatFits can answer more than the limit, for example one long line wider than the room.
    // Each side is therefore clamped, and TruncatingTail cuts whatever no longer fits.
    Size fitted = label->sizeThatFits(limit);
    label->setFrame({{0, 0}, {std::min(fitted.width, limit.width), std::min(fitted.height, limit.height)}});
    return label;
}

// Only y depends on the position; x is always the view's horizontal middle. Example: view bounds
// 0,0 by 400x600 and a toast 80 high give y = 10 + 40 = 50 at the top, 300 in the centre and 600 −
// 10 − 40 = 550 at the bottom.
Point centerForPosition(ToastPosition position, const View& toast, const View& view) {
    const ToastStyle& style = ToastStyle::shared();
    const Rect bounds = view.bounds();
    const double halfHeight = toast.bounds().size.height / 2;
    const double x = bounds.origin.x + bounds.size.width / 2;
    switch (position) {
    case ToastPosition::Top: return {x, bounds.origin.y + style.verticalPadding + halfHeight};
    case ToastPosition::Center: return {x, bounds.origin.y + bounds.size.height / 2};
    // Bottom falls through to the return after the switch, so a value outside the three
    // enumerators also gets a point.
    case ToastPosition::Bottom: break;
    }
    return {x, bounds.origin.y + bounds.size.height - style.verticalPadding - halfHeight};
}

void fadeOutAndRemove(const std::weak_ptr<View>& weakToast) {
    // The toast may already have been freed by the time the delay ends; then there is nothing to
    // fade.
    auto toast = weakToast.lock();
    if (!toast) return;
    View::animateWithDuration(
        ToastStyle::shared().fadeDuration, 0, AnimationOption::CurveEaseIn | AnimationOption::BeginFromCurrentState,
        [toast] { toast->setAlpha(0); },
        fnd::bindToOwner<bool>(weakToast, [view = toast.get()] { view->removeFromSuperview(); }));
}

}  // namespace

ToastStyle& ToastStyle::shared() {
    // A function-local static is built on first use and is the single style every caller reads and
    // may modify.
    static ToastStyle style;
    return style;
}

std::shared_ptr<View> toastViewForMessage(const std::string& message, const std::string& title, const ImagePtr& image,
                                          Size within) {
    const ToastStyle& style = ToastStyle::shared();
    auto wrapper = std::make_shared<View>();
    wrapper->setBackgroundColor(style.backgroundColor);
    wrapper->layer().setCornerRadius(style.cornerRadius);
    wrapper->userInteractionEnabled = false;

    // Both stay 0 without an image. imageWidth includes the padding between the image and the
    // text.
    double imageWidth = 0;
    double imageHeight = 0;
    if (image) {
        auto imageView = std::make_shared<ImageView>(image);
        imageView->setContentMode(ContentMode::ScaleAspectFit);
        imageView->setFrame({{style.horizontalPadding, style.verticalPadding}, style.imageSize});
        wrapper->addSubview(imageView);
        imageWidth = style.imageSize.width + style.horizontalPadding;
        imageHeight = style.imageSize.height;
    }
    // The room each label may take. Example: within 400x600 with an image gives width 0.8·400 − 90
    // − 20 = 210 and height 480; without an image the width is 300. The width is clamped at 0 when
    // the image and padding leave no room.
    const Size limit{std::max(0.0, within.width * style.maxWidthPercentage - imageWidth - 2 * style.horizontalPadding),
                     within.height * style.maxHeightPercentage};
    const double left = style.horizontalPadding + imageWidth;
    double top = style.verticalPadding;
    double textWidth = 0;
    // The title comes first, then the message, each in its own font, colour and line count from
    // the style. Each label is placed below the previous one, and the widest label sets the text
    // width.
    for (auto [text, font, color, lines] :
         {std::tuple{title, style.titleFont, style.titleColor, style.titleNumberOfLines},
          std::tuple{message, style.messageFont, style.messageColor, style.messageNumberOfLines}}) {
        if (text.empty()) continue;
        auto label = makeToastLabel(text, font, color, lines, limit);
        label->setFrame({{left, top}, label->frame().size});
        wrapper->addSubview(label);
        top += label->frame().size.height;
        textWidth = std::max(textWidth, label->frame().size.width);
    }
    // Example: a title 20 high and a message 40 high leave top at 10 + 20 + 40 = 70, so textHeight
    // is 60.
    const double textHeight = top - style.verticalPadding;
    // The box height uses the taller of text and image plus both paddings. Example: max(60, 80) +
    // 20 = 100 with the 80-point image, or 80 without it.
    wrapper->setFrame(
        {{0, 0},
         {left + textWidth + style.horizontalPadding, std::max(textHeight, imageHeight) + 2 * style.verticalPadding}});
    return wrapper;
}

std::shared_ptr<View> makeToast(const ViewPtr& view, const std::string& message, double duration,
                                ToastPosition position) {
    // No toast and a null result when there is no view or when NoticeMute::isOn() is true.
    if (!view || NoticeMute::isOn()) return nullptr;
    // makeToast never shows a title or an image; the box is sized against the covered view's
    // bounds.
    auto toast = toastViewForMessage(message, {}, nullptr, view->bounds().size);
    toast->setCenter(centerForPosition(position, *toast, *view));
    // The toast starts transparent so that the fade-in below takes it from alpha 0 to 1.
    toast->setAlpha(0);
    view->addSubview(toast);
    std::weak_ptr<View> weakToast = toast;
    View::animateWithDuration(
        ToastStyle::shared().fadeDuration, 0, AnimationOption::CurveEaseOut, [toast] { toast->setAlpha(1); },
        [weakToast, duration](bool) {
            // The wait begins only when the fade-in completes, so the toast is fully visible for
            // `duration` seconds between the two fades. The timer is tied to the weak toast.
            fnd::dispatchAfter(duration, weakToast, [weakToast] { fadeOutAndRemove(weakToast); });
        });
    return toast;
}

std::shared_ptr<View> makeToast(const ViewPtr& view, const std::string& message) {
    // The style's default time at the bottom, read when the call is made.
    return makeToast(view, message, ToastStyle::shared().duration, ToastPosition::Bottom);
}

}  // namespace ui
