/*
 * Builds a search result row whose two outlet labels are stacked vertically in the content view
 * when the cell wakes. `setModel` fills the labels and asks for a relayout. `sizeThatFits`
 * measures that stack at the given width to get the row's height.
 */
#include "home/QXSearch_RootCell.h"

#include <cmath>

#include "platform/ui/VStackLayout.h"

QD_REGISTER_UI_CLASS(QXSearch_RootCell);

void QXSearch_RootCell::outlets(ui::OutletTable<QXSearch_RootCell>& table) {
    table.outlet("titleLabel", &QXSearch_RootCell::titleLabel).outlet("sourceLabel", &QXSearch_RootCell::sourceLabel);
}

void QXSearch_RootCell::awakeFromNib() {
    ui::TableViewCell::awakeFromNib();
    auto title = titleLabel.lock();
    auto source = sourceLabel.lock();
    // If either outlet is missing, no stack is installed and `stacked_` stays empty, so
    // `sizeThatFits` falls back to the base cell's size.
    if (!title || !source) return;
    auto stack = std::make_shared<ui::VStackLayout>(ui::EdgeInsets{kMargin, kMargin, kMargin, kMargin}, kSpacing);
    auto content = contentView();
    ui::Layout::install(content, stack);
    stacked_ = content;
    for (const auto& label : {title, source}) {
        // Zero lines lets each label wrap as far as its text needs.
        label->setNumberOfLines(0);
        stack->addView(label, {.alignment = ui::VStackLayout::Alignment::Fill, .fitting = true});
    }
}

void QXSearch_RootCell::setModel(const QXSearchModelPtr& model) {
    model_ = model;
    if (auto label = titleLabel.lock())
        label->setAttributedText(model ? model->titleAttributedString() : ui::AttributedString());
    if (auto label = sourceLabel.lock())
        label->setAttributedText(model ? model->sourceAttributedString() : ui::AttributedString());
    // The new texts can change the stack's height, so the content view is laid out again.
    if (auto content = stacked_.lock()) content->setNeedsLayout();
}

ui::Size QXSearch_RootCell::sizeThatFits(ui::Size size) const {
    // A width of 0 or less falls back to the cell's own current width.
    double width = size.width > 0 ? size.width : bounds().width();
    auto content = stacked_.lock();
    auto layout = content ? ui::Layout::of(*content) : nullptr;
    if (!layout) return ui::TableViewCell::sizeThatFits(size);
    // A height of 0 asks the stack for its fitting height, which is rounded up to a whole point:
    // for example, 57.3 becomes 58.
    return {width, std::ceil(layout->sizeThatFits(*content, {width, 0}).height)};
}
