/*
 * Draws the score sheet into one scroll view. reloadData clears it and stacks, top-down, an
 * optional summary and then one heading with its tile grid per section; each step returns the y
 * where the next begins, and the last y becomes the content height. The public lists are read only
 * during reloadData, so the setters must come before it. A heading tap flips that section's flag
 * in closeArray and redraws everything. A tile tap reaches the weak delegate with the tile's
 * number and an index path.
 */
#include "mocks/results/QXResultsScoreSheet.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/QXNavigationBarLook.h"

namespace {

constexpr double kSpacing = 20;
constexpr double kInset = 10;
constexpr double kSectionPadding = 15;
// Tiles per row; together with kInset and kSpacing it fixes the tile size in addSection.
constexpr int kColumns = 5;

std::shared_ptr<ui::Label> label(const ui::Rect& frame, const std::string& text, const ui::Font& font,
                                 const ui::Color& colour) {
    auto made = std::make_shared<ui::Label>(frame);
    made->setText(text);
    made->setFont(font);
    made->setTextColor(colour);
    made->setTextAlignment(ui::TextAlignment::Center);
    // Every label shrinks its text to its width; addSummary turns this off for the subject.
    made->setAdjustsFontSizeToFitWidth(true);
    return made;
}

}  // namespace

std::shared_ptr<QXResultsScoreSheet> QXResultsScoreSheet::make(const ui::Rect& frame) {
    auto sheet = std::make_shared<QXResultsScoreSheet>(frame);
    sheet->setBackgroundColor(ui::Color::whiteColor());
    // scrollView_ is created only here, not in the constructor, and reloadData dereferences it, so
    // sheets must come from make.
    sheet->scrollView_ = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, frame.size.width, frame.size.height});
    sheet->scrollView_->setBackgroundColor(ui::Color::whiteColor());
    sheet->addSubview(sheet->scrollView_);
    return sheet;
}

void QXResultsScoreSheet::reloadData() {
    // Iterates a copy of the subview list, so removing children cannot disturb the loop.
    for (const auto& child : std::vector<ui::ViewPtr>(scrollView_->subviews())) child->removeFromSuperview();
    const double width = bounds().size.width;
    // The summary appears only for the score kind with a report; otherwise sections start at y 0.
    double top = type == kScoreSheet && dataModel ? addSummary(width) : 0;
    for (std::size_t section = 0; section < dataArray.size(); ++section) top = addSection(section, top, width);
    // The content height is the y after the last section, so scrolling covers exactly what was
    // laid out.
    scrollView_->setContentSize({width, top});
}

double QXResultsScoreSheet::addSummary(double width) {
    const auto& report = *dataModel;
    const ui::Color grey = ui::Color::hex(0x888888);
    const ui::Color ink = ui::Color::hex(0x333333);
    auto subject = label({15, 14, width - 30, 44}, report.subjectTitle, ui::Font::boldSystemFontOfSize(17), ink);
    // A long title takes two lines rather than shrinking or losing its end.
    subject->setAdjustsFontSizeToFitWidth(false);
    subject->setNumberOfLines(2);
    scrollView_->addSubview(subject);
    // A report without an author still shows the setter line, with an empty name.
    const std::string teacher = report.author ? report.author->nickname : std::string();
    scrollView_->addSubview(
        label({15, 60, width - 30, 20}, fnd::format("出题老师：%@", teacher), ui::Font::systemFontOfSize(14), grey));
    auto score = label({15, 86, width - 30, 60}, fnd::format("%lld", report.score), ui::Font::boldSystemFontOfSize(52),
                       qxu::themeColor());
    score->accessibilityIdentifier = "resultsScore";
    scrollView_->addSubview(score);
    scrollView_->addSubview(
        label({15, 146, width - 30, 20}, report.tip, ui::Font::systemFontOfSize(14), qxu::themeColor()));
    const std::vector<std::pair<std::string, std::string>> figures = {
        {fnd::format("%lld", report.doTime / 60), "用时(分钟)"},
        {fnd::format("%lld", report.doSpeed), "速度(秒/题)"},
        {fnd::format("%lld/%lld", report.rank, report.doTotal), "排名"},
    };
    // The three figures share the width equally: 125 points each on a 375-point sheet.
    const double column = width / static_cast<double>(figures.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const double x = column * static_cast<double>(i);
        scrollView_->addSubview(label({x, 180, column, 24}, figures[i].first, ui::Font::boldSystemFontOfSize(18), ink));
        scrollView_->addSubview(label({x, 204, column, 18}, figures[i].second, ui::Font::systemFontOfSize(12), grey));
    }
    // The divider fills the summary's last point; the fixed 236 returned below clears the lowest
    // labels, which end at y 222.
    auto rule = std::make_shared<ui::View>(ui::Rect{0, kSummaryHeight - 1, width, 1});
    rule->setBackgroundColor(ui::Color::hex(0xE6E6E6));
    scrollView_->addSubview(rule);
    return kSummaryHeight;
}

