/*
 * Fills one home news row from a news record. Each outlet is reached through a weak reference and
 * skipped once its view is gone. setData_baseUrl stores the record and then sets headline, column,
 * comment count, trimmed time and picture. displayTime does the trimming on its own, so it can be
 * used without a cell.
 */
#include "home/QXMain_RootNewCell.h"

#include "core/QXSimpleAPI.h"
#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/netimage/URLImage.h"

QD_REGISTER_UI_CLASS(QXMain_RootNewCell);

namespace {

// Both lengths count UTF-16 units, as utf16Length and utf16Substring measure them.
constexpr std::size_t kFullTimeLength = 19;   // "2000-01-01 00:00:00"
constexpr std::size_t kShownTimeLength = 16;  // "2000-01-01 00:00"

void setText(const std::weak_ptr<ui::Label>& outlet, const std::string& text) {
    if (auto label = outlet.lock()) label->setText(text);
}

}  // namespace

void QXMain_RootNewCell::outlets(ui::OutletTable<QXMain_RootNewCell>& table) {
    table.outlet("iconView", &QXMain_RootNewCell::iconView)
        .outlet("titleLabel", &QXMain_RootNewCell::titleLabel)
        .outlet("titleTypeLabel", &QXMain_RootNewCell::titleTypeLabel)
        .outlet("timeLabel", &QXMain_RootNewCell::timeLabel)
        .outlet("commentLabel", &QXMain_RootNewCell::commentLabel);
}

std::string QXMain_RootNewCell::displayTime(const fnd::Value& createTime) {
    std::string text = textfields::textOrEmpty(createTime);
    // "2000-01-01 00:00:00" (19 units) becomes "2000-01-01 00:00", while "2000-01-01" (10 units)
    // is kept whole. Any text of 19 units or more is cut to its first 16.
    if (fnd::text::utf16Length(text) < kFullTimeLength) return text;
    return fnd::text::utf16Substring(text, 0, kShownTimeLength);
}

void QXMain_RootNewCell::setData_baseUrl(const QXNewsModelPtr& news, const fnd::Value&) {
    model = news;
    // The record is stored before the null test, so a null record leaves the labels as they were.
    if (!news) return;
    setText(titleLabel, textfields::textOrEmpty(news->title));
    const std::string column = textfields::textOrEmpty(news->newsTypeTitle);
    // No column title gives an empty label rather than "[]".
    setText(titleTypeLabel, column.empty() ? std::string() : "[" + column + "]");
    setText(commentLabel, textfields::countOrZero(news->commentCount) + "条");
    setText(timeLabel, displayTime(news->createTime));
    if (auto view = iconView.lock()) {
        std::string url = textfields::textOrEmpty(news->imagePath);
        // The placeholder comes from fetchCacheImageWithUrl for this address, with
        // kPlaceholderImage as the named fallback.
        auto placeholder = QXSimpleAPI::fetchCacheImageWithUrl(url, kPlaceholderImage);
        // Also for no address: a reused view must drop the download it started for another row.
        netimage::setImageWithURL(view, url, placeholder);
    }
}
