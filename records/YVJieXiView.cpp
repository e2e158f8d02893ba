/*
 * Maps the row's six nib outlets to its fields: the name label, the level icon, both connector
 * lines, the bottom line and the button.
 */
#include "records/YVJieXiView.h"

QD_REGISTER_UI_CLASS(YVJieXiView);

void YVJieXiView::outlets(ui::OutletTable<YVJieXiView>& table) {
    table.outlet("name", &YVJieXiView::name)
        .outlet("img", &YVJieXiView::img)
        .outlet("shang", &YVJieXiView::shang)
        .outlet("xia", &YVJieXiView::xia)
        .outlet("bottom", &YVJieXiView::bottom)
        .outlet("jiexiBtn", &YVJieXiView::jiexiBtn);
}
