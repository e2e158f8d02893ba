/*
 * Lays out placeholder text on a view. Each row is a wrapping label sized to fit its text and
 * stacked below the previous one with a 10-point gap. All rows sit inside one tagged container
 * whose height is where the stack ends, so a later call can find and replace it.
 */
#include "shell/PlaceholderContent.h"

#include <memory>

#include "platform/ui/Label.h"

namespace qxu {

namespace {

constexpr double kMargin = 15;
constexpr const char* kPlaceholderIdentifier = "placeholderContent";

std::shared_ptr<ui::Label> makeRow(const std::string& text, double top, double width, ui::Font font, ui::Color color) {
    // The label is made at zero height, then measured at the final width and given the fitted
    // height; 10000 only caps the height the measure may use.
    auto label = std::make_shared<ui::Label>(ui::Rect{kMargin, top, width, 0});
    label->setNumberOfLines(0);
    label->setLineBreakMode(ui::LineBreakMode::CharWrapping);
    label->setFont(font);
    label->setTextColor(color);
    label->setText(text);
    ui::Size fitted = label->sizeThatFits({width, 10000});
    label->setFrame({kMargin, top, width, fitted.height});
    label->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    return label;
}

}  // namespace

void showPlaceholderContent(const ui::ViewPtr& view, const std::string& heading, const PlaceholderRows& rows) {
    if (!view) return;
    const auto existing = view->subviews();
    // Iterates a copy of the subviews, because removing one changes the view's own list.
    for (const auto& subview : existing)
        if (subview->accessibilityIdentifier == kPlaceholderIdentifier) subview->removeFromSuperview();
    const double width = view->bounds().size.width;
    auto content = std::make_shared<ui::View>(ui::Rect{0, 0, width, 0});
    content->accessibilityIdentifier = kPlaceholderIdentifier;
    content->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    const double textWidth = width - 2 * kMargin;
    double top = kMargin;
    auto add = [&](const std::shared_ptr<ui::Label>& label) {
        content->addSubview(label);
        // With a 22-point heading, the first row starts at 15 + 22 + 10 = 47.
        top += label->frame().size.height + 10;
    };
    add(makeRow(heading, top, textWidth, ui::Font::boldSystemFontOfSize(18), ui::Color::hex(0x333333)));
    for (const auto& [name, value] : rows)
        add(makeRow(name + "：" + (value.empty() ? std::string("—") : value), top, textWidth,
                    ui::Font::systemFontOfSize(15), ui::Color::hex(0x666666)));
    // The container ends 10 points below the last row, because the gap is added after every label.
    content->setFrame({0, 0, width, top});
    view->addSubview(content);
}

}  // namespace qxu