double QXResultsScoreSheet::addSection(std::size_t section, double top, double width) {
    // A missing fold flag counts as open, so closeArray may be shorter than dataArray.
    const bool folded = section < closeArray.size() && closeArray[section];
    auto heading = ui::Button::buttonWithType(ui::ButtonType::Custom);
    heading->setFrame({0, top, width, kHeaderHeight});
    heading->setBackgroundColor(ui::Color::hex(0xF5F5F5));
    heading->accessibilityIdentifier = "sheetFold";
    // The section is captured by value, so each heading toggles its own section; the buttons are
    // rebuilt on every redraw.
    heading->addTarget(ui::TargetAction::block(fnd::bindToOwner<const fnd::ObjectPtr&>(
                           this, [this, section](const fnd::ObjectPtr&) { toggle(section); })),
                       ui::ControlEvent::TouchUpInside);
    scrollView_->addSubview(heading);
    auto title = std::make_shared<ui::Label>(ui::Rect{15, 0, width - 60, kHeaderHeight});
    title->setText(section < headInforArray.size() ? headInforArray[section] : std::string());
    title->setFont(ui::Font::boldSystemFontOfSize(15));
    title->setTextColor(ui::Color::hex(0x333333));
    // The title and arrow take no touches, leaving the whole heading tappable.
    title->userInteractionEnabled = false;
    heading->addSubview(title);
    auto arrow = std::make_shared<ui::ImageView>(ui::Rect{width - 35, 10, 20, 20});
    arrow->setImage(ui::Image::imageNamed(folded ? "content_展开块关" : "content_展开块开"));
    arrow->userInteractionEnabled = false;
    heading->addSubview(arrow);
    top += kHeaderHeight;
    // A folded or empty section is just its 40-point heading.
    if (folded || dataArray[section].empty()) return top;

    // Five tiles, four 20-point gaps and two 10-point insets fill the width: on 375 points the
    // side is (375 - 100) / 5 = 55, and the fifth tile ends at 10 + 4 × 75 + 55 = 365.
    const double side = (width - 100) / kColumns;
    const auto& tiles = dataArray[section];
    for (std::size_t row = 0; row < tiles.size(); ++row) {
        // Tiles fill rows left to right: tile 7 lands in column 2 of the second row.
        const double x = kInset + static_cast<double>(row % kColumns) * (side + kSpacing);
        const double y = top + kSectionPadding + static_cast<double>(row / kColumns) * (side + kSpacing);
        auto tile = ui::Button::buttonWithType(ui::ButtonType::Custom);
        tile->setFrame({x, y, side, side});
        // A set select flag means answered right, which gives the right-answer disc; any other
        // tile gets the wrong-answer one.
        const bool right = tiles[row]->select;
        tile->setBackgroundImage(ui::Image::imageNamed(right ? "content_题号-正确" : "content_题号-错误"),
                                 ui::ControlState::Normal);
        tile->setTitle(tiles[row]->count, ui::ControlState::Normal);
        tile->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
        tile->titleLabel()->setFont(ui::Font::systemFontOfSize(17));
        tile->accessibilityIdentifier = "sheetTile." + tiles[row]->count;
        tile->addTarget(ui::TargetAction::block(fnd::bindToOwner<const fnd::ObjectPtr&>(
                            this, [this, section, row](const fnd::ObjectPtr&) { tapTile(section, row); })),
                        ui::ControlEvent::TouchUpInside);
        scrollView_->addSubview(tile);
    }
    // The row count rounds up: 12 tiles give 3 rows, and with 55-point tiles the section ends at
    // top + 30 + 165 + 40 = top + 235.
    const auto rows = static_cast<double>((tiles.size() + kColumns - 1) / kColumns);
    return top + 2 * kSectionPadding + rows * side + (rows - 1) * kSpacing;
}

void QXResultsScoreSheet::toggle(std::size_t section) {
    // For a section beyond the flags, closeArray first grows with open entries, so the first tap
    // folds it.
    if (section >= closeArray.size()) closeArray.resize(section + 1, false);
    closeArray[section] = !closeArray[section];
    // The whole sheet is redrawn, so the content height shrinks or grows with the fold.
    reloadData();
}

void QXResultsScoreSheet::tapTile(std::size_t section, std::size_t row) {
    // The indices are checked again because the lists may have been replaced since this tile's
    // closure was made.
    if (section >= dataArray.size() || row >= dataArray[section].size()) return;
    // The delegate is held weakly; once the listener is gone, a tap does nothing.
    if (auto listener = delegate.lock())
        listener->cellClickWithNumber(dataArray[section][row]->count,
                                      ui::IndexPath::forItem(static_cast<long>(row), static_cast<long>(section)));
}
