// The row of every single-choice list (sex, education, years of experience,
// favourite folders), laid out by the nib "YVCellChooseTableViewCell" (its
// first object). The cell adds no behaviour of its own: the screen sets the
// option's text in `nameLbel`, the mark in `img` (kChosenImage on the chosen
// row, kUnchosenImage on the others), whether `line`, `bgButton` and
// `openImg` show, and, where it needs to, the subviews' frames.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class YVCellChooseTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kNibName = "YVCellChooseTableViewCell";
    static constexpr const char* kChosenImage = "content_选项单选选中.png";
    static constexpr const char* kUnchosenImage = "content_选项单选未选中.png";

    using TableViewCell::TableViewCell;

    // A new cell from the nib (its first object); nothing when the nib's
    // first object is no such cell.
    static std::shared_ptr<YVCellChooseTableViewCell> loadFromNib();

    std::weak_ptr<ui::ImageView> img;      // the choice mark
    std::weak_ptr<ui::Label> nameLbel;     // the option's text
    std::weak_ptr<ui::ImageView> line;     // the separator
    std::weak_ptr<ui::Button> bgButton;    // a button behind the row
    std::weak_ptr<ui::ImageView> openImg;  // an expand mark

    // A row of a choice table: a cell pooled under "cellIdentifier" (else
    // from the nib) with no selection look, its mark and text laid out where
    // the look says, the separator as asked, and no background button or
    // expand mark.
    struct Look {
        ui::Rect mark;
        ui::Rect name;
        std::string text;
        bool chosen = false;
        bool line = true;
    };
    static ui::TableViewCellPtr choiceRow(const ui::TableViewPtr& tableView, const Look& look);

    static void outlets(ui::OutletTable<YVCellChooseTableViewCell>& table);
};
