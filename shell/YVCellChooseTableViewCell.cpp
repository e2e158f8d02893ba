/*
 * Loads the choice cell from its nib and binds its five outlets by name. choiceRow reuses or loads
 * a cell and applies a Look to it: the mark's frame and chosen image, the name's frame and text,
 * and whether the separator shows. The background button and the open image are hidden on every
 * use. Outlets are weak, so each one is locked and skipped when it is gone.
 */
#include "shell/YVCellChooseTableViewCell.h"

#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"

QD_REGISTER_UI_CLASS(YVCellChooseTableViewCell);

std::shared_ptr<YVCellChooseTableViewCell> YVCellChooseTableViewCell::loadFromNib() {
    auto objects = ui::Nib::loadNibNamed(kNibName, nullptr);
    // If the nib's first object is of another class, the cast yields null.
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<YVCellChooseTableViewCell>(objects.front());
}

void YVCellChooseTableViewCell::outlets(ui::OutletTable<YVCellChooseTableViewCell>& table) {
    table.outlet("img", &YVCellChooseTableViewCell::img)
        .outlet("nameLbel", &YVCellChooseTableViewCell::nameLbel)
        .outlet("line", &YVCellChooseTableViewCell::line)
        .outlet("bgButton", &YVCellChooseTableViewCell::bgButton)
        .outlet("openImg", &YVCellChooseTableViewCell::openImg);
}

ui::TableViewCellPtr YVCellChooseTableViewCell::choiceRow(const ui::TableViewPtr& tableView, const Look& look) {
    static constexpr const char* kCellIdentifier = "cellIdentifier";
    auto cell = std::dynamic_pointer_cast<YVCellChooseTableViewCell>(
        tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    // The cast also fails for a reused cell of another class under this identifier, so that case
    // falls through to loading from the nib.
    if (!cell) cell = YVCellChooseTableViewCell::loadFromNib();
    // If the nib fails, a plain empty cell keeps the table supplied with a row.
    if (!cell) return std::make_shared<ui::TableViewCell>();
    // The identifier is set so the table can hand this cell back later under the same name.
    cell->setReuseIdentifier(kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    if (auto mark = cell->img.lock()) {
        mark->setFrame(look.mark);
        mark->setImage(ui::Image::imageNamed(look.chosen ? kChosenImage : kUnchosenImage));
    }
    if (auto name = cell->nameLbel.lock()) {
        name->setFrame(look.name);
        name->setText(look.text);
    }
    if (auto line = cell->line.lock()) line->setHidden(!look.line);
    if (auto button = cell->bgButton.lock()) button->setHidden(true);
    if (auto open = cell->openImg.lock()) open->setHidden(true);
    return cell;
}
