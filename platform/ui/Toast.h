// Toasts: a short message laid over a view for a while. The toast is a
// rounded dark box with an optional title, the message and an optional image,
// placed at the top, in the centre or at the bottom of the view; it fades in,
// stays for the given time on the run loop's clock and fades out by itself.
// It takes no touches, so the view under it stays usable, and nothing is
// called back. Several toasts on one view stack in the order made.
//
// The shared style (ToastStyle::shared()) is the look of every toast and of
// the busy boxes the application builds from it.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace ui {

enum class ToastPosition { Top, Center, Bottom };

struct ToastStyle {
    Color backgroundColor = Color::white(0, 0.8);
    Color titleColor = Color::whiteColor();
    Color messageColor = Color::whiteColor();
    // Shares of the covered view's size a toast may take.
    double maxWidthPercentage = 0.8;
    double maxHeightPercentage = 0.8;
    double horizontalPadding = 10;
    double verticalPadding = 10;
    double cornerRadius = 10;
    Font titleFont = Font::boldSystemFontOfSize(16);
    Font messageFont = Font::systemFontOfSize(16);
    int titleNumberOfLines = 0;  // 0: as many as fit
    int messageNumberOfLines = 0;
    Size imageSize{80, 80};
    // Seconds of each fade.
    double fadeDuration = 0.2;
    // Seconds a toast stays when the caller names no time.
    double duration = 3.0;

    static ToastStyle& shared();
};

// The toast's box for a message, a title and an image (each may be empty),
// sized to fit within the shares of `within` (the covered view's size); not
// yet shown.
std::shared_ptr<View> toastViewForMessage(const std::string& message, const std::string& title, const ImagePtr& image,
                                          Size within);

// `makeToast:duration:position:` — shows the message over the view; the toast.
std::shared_ptr<View> makeToast(const ViewPtr& view, const std::string& message, double duration,
                                ToastPosition position);
// `makeToast:` — the style's time, at the bottom.
std::shared_ptr<View> makeToast(const ViewPtr& view, const std::string& message);

}  // namespace ui
