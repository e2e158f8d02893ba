/*
 * Fills a course-list card after the shared card has filled it. It restyles the price label for
 * bought courses and sets the coloured sales state.
 */
#include "live/QXLive_RootCell.h"

#include "live/LiveCourseCard.h"

QD_REGISTER_CLASS(QXLive_RootCell);
QD_REGISTER_OUTLETS(QXLive_RootCell);

namespace {

constexpr double kPriceFontSize = 18;
constexpr double kBoughtFontSize = 14;

}  // namespace

void QXLive_RootCell::setModel(const QXLiveListModelPtr& course) {
    LiveCourseCell::setModel(course);
    if (!course) return;
    if (auto label = priceLabel.lock()) {
        // Orange 18-point text is set on every call, before the bought check. This way a reused
        // cell that once showed "已报名" gets the price style back for a course not bought.
        label->setTextColor(livecard::kOrange);
        label->setFont(ui::Font::systemFontOfSize(kPriceFontSize));
        if (course->isUserBuy != 0) {
            label->setFont(ui::Font::systemFontOfSize(kBoughtFontSize));
            label->setText("已报名");
            label->setTextColor(livecard::kBoughtGrey);
        }
    }
    if (course->isUserBuy != 0) {
        if (auto label = priceTypeLabel.lock()) label->setHidden(true);
    }
    if (auto label = detailStatusLabel.lock())
        label->setAttributedText(livecard::attributed(livecard::listSalesState(*course)));
}
