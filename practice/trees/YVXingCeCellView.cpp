/*
 * Binds the test tile's nib outlets to its weak members and fills in the ranking figure, the one
 * figure this tile computes itself.
 */
#include "practice/trees/YVXingCeCellView.h"

#include "questions/trees/YVCategoryFigures.h"

QD_REGISTER_UI_CLASS(YVXingCeCellView);

void YVXingCeCellView::outlets(ui::OutletTable<YVXingCeCellView>& table) {
    // Each outlet name must match the nib's connection name, and a misspelt name leaves that
    // member empty.
    table.outlet("nameLabel", &YVXingCeCellView::nameLabel)
        .outlet("img", &YVXingCeCellView::img)
        .outlet("shang", &YVXingCeCellView::shang)
        .outlet("xia", &YVXingCeCellView::xia)
        .outlet("bottom", &YVXingCeCellView::bottom)
        .outlet("pro", &YVXingCeCellView::pro)
        .outlet("zonghe", &YVXingCeCellView::zonghe)
        .outlet("bili", &YVXingCeCellView::bili)
        .outlet("ceshiBtn", &YVXingCeCellView::ceshiBtn);
}

void YVXingCeCellView::showOwnFigure(const YVXingCeCategory& node) {
    // If the ranking label is gone or was never connected, the lock fails and the ranking is not
    // shown.
    if (auto label = zonghe.lock()) label->setText(YVCategoryFigures::ranking(node));
}
