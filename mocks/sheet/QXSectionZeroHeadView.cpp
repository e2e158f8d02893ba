/*
 * Fills the first heading of a score sheet from one score report and passes its two button taps on
 * to a delegate. The outlet table binds the view's labels, buttons and arrow image to key strings,
 * and binds the two actions to headTap and showAllTap. setDataModel keeps the report and writes
 * each label from it, with percentText colouring the middle of the remark. setFolded swaps the
 * arrow image. Every outlet and the delegate are weak pointers: each is locked before use and
 * skipped once it is gone.
 */
#include "mocks/sheet/QXSectionZeroHeadView.h"

#include "core/QXSimpleAPI.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"

QD_REGISTER_UI_CLASS(QXSectionZeroHeadView);

namespace {

// The remark's lead ("已击败") and tail ("的考生") around the figure.
constexpr std::size_t kTipLead = 3;
constexpr std::size_t kTipTail = 3;

// Writes only while the label still exists; an outlet that has gone away is skipped without
// notice.
void setText(const std::weak_ptr<ui::Label>& outlet, const std::string& text) {
    if (auto label = outlet.lock()) label->setText(text);
}

}  // namespace

// Each key string is what the table matches; the member it is bound to can be renamed here, but
// changing the string unlinks the outlet or action.
void QXSectionZeroHeadView::outlets(ui::OutletTable<QXSectionZeroHeadView>& table) {
    table.outlet("subjectLabel", &QXSectionZeroHeadView::subjectLabel)
        .outlet("teacherLabel", &QXSectionZeroHeadView::teacherLabel)
        .outlet("socreLabel", &QXSectionZeroHeadView::socreLabel)
        .outlet("percentLabel", &QXSectionZeroHeadView::percentLabel)
        .outlet("timeLabel", &QXSectionZeroHeadView::timeLabel)
        .outlet("speedLabel", &QXSectionZeroHeadView::speedLabel)
        .outlet("rateLabel", &QXSectionZeroHeadView::rateLabel)
        .outlet("totalCountLabel", &QXSectionZeroHeadView::totalCountLabel)
        .outlet("firstPartLabel", &QXSectionZeroHeadView::firstPartLabel)
        .outlet("clickBtn", &QXSectionZeroHeadView::clickBtn)
        .outlet("showAllBtn", &QXSectionZeroHeadView::showAllBtn)
        .outlet("TypeImage", &QXSectionZeroHeadView::TypeImage)
        .action("headTap:", &QXSectionZeroHeadView::headTap)
        .action("showAllTap:", &QXSectionZeroHeadView::showAllTap);
}

// Lengths are counted in UTF-16 units, so a character outside the basic plane counts as two.
// Example: "已击败85%的考生" is 9 units long. shown drops the three-unit lead and becomes "85%的考生", and
// region is the 9 − 3 − 3 = 3 units "85%", which is coloured blue. A remark under 6 units is
// returned plain from its fourth unit on.
ui::AttributedString QXSectionZeroHeadView::percentText(const std::string& tip) {
    std::string shown = fnd::text::utf16Substring(tip, kTipLead);
    std::size_t length = fnd::text::utf16Length(tip);
    if (length < kTipLead + kTipTail) return ui::AttributedString(shown);
    std::string region = fnd::text::utf16Substring(tip, kTipLead, length - kTipLead - kTipTail);
    auto coloured = QXSimpleAPI::makeAttributedString(shown, region, ui::Color::rgb255(36, 172, 199));
    // If the helper gives back no coloured string, the same text is shown without colour.
    return coloured ? *coloured : ui::AttributedString(shown);
}

// The report is stored even when it is null, but a null report leaves every label as it was.
void QXSectionZeroHeadView::setDataModel(const QXMockExamScoreModelPtr& model) {
    dataModel_ = model;
    if (!model) return;
    setText(subjectLabel, model->subjectTitle);
    // Without an author, the label shows the prefix followed by an empty name.
    setText(teacherLabel, fnd::format("出题老师：%@", model->author ? model->author->nickname : std::string()));
    setText(socreLabel, fnd::format("%ld", static_cast<long>(model->score)));
    if (auto label = percentLabel.lock()) label->setAttributedText(percentText(model->tip));
    // doTime is in seconds and integer division drops the remainder: 119 s shows 0 and 125 s shows
    // 2.
    setText(timeLabel, fnd::format("%ld", static_cast<long>(model->doTime / 60)));
    setText(speedLabel, fnd::format("%ld", static_cast<long>(model->doSpeed)));
    setText(rateLabel, fnd::format("%ld", static_cast<long>(model->rank)));
    // The slash lets this label read as "out of" next to rateLabel, for example 12 and /340.
    setText(totalCountLabel, fnd::format("/%ld", static_cast<long>(model->doTotal)));
}

// The base class's awakeFromNib runs first, and only then are the two labels adjusted.
void QXSectionZeroHeadView::awakeFromNib() {
    CollectionReusableView::awakeFromNib();
    // The time and the speed shrink to fit rather than cut a figure short.
    for (const auto& outlet : {timeLabel, speedLabel}) {
        if (auto label = outlet.lock()) {
            label->setAdjustsFontSizeToFitWidth(true);
            label->setMinimumScaleFactor(0.5);
        }
    }
}

// Picks one of two image names by the fold state; does nothing once the image view is gone.
void QXSectionZeroHeadView::setFolded(bool folded) {
    if (auto arrow = TypeImage.lock())
        arrow->setImage(ui::Image::imageNamed(folded ? "content_展开块关" : "content_展开块开"));
}

// Forwarded only while the delegate still lives; the tapped button is passed on unchanged.
void QXSectionZeroHeadView::headTap(const std::shared_ptr<ui::Button>& sender) {
    if (auto listener = delegate.lock()) listener->headerViewBtnClick(sender);
}

// showAllBtnClick does nothing by default, so a delegate that does not override it ignores this
// tap.
void QXSectionZeroHeadView::showAllTap(const std::shared_ptr<ui::Button>& sender) {
    if (auto listener = delegate.lock()) listener->showAllBtnClick(sender);
}
