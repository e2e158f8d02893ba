/*
 * Builds the status strip hidden. addTo makes the line, builds its label, and adds it zero-tall
 * across the host's width. show either hides the line and clears its text, or wraps the words at
 * the width less the side insets, sizes the label and the line to fit, and brings the line to the
 * front. Because show compares room() before and after, callers lay out again only when the height
 * taken changed.
 */
#include "shell/UnsavedProgressLine.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

QD_REGISTER_CLASS(UnsavedProgressLine);

namespace {

constexpr double kSideInset = 12;
constexpr double kTopAndBottomInset = 5;
constexpr double kTextSize = 13;

}  // namespace

UnsavedProgressLine::UnsavedProgressLine() {
    accessibilityIdentifier = kIdentifier;
    // The page below answers every touch; the line says something and asks nothing.
    userInteractionEnabled = false;
    autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleBottomMargin;
    // A warm strip, apart from the bars' blue and the page's white.
    setBackgroundColor(ui::Color::hex(0xFFF1E0));
    setHidden(true);
}

std::shared_ptr<UnsavedProgressLine> UnsavedProgressLine::addTo(const ui::ViewPtr& host) {
    auto line = std::make_shared<UnsavedProgressLine>();
    line->build();
    if (host) {
        line->setFrame({0, 0, host->bounds().size.width, 0});
        host->addSubview(line);
    }
    return line;
}

void UnsavedProgressLine::build() {
    label_ = std::make_shared<ui::Label>();
    label_->setFont(ui::Font::systemFontOfSize(kTextSize));
    label_->setTextColor(ui::Color::hex(0xC4381D));
    label_->setTextAlignment(ui::TextAlignment::Center);
    label_->setNumberOfLines(0);
    label_->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    addSubview(label_);
}

bool UnsavedProgressLine::show(const std::optional<std::string>& words) {
    // The label is built here too, for a line that was made without addTo.
    if (!label_) build();
    const double roomBefore = room();
    if (!words) {
        setHidden(true);
        label_->setText({});
        // Hiding a line that was already hidden leaves room at 0 and returns false.
        return room() != roomBefore;
    }
    auto host = superview();
    // The host's width is preferred; without a host the line keeps its own frame width.
    const double width = host ? host->bounds().size.width : frame().size.width;
    // Worked case: a 20-wide host gives a text width of 0, not −4.
    const double textWidth = std::max(width - 2 * kSideInset, 0.0);
    label_->setText(*words);
    const double textHeight = std::ceil(label_->sizeThatFits({textWidth, 0}).height);
    label_->setFrame({kSideInset, kTopAndBottomInset, textWidth, textHeight});
    setFrame({0, 0, width, textHeight + 2 * kTopAndBottomInset});
    setHidden(false);
    if (host) host->bringSubviewToFront(self<ui::View>());
    // New words of the same height return false even though the text changed.
    return room() != roomBefore;
}

std::string UnsavedProgressLine::words() const { return isHidden() || !label_ ? std::string() : label_->text(); }
