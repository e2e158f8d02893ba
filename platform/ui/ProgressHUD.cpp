/*
 * Manages the progress overlay over a view. A static helper creates the overlay, lays it over the
 * target view's bounds and shows it. The other static helpers find overlays again among that
 * view's direct subviews by dynamic cast. build creates the box, spinner and two labels once, and
 * every setter and show calls it first, so calls may come in any order. show and hide switch
 * showing_ and the spinner. A delayed hide keeps its run-loop timer in hideTimer_, and any later
 * hide cancels it. layoutSubviews sizes the box around whichever parts are present and centres it.
 */
#include "platform/ui/ProgressHUD.h"

#include <algorithm>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NoticeMute.h"

QD_REGISTER_CLASS_AS(ui::ProgressHUD, "ProgressHUD");

namespace ui {

namespace {
// Gap between the box and the covered view's edges, and also the padding inside the box around its
// content.
constexpr double kMargin = 20;
// Vertical gap between two parts that are both present.
constexpr double kSpacing = 4;
// Smallest box side in indeterminate mode, so a spinner without text still gets a square box.
constexpr double kMinimumSide = 90;
}  // namespace

// Grows with the covered view, and is transparent so that only the dark box is seen.
ProgressHUD::ProgressHUD() {
    autoresizingMask = Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight;
    setOpaque(false);
    setBackgroundColor(Color::clearColor());
}

// The box_ guard makes repeated calls do nothing, so the subviews are created once and keep their
// fonts and colours.
void ProgressHUD::build() {
    if (box_) return;
    box_ = std::make_shared<View>();
    box_->setBackgroundColor(Color::white(0, 0.8));
    box_->layer().setCornerRadius(10);
    addSubview(box_);
    spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
    box_->addSubview(spinner_);
    label_ = std::make_shared<Label>();
    label_->setFont(Font::boldSystemFontOfSize(16));
    label_->setTextColor(Color::whiteColor());
    label_->setTextAlignment(TextAlignment::Center);
    box_->addSubview(label_);
    detailsLabel_ = std::make_shared<Label>();
    detailsLabel_->setFont(Font::boldSystemFontOfSize(12));
    detailsLabel_->setTextColor(Color::whiteColor());
    detailsLabel_->setTextAlignment(TextAlignment::Center);
    detailsLabel_->setNumberOfLines(0);
    box_->addSubview(detailsLabel_);
}

// The overlay is built before the mute check, so a muted caller still gets an object whose text it
// can set. With a null view the overlay is shown but sits in no superview.
std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const ViewPtr& view, bool animated) {
    auto hud = std::make_shared<ProgressHUD>();
    hud->build();
    // Muted: the overlay is made for the caller to set up, and shown nowhere.
    if (NoticeMute::isOn()) return hud;
    if (view) {
        hud->setFrame(view->bounds());
        view->addSubview(hud);
    }
    hud->show(animated);
    return hud;
}

// Searches only the direct subviews and keeps their order; an overlay nested deeper is not found.
std::vector<std::shared_ptr<ProgressHUD>> ProgressHUD::allHUDsForView(const ViewPtr& view) {
    std::vector<std::shared_ptr<ProgressHUD>> huds;
    if (!view) return huds;
    for (const auto& subview : view->subviews())
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(subview)) huds.push_back(hud);
    return huds;
}

// The last match in subview order is the one hidden.
bool ProgressHUD::hideHUDForView(const ViewPtr& view, bool animated) {
    auto huds = allHUDsForView(view);
    if (huds.empty()) return false;
    huds.back()->hide(animated);
    return true;
}

// The count includes overlays that were already hidden but left in place because
// removeFromSuperViewOnHide was false.
std::size_t ProgressHUD::hideAllHUDsForView(const ViewPtr& view, bool animated) {
    auto huds = allHUDsForView(view);
    for (const auto& hud : huds) hud->hide(animated);
    return huds.size();
}

void ProgressHUD::setMode(Mode mode) {
    mode_ = mode;
    setNeedsLayout();
}

// The getters do not build, so before the first build they return this static empty string, which
// stays valid to reference.
const std::string& ProgressHUD::labelText() const {
    static const std::string empty;
    return label_ ? label_->text() : empty;
}

void ProgressHUD::setLabelText(std::string text) {
    build();
    label_->setText(std::move(text));
    setNeedsLayout();
}

