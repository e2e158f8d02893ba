/*
 * Checks small shell helpers: two hex-colour readers that give different colours on failure, the
 * setters and getters that change one part of a view's frame, a table cell made when none is
 * queued, and a deep copy of nested dictionaries that drops what it cannot copy.
 */
#include <gtest/gtest.h>

#include "shell/HexColor.h"
#include "shell/UITableViewCellAdditions.h"
#include "shell/UIViewAdditions.h"

namespace {

TEST(HexColor, ReadsSixDigitTextsAfterTheirPrefixes) {
    struct Case {
        const char* text;
        bool readable;
    };
    // The expected colour for every readable text is the bytes of 23acc4 over 255: 0x23 = 35, 0xac
    // = 172 and 0xc4 = 196.
    const ui::Color theme = ui::Color::rgba(35 / 255.0f, 172 / 255.0f, 196 / 255.0f);
    // Surrounding blanks, a "#", a "0x" or "0X" prefix, and "0x#" are all accepted. A "#0X"
    // prefix, three digits, seven digits and empty text are not.
    const Case cases[] = {
        {"#23acc4", true}, {"  23ACC4\n", true}, {"0X23ACC4", true},   {"0x#23acc4", true},
        {"#FFF", false},   {"#1234567", false},  {"#0X23ACC4", false}, {"", false},
    };
    for (const auto& c : cases) {
        // The two readers differ only on unreadable text: BgColor falls back to black, QXUtil to
        // clear.
        EXPECT_EQ(BgColor::hexStringToColor(c.text), c.readable ? theme : ui::Color::blackColor()) << c.text;
        EXPECT_EQ(QXUtil::colorWithHex(c.text), c.readable ? theme : ui::Color::clearColor()) << c.text;
    }
    // Six characters that are not hex digits are expected to give rgba(0,0,0), not a failure.
    EXPECT_EQ(BgColor::hexStringToColor("ZZ0000"), ui::Color::rgba(0, 0, 0));
}

TEST(ViewAdditions, SetOnePartOfTheFrameAtATime) {
    ui::View view(ui::Rect{{10, 20}, {30, 40}});
    setFrameX(view, 1);
    setFrameY(view, 2);
    setFrameWidth(view, 3);
    setFrameHeight(view, 4);
    EXPECT_EQ(view.frame(), (ui::Rect{{1, 2}, {3, 4}}));
    setCenterX(view, 10);
    setCenterY(view, 20);
    // The width is 3 and the height 4, so centre x 10 gives origin 10 - 1.5 = 8.5 and centre y 20
    // gives 20 - 2 = 18.
    EXPECT_EQ(view.frame().origin, (ui::Point{8.5, 18}));
    setSize(view, {6, 8});
    // setSize keeps the origin; setZeroOrigin then moves it to 0,0 and keeps the 6 by 8 size.
    setZeroOrigin(view);
    EXPECT_EQ(view.frame(), (ui::Rect{{0, 0}, {6, 8}}));
    EXPECT_EQ(getFrameRight(view), 6);
    EXPECT_EQ(getFrameBottom(view), 8);
}

TEST(CellAdditions, AnEmptyQueueGivesANewDefaultCell) {
    // A new table view has nothing queued, so a cell is made with the reuse identifier
    // "identifier".
    auto cell = cellWithTableView(std::make_shared<ui::TableView>());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "identifier");
}

}  // namespace

#include "shell/DictionaryAdditions.h"

namespace {

TEST(DictionaryAdditions, DeepCopiesNestedDictionariesAndLeavesOutWhatCannotBeCopied) {
    fnd::Value original(
        fnd::Dictionary{{"inner", fnd::Dictionary{{"a", 1}, {"o", fnd::Value(std::make_shared<fnd::Object>())}}},
                        {"list", fnd::Value::array({1, 2})},
                        {"o", fnd::Value(std::make_shared<fnd::Object>())}});
    fnd::Value copy = mutableDeepCopy(original);
    // The "o" entries hold an Object, and they are left out at both levels; the array is kept.
    EXPECT_EQ(copy.dictionary().keys(), (std::vector<std::string>{"inner", "list"}));
    EXPECT_EQ(copy["inner"].dictionary().keys(), (std::vector<std::string>{"a"}));
    // Changing the copy's "list" leaves the original's two elements in place, so the copy does not
    // share the array.
    copy.mutableDictionary().set("list", 0);
    EXPECT_EQ(original["list"].count(), 2u);
}

}  // namespace
