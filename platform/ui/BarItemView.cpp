/*
 * A control that shows a centred single title label, measures itself from the title and image, and
 * forwards touch up inside to the owner's callback. make builds the view with make_shared and then
 * calls setUp, which adds the label and registers this view as its own target.
 */
#include "platform/ui/BarItemView.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace ui {

namespace {
constexpr double kPadding = 8;
constexpr double kMinimumWidth = 30;
}  // namespace

BarItemView::BarItemView(std::string title, std::shared_ptr<Image> image, std::function<void()> onTap)
    : title_(std::move(title)), image_(std::move(image)), onTap_(std::move(onTap)) {}

std::shared_ptr<BarItemView> BarItemView::make(std::string title, std::shared_ptr<Image> image,
                                               std::function<void()> onTap) {
    auto view = std::make_shared<BarItemView>(std::move(title), std::move(image), std::move(onTap));
    view->setUp();
    return view;
}

void BarItemView::setUp() {
    label_ = std::make_shared<Label>();
    label_->setText(title_);
    label_->setFont(Font::systemFontOfSize(17));
    label_->setTextAlignment(TextAlignment::Center);
    // Keeps the label from taking the touches meant for the control.
    label_->userInteractionEnabled = false;
    addSubview(label_);
    addTarget(self<BarItemView>(), &BarItemView::tapped, ControlEvent::TouchUpInside);
    // Sizes the view from sizeThatFits, which needs the label already made.
    sizeToFit();
}

Size BarItemView::sizeThatFits(Size) const {
    // The label is measured against a wide 44-point area, so the title stays on one line.
    Size text = label_ ? label_->sizeThatFits({1000, 44}) : Size{};
    Size picture = image_ ? image_->size() : Size{};
    // Height is always 44. Width is title plus image plus 8 on each side, at least 30: a 40-point
    // title gives 56, and a 10-point title gives 30.
    return {std::max(kMinimumWidth, text.width + picture.width + 2 * kPadding), 44};
}

void BarItemView::layoutSubviews() {
    // Only the label is placed, filling the bounds; the image is counted in the size but not laid
    // out here.
    if (label_) label_->setFrame(bounds());
}

void BarItemView::tapped() {
    if (onTap_) onTap_();
}

}  // namespace ui
