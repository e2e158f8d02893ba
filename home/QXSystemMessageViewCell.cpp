/*
 * Fills one row of the system-message list from a message dictionary and sizes it. setDictModel
 * writes the title, the day and the unread dot. layoutSubviews places the title and the date from
 * the title's measured height, and sizeThatFits adds up the same heights, so the table's row
 * height matches the laid-out frames. The outlets are weak, so each step skips a view that is
 * gone.
 */
#include "home/QXSystemMessageViewCell.h"

#include "core/QXSimpleAPI.h"
#include "core/TextFields.h"

QD_REGISTER_UI_CLASS(QXSystemMessageViewCell);

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The next search starts at at + to.size(), after the text just put in, so a replacement that
    // itself contains `from` is not matched again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

void QXSystemMessageViewCell::outlets(ui::OutletTable<QXSystemMessageViewCell>& table) {
    table.outlet("_mpUnreadIcon", &QXSystemMessageViewCell::_mpUnreadIcon)
        .outlet("_mpTitleLabel", &QXSystemMessageViewCell::_mpTitleLabel)
        .outlet("_mpTimeLabel", &QXSystemMessageViewCell::_mpTimeLabel);
}

std::string QXSystemMessageViewCell::titleText(const std::string& title) {
    std::string shown = title;
    replaceAll(shown, "【", "[");
    replaceAll(shown, "】", "] ");
    return shown;
}

std::string QXSystemMessageViewCell::dayText(const fnd::Value& createTime) {
    if (createTime.isNil()) return "";
    // createTime is in milliseconds, so dividing by 1000 gives the seconds the formatter takes;
    // 1700000000123 becomes 1700000000.
    return QXSimpleAPI::timeWithFormat("yyyy-MM-dd", static_cast<std::uint64_t>(createTime.integerValue() / 1000));
}

void QXSystemMessageViewCell::setDictModel(const fnd::Value& message) {
    if (auto label = _mpTitleLabel.lock())
        label->setText(titleText(textfields::textOrEmpty(message.safeObjectForKey("title"))));
    if (auto label = _mpTimeLabel.lock()) label->setText(dayText(message.safeObjectForKey("createTime")));
    // The dot hides for any nonzero isRead and shows only for 0.
    if (auto dot = _mpUnreadIcon.lock()) dot->setHidden(message.safeObjectForKey("isRead").integerValue() != 0);
}

double QXSystemMessageViewCell::titleHeight(double width) const {
    auto label = _mpTitleLabel.lock();
    if (!label) return 0;
    // The text is measured at the cell width less the left column and the right margin, e.g. 375 -
    // 30 - 12 = 333 points, with a 2000-point height so the title can wrap freely. Without the
    // label this returns 0, and both layout and sizing then leave no room for the title.
    return QXSimpleAPI::getContentSizeWithText(label->text(), label->font(), {width - kTitleLeft - kMargin, 2000})
        .height;
}

// The title wraps under the dot's column; the date follows it.
void QXSystemMessageViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double width = bounds().width();
    const double height = titleHeight(width);
    if (auto label = _mpTitleLabel.lock()) label->setFrame({kTitleLeft, kMargin, width - kTitleLeft - kMargin, height});
    if (auto label = _mpTimeLabel.lock()) label->setFrame({kTitleLeft, kMargin + height + 6, 200, kDateHeight});
}

ui::Size QXSystemMessageViewCell::sizeThatFits(ui::Size size) const {
    // This is the same sum that layoutSubviews lays out: 12 + title + 6 + 16 + 12, so a 20-point
    // title gives a 66-point row.
    return {size.width, kMargin + titleHeight(size.width) + 6 + kDateHeight + kMargin};
}
