/*
 * Builds the loading row. A new clear cell is made when none can be reused. A reused one first
 * loses its old spinner and label, and then a fresh spinner and label are added.
 */
#include "account/news/YVLoadingRowCell.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"

ui::TableViewCellPtr YVLoadingRowCell::dequeue(const std::shared_ptr<ui::TableView>& table) {
    auto cell = table->dequeueReusableCellWithIdentifier(kIdentifier);
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kIdentifier);
        cell->setBackgroundColor(ui::Color::clearColor());
        cell->contentView()->setBackgroundColor(ui::Color::clearColor());
    } else {
        // Tags 1 and 2 mark the spinner and the label added below; removing them keeps a reused
        // cell from stacking copies.
        for (int tag : {1, 2}) {
            if (auto old = cell->contentView()->viewWithTag(tag)) old->removeFromSuperview();
        }
    }
    auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    // The spinner sits at x 130 and the 100-wide label at x 160, both 20 tall and 5 from the top.
    spinner->setFrame({130, 5, 20, 20});
    spinner->tag = 1;
    spinner->startAnimating();
    cell->contentView()->addSubview(spinner);

    auto label = std::make_shared<ui::Label>(ui::Rect{160, 5, 100, 20});
    label->setFont(ui::Font::systemFontOfSize(14));
    label->setTextColor(ui::Color::blackColor());
    label->setBackgroundColor(ui::Color::clearColor());
    label->setText(kText);
    label->tag = 2;
    cell->contentView()->addSubview(label);
    return cell;
}
