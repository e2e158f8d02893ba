/*
 * Builds and lays out the box that an alert or an action sheet shows. The view itself is a
 * translucent black layer that stretches with its parent and holds a rounded white box. That box
 * holds optional title and message labels and one BarItemView per button. make constructs the view
 * and then calls setUp once to create these subviews. buttons_ and buttonViews_ are filled in
 * step, so the same position in both names the same button, and both lookups rely on that.
 * layoutSubviews stacks the labels and then the buttons inside the box, then centers the box for
 * an alert or sets it just above the bottom edge for a sheet.
 */
#include "platform/ui/AlertBoxView.h"

#include <algorithm>

#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/Text.h"
#include "platform/ui/BarItemView.h"
#include "platform/ui/Label.h"

namespace ui {

namespace {
constexpr double kAlertWidth = 270;
constexpr double kPadding = 16;
constexpr double kButtonHeight = 44;
constexpr double kSheetMargin = 8;
// Lengths passed to truncatedWithEllipsis, so a long title or message is cut short and shown with
// an ellipsis.
constexpr std::size_t kTitleUnits = 80;
constexpr std::size_t kMessageUnits = 400;

std::shared_ptr<Label> makeLabel(const std::string& text, const Font& font) {
    auto label = std::make_shared<Label>();
    label->setText(text);
    label->setFont(font);
    // Zero lines lets the label wrap over as many lines as its text needs, and the label's height
    // is then measured in layoutSubviews.
    label->setNumberOfLines(0);
    label->setTextAlignment(TextAlignment::Center);
    return label;
}
}  // namespace

AlertBoxView::AlertBoxView(AlertBoxStyle style, std::string title, std::string message, std::vector<Button> buttons,
                           std::function<void(long)> onTap)
    : style_(style),
      title_(std::move(title)),
      message_(std::move(message)),
      buttons_(std::move(buttons)),
      onTap_(std::move(onTap)) {}

std::shared_ptr<AlertBoxView> AlertBoxView::make(AlertBoxStyle style, std::string title, std::string message,
                                                 std::vector<Button> buttons, std::function<void(long)> onTap) {
    auto view = std::make_shared<AlertBoxView>(style, std::move(title), std::move(message), std::move(buttons),
                                               std::move(onTap));
    view->setUp();
    return view;
}

void AlertBoxView::setUp() {
    setBackgroundColor(Color::rgba(0, 0, 0, 0.4));
    autoresizingMask = Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight;
    box_ = std::make_shared<View>();
    box_->setBackgroundColor(Color::rgba(1, 1, 1, 0.96));
    box_->layer().setCornerRadius(12);
    addSubview(box_);
    // Texts from a server can be any length; an alert shows a readable part of them.
    if (!title_.empty())
        box_->addSubview(titleLabel_ = makeLabel(fnd::text::truncatedWithEllipsis(title_, kTitleUnits),
                                                 Font::boldSystemFontOfSize(17)));
    if (!message_.empty())
        box_->addSubview(messageLabel_ = makeLabel(fnd::text::truncatedWithEllipsis(message_, kMessageUnits),
                                                   Font::systemFontOfSize(13)));
    for (const auto& button : buttons_) {
        // Copied so that each closure reports the button's own index field, which need not equal
        // its position in the list.
        long index = button.index;
        auto view = BarItemView::make(button.title, nullptr, fnd::bindToOwner<>(this, [this, index] {
                                          if (onTap_) onTap_(index);
                                      }));
        if (button.destructive) view->titleLabel()->setTextColor(Color::redColor());
        buttonViews_.push_back(view);
        box_->addSubview(view);
    }
}

std::shared_ptr<BarItemView> AlertBoxView::buttonAtIndex(long index) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // When indices repeat, the first button in the list wins.
        if (buttons_[i].index == index) return buttonViews_[i];
    }
    return nullptr;
}

std::shared_ptr<BarItemView> AlertBoxView::buttonWithTitle(const std::string& title) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // Titles are compared exactly; with duplicates, the first button in the list wins.
        if (buttons_[i].title == title) return buttonViews_[i];
    }
    return nullptr;
}

void AlertBoxView::layoutSubviews() {
    const Rect bounds = this->bounds();
    // A sheet spans the bounds less 8 on each side, so a 320-wide screen gives 304, with 272 left
    // for text. An alert is always 270 wide, with 238 for text.
    const double width = style_ == AlertBoxStyle::Alert ? kAlertWidth : bounds.width() - 2 * kSheetMargin;
    const double inner = width - 2 * kPadding;
    // A box without title or message (a sheet of choices alone) starts with its buttons.
    const bool texts = titleLabel_ || messageLabel_;
    double y = texts ? kPadding : 0;
    for (const auto& label : {titleLabel_, messageLabel_}) {
        if (!label) continue;
        // No label is taller than the screen: a huge message is laid out only as far as it can be seen.
        double height = std::min(label->sizeThatFits({inner, bounds.height()}).height, std::max(bounds.height(), 1.0));
        label->setFrame({kPadding, y, inner, height});
        y += height + kPadding / 2;
    }
    // Adds another half padding to the half after the last label, so a full 16 separates the text
    // from the buttons.
    if (texts) y += kPadding / 2;
    for (const auto& button : buttonViews_) {
        button->setFrame({0, y, width, kButtonHeight});
        y += kButtonHeight;
    }
    double x = (bounds.width() - width) / 2;
    // For an alert with only a 20-high title and two buttons on a 480-high screen: y = 16 + 20 + 8
    // + 8 + 88 = 140, so top = 170. A box taller than the screen gets a negative top, which is
    // clamped to 0.
    double top = style_ == AlertBoxStyle::Alert ? (bounds.height() - y) / 2 : bounds.height() - y - kSheetMargin;
    box_->setFrame({x, std::max(0.0, top), width, y});
}

}  // namespace ui