const std::string& ProgressHUD::detailsLabelText() const {
    static const std::string empty;
    return detailsLabel_ ? detailsLabel_->text() : empty;
}

void ProgressHUD::setDetailsLabelText(std::string text) {
    build();
    detailsLabel_->setText(std::move(text));
    setNeedsLayout();
}

void ProgressHUD::show(bool) {
    build();
    showing_ = true;
    setHidden(false);
    if (mode_ == Mode::Indeterminate) spinner_->startAnimating();
    layoutIfNeeded();
}

// Cancels any pending delayed hide first, so that it cannot fire again later. keepAlive holds a
// shared reference while the overlay leaves its superview, whose reference may be the last one.
void ProgressHUD::hide(bool) {
    if (hideTimer_) hideTimer_->invalidate();
    hideTimer_.reset();
    showing_ = false;
    if (spinner_) spinner_->stopAnimating();
    auto keepAlive = self<ProgressHUD>();
    if (removeFromSuperViewOnHide) removeFromSuperview();
    else setHidden(true);
}

// Invalidating the earlier timer means only the latest delay counts.
void ProgressHUD::hide(bool animated, double afterDelay) {
    if (hideTimer_) hideTimer_->invalidate();
    hideTimer_ = fnd::Timer::make(afterDelay, false, this, [this, animated] { hide(animated); });
    fnd::RunLoop::main().addTimer(hideTimer_, fnd::RunLoopModes::common());
}

// Example: a 320×480 view in indeterminate mode, a 37×37 spinner, a 60×19 label and no details.
// Content is 60 wide and 37+19+4 = 60 high. The box is max(90, 100) = 100 square at (110, 190),
// and its parts start 20 from its top.
void ProgressHUD::layoutSubviews() {
    build();
    // Clamped at 0 so that a view narrower than both margins does not give a negative width.
    const double maxWidth = std::max(0.0, bounds().size.width - 2 * kMargin);
    spinner_->setHidden(mode_ != Mode::Indeterminate);
    Size spinnerSize = mode_ == Mode::Indeterminate ? spinner_->sizeThatFits({}) : Size{0, 0};
    // The box never outgrows the view it covers; a huge text is laid out only as far as that.
    const double maxHeight = std::max(1.0, bounds().size.height - 2 * kMargin);
    Size labelSize = label_->text().empty() ? Size{0, 0} : label_->sizeThatFits({maxWidth, maxHeight});
    Size detailsSize = detailsLabel_->text().empty() ? Size{0, 0} : detailsLabel_->sizeThatFits({maxWidth, maxHeight});
    // Limits what the labels measured to the limits they were given.
    for (Size* size : {&labelSize, &detailsSize})
        *size = {std::min(size->width, maxWidth), std::min(size->height, maxHeight)};

    double contentWidth = std::max({spinnerSize.width, labelSize.width, detailsSize.width});
    double contentHeight = spinnerSize.height + labelSize.height + detailsSize.height;
    // Only parts with a height count, so a spacing falls only between parts that are shown.
    int parts = (spinnerSize.height > 0) + (labelSize.height > 0) + (detailsSize.height > 0);
    if (parts > 1) contentHeight += kSpacing * (parts - 1);
    // Text mode has no minimum, so its box fits the text exactly.
    const double minimum = mode_ == Mode::Indeterminate ? kMinimumSide : 0.0;
    double width = std::max(minimum, contentWidth + 2 * kMargin);
    double height = std::max(minimum, contentHeight + 2 * kMargin);
    Rect area = bounds();
    box_->setFrame({{area.origin.x + (area.size.width - width) / 2, area.origin.y + (area.size.height - height) / 2},
                    {width, height}});

    // Content is centred vertically. place skips parts of zero height, so a hidden spinner or an
    // empty label takes neither space nor spacing.
    double y = (height - contentHeight) / 2;
    auto place = [&](const ViewPtr& view, Size size) {
        if (size.height <= 0) return;
        view->setFrame({{(width - size.width) / 2, y}, size});
        y += size.height + kSpacing;
    };
    place(spinner_, spinnerSize);
    place(label_, labelSize);
    place(detailsLabel_, detailsSize);
}

// The two texts are joined with one space only when both are present, e.g. "Saving" and "2 of 5"
// give "Saving 2 of 5".
std::string ProgressHUD::visibleText() const {
    std::string text = labelText();
    if (!detailsLabelText().empty()) text += (text.empty() ? "" : " ") + detailsLabelText();
    return text;
}

}  // namespace ui
