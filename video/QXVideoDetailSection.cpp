/*
 * Gives every detail section its shared behaviour: template-cell heights, a titled header and
 * footer shown only while the section has rows, and the wiring of video tiles to the screen.
 * Subclasses supply rows, identifier and configure, and optionally a title.
 */
#include "video/QXVideoDetailSection.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "video/QXVideo_DetailVideoCell.h"
#include "video/QXVideo_DetailViewController.h"

double QXVideoDetailSection::rowHeight(const ui::TableViewPtr& table, const ui::IndexPath& indexPath) const {
    // The closure fills the table's template cell through the same `configure` as a shown row, so
    // measured and shown heights agree. `wire` is not called, so the template gets no targets.
    return table->heightForCellWithIdentifier(
        identifier(), indexPath,
        [this, row = indexPath.row](const ui::TableViewCellPtr& cell) { configure(cell, row); });
}

// A title and at least one row are both needed. For example, a titled section with 0 rows gets a
// header height of 0 and a footer height of 0.
double QXVideoDetailSection::headerHeight(long rows) const { return title() && rows > 0 ? kHeaderHeight : 0; }

double QXVideoDetailSection::footerHeight(long rows) const { return title() && rows > 0 ? kFooterHeight : 0; }

ui::ViewPtr QXVideoDetailSection::headerView(double width, long rows) const {
    auto text = title();
    // Checks the height as well as the title, so a titled section with no rows returns no view,
    // matching its zero height.
    if (!text || headerHeight(rows) <= 0) return nullptr;
    return titledHeader(width, *text);
}

ui::ViewPtr QXVideoDetailSection::titledHeader(double width, const std::string& text) {
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, kHeaderHeight});
    header->setBackgroundColor(ui::Color::whiteColor());
    // The label starts 8 points in and is width-8 wide, stretching with the header when the
    // header's width changes.
    auto label = std::make_shared<ui::Label>(ui::Rect{8, 0, width - 8, kHeaderHeight});
    label->setBackgroundColor(ui::Color::whiteColor());
    label->setTextColor(ui::Color::white(0.235));
    label->setFont(ui::Font::systemFontOfSize(15));
    label->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    label->setText(text);
    header->addSubview(label);
    auto line = std::make_shared<ui::ImageView>(ui::Image::imageNamed("通用_水平线"));
    // The line occupies the header's last point, from kHeaderHeight-1 (35) down to 36.
    line->setFrame({0, kHeaderHeight - 1, width, 1});
    line->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    header->addSubview(line);
    return header;
}

void QXVideoDetailSection::wireVideoTiles(const ui::TableViewCellPtr& cell) const {
    auto videos = std::dynamic_pointer_cast<QXVideo_DetailVideoCell>(cell);
    if (!videos) return;
    auto screen = screen_.self<QXVideo_DetailViewController>();
    // `controlView` holds weak references; a tile already released is skipped rather than wired.
    for (const auto& half : videos->controlView) {
        if (auto control = half.lock())
            control->addTarget(screen, &QXVideo_DetailViewController::onPlayVideo, ui::ControlEvent::TouchUpInside);
    }
}
