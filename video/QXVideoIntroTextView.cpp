/*
 * Lays out the intro panel's text: a multi-line label inset by kMargin on every side inside a
 * scroll view, whose content is the label's fitted height plus both margins.
 */
#include "video/QXVideoIntroTextView.h"

#include <algorithm>

#include "platform/ui/OutletTable.h"

QD_REGISTER_UI_CLASS(QXVideoIntroTextView);

QXVideoIntroTextView::QXVideoIntroTextView() : label_(std::make_shared<ui::Label>()) {
    label_->setNumberOfLines(0);
    label_->setFont(ui::Font::systemFontOfSize(15));
    label_->setTextColor(ui::Color::rgb255(60, 60, 60));
}

// Not in the constructor: a view joins the tree only once it lives in its shared pointer.
void QXVideoIntroTextView::attachLabel() {
    // Both setText and layoutSubviews call this, so the superview check keeps the label from being
    // added twice.
    if (!label_->superview()) addSubview(label_);
}

void QXVideoIntroTextView::setText(std::string text) {
    attachLabel();
    label_->setText(std::move(text));
    setNeedsLayout();
    // Lays out at once, so the content size matches the new text now rather than at the next
    // layout pass.
    layoutIfNeeded();
}

void QXVideoIntroTextView::layoutSubviews() {
    ui::ScrollView::layoutSubviews();
    attachLabel();
    // A view narrower than 24 points gives a label width of 0 rather than a negative one.
    const double width = std::max(0.0, bounds().width() - 2 * kMargin);
    // Empty text measures 0, so the content is 24 high. A 320-wide view gives a 296-wide label and
    // a content height of the text's height plus 24.
    const double height = label_->text().empty() ? 0 : label_->sizeThatFits({width, 0}).height;
    label_->setFrame({kMargin, kMargin, width, height});
    setContentSize({bounds().width(), height + 2 * kMargin});
}
