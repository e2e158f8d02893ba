/*
 * Builds the grey 18-point header view and clamps the list's top inset so the headers scroll off:
 * at y = 10 the inset is −10, and at y = 40 it is −18.
 */
#include "account/YVSectionHeader.h"

#include <algorithm>

#include "platform/ui/Screen.h"
#include "shell/HexColor.h"

ui::ViewPtr YVSectionHeader::make() {
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, ui::Screen::mainScreen().bounds().size.width, kHeight});
    header->setBackgroundColor(BgColor::hexStringToColor("#F0F0F0"));
    return header;
}

void YVSectionHeader::scrollViewDidScroll(ui::ScrollView& scrollView) {
    double y = scrollView.contentOffset().y;
    if (y < 0) return;
    scrollView.setContentInset({-std::min(y, kHeight), 0, 0, 0});
}
