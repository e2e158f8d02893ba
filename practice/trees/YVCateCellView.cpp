/*
 * Binds the practice tile's nib outlets to its weak members by name and writes the tile's own
 * figure, the right rate of a category, into its rate label; the base tile reaches every other
 * part through the accessor overrides declared with this class.
 */
#include "practice/trees/YVCateCellView.h"

#include "questions/trees/YVCategoryFigures.h"

QD_REGISTER_UI_CLASS(YVCateCellView);

// Each string names a nib outlet and the member it fills; the name and the member must stay
// paired.
void YVCateCellView::outlets(ui::OutletTable<YVCateCellView>& table) {
    table.outlet("nameLabel", &YVCateCellView::nameLabel)
        .outlet("imgView", &YVCateCellView::imgView)
        .outlet("shangImg", &YVCateCellView::shangImg)
        .outlet("xiaImg", &YVCateCellView::xiaImg)
        .outlet("bottomImg", &YVCateCellView::bottomImg)
        .outlet("progress", &YVCateCellView::progress)
        .outlet("baifenbi", &YVCateCellView::baifenbi)
        .outlet("daduiLabel", &YVCateCellView::daduiLabel)
        .outlet("lianxiBtn", &YVCateCellView::lianxiBtn);
}

void YVCateCellView::showOwnFigure(const YVXingCeCategory& node) {
    // The label is held weakly, so a label that is gone skips the figure instead of failing.
    if (auto label = baifenbi.lock()) label->setText(YVCategoryFigures::rightRate(node));
}
