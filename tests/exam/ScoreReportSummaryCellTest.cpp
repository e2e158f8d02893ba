// The paper report's summary: each figure large in its colour with a small
// grey unit, the rank's figure before " /", and the row as high as the cell
// lays itself out.
#include "exam/reports/YVChengjidanTableViewCell.h"

#include <gtest/gtest.h>

#include "platform/foundation/Value.h"
#include "tests/support/TestEnvironment.h"

namespace {

class ScoreReportSummaryCellTest : public qd::test::PlatformTest {};

TEST_F(ScoreReportSummaryCellTest, FiguresAreLargeAndColouredTheirUnitsSmallAndGrey) {
    auto cell = YVChengjidanTableViewCell::summary(320);
    // The summary takes figures as strings or numbers. doTime 125 shows as "2.1 分钟". 125 s over 50
    // done shows as "2.5 秒/每道". rank and doUsersCount join as "12 /3456".
    cell->setValueForYVChengjidanTableViewCell(
        fnd::Dictionary{{"SubjectTitle", "2025年国家公务员录用考试《行测》真题（副省级）"},
                        {"createTime", "1765704600"},
                        {"doCount", "50"},
                        {"doTime", 125},
                        {"doRightCount", 71},
                        {"rank", "12"},
                        {"doUsersCount", 3456}});
    struct Case {
        std::shared_ptr<ui::Label> label;
        const char* text;
        std::size_t figureLength;
        ui::Color colour;
    };
    // figureLength is the figure's character count ("71" is 2, "2.1" is 3), so index figureLength
    // is the first unit character, the space. For the rank the unit is " /3456".
    const Case cases[] = {{cell->daduiLabel, "71 道", 2, ui::Color::rgb255(38, 135, 194)},
                          {cell->yongshi, "2.1 分钟", 3, ui::Color::rgb255(142, 158, 66)},
                          {cell->sudu, "2.5 秒/每道", 3, ui::Color::rgb255(205, 90, 166)},
                          {cell->paiming, "12 /3456", 2, ui::Color::rgb255(189, 127, 93)}};
    for (const auto& c : cases) {
        const ui::AttributedString text = c.label->attributedText();
        EXPECT_EQ(text.string(), c.text);
        const auto figure = text.attributesAtIndex(0);
        const auto unit = text.attributesAtIndex(c.figureLength);
        EXPECT_EQ(figure.font->pointSize, 40) << c.text;
        EXPECT_EQ(figure.foregroundColor, c.colour) << c.text;
        // Checking the last figure character as well as the first pins the size change to exactly
        // the figure's end.
        EXPECT_EQ(text.attributesAtIndex(c.figureLength - 1).font->pointSize, 40) << c.text;
        EXPECT_EQ(unit.font->pointSize, 16) << c.text;
        EXPECT_EQ(unit.foregroundColor, ui::Color::darkGrayColor()) << c.text;
    }
    EXPECT_EQ(cell->dateLabel->text(), "交卷时间 2025-12-14 17:30");
    // The date label starts 25 points below the height of the name label. The cell's height ends
    // at the bottom of mpCheckResultIV.
    EXPECT_EQ(cell->dateLabel->frame().origin.y, cell->nameLabel->frame().size.height + 25);
    EXPECT_EQ(cell->height(), cell->mpCheckResultIV->frame().maxY());
    EXPECT_GT(cell->nameLabel->frame().size.height, 20) << "the long title takes two lines";
}

}  // namespace
