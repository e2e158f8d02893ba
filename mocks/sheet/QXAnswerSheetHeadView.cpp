/*
 * Connects a part heading's nib to its outlets and its tap action, swaps the arrow's picture for
 * folded or open, and passes a tap on the heading's button to the delegate, which reads the
 * section from the button's tag.
 */
#include "mocks/sheet/QXAnswerSheetHeadView.h"

#include "platform/ui/Image.h"

QD_REGISTER_UI_CLASS(QXAnswerSheetHeadView);

void QXAnswerSheetHeadView::outlets(ui::OutletTable<QXAnswerSheetHeadView>& table) {
    table.outlet("clickBtn", &QXAnswerSheetHeadView::clickBtn)
        .outlet("TypeImage", &QXAnswerSheetHeadView::TypeImage)
        .outlet("headLabel", &QXAnswerSheetHeadView::headLabel)
        .action("headTap:", &QXAnswerSheetHeadView::headTap);
}

void QXAnswerSheetHeadView::setFolded(bool folded) {
    if (auto arrow = TypeImage.lock())
        arrow->setImage(ui::Image::imageNamed(folded ? "content_展开块关" : "content_展开块开"));
}

void QXAnswerSheetHeadView::headTap(const std::shared_ptr<ui::Button>& sender) {
    // When the delegate is gone, the tap is dropped.
    if (auto listener = delegate.lock()) listener->headerViewBtnClick(sender);
}
