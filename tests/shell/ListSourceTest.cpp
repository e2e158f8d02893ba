// A list told by row, shown both ways: rows in one section, and cards each
// in a section of its own with their gaps; a tap reaches the row it shows,
// and a table screen answers through the same source.
#include "shell/ListSource.h"

#include <gtest/gtest.h>

#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "shell/QXUTableViewController.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Row texts, indexed by the row that rowAt gives in either look.
const std::vector<std::string> kNames = {"言语理解", "数量关系", "判断推理"};

// A template so the same row behaviour can sit on a plain table source or on a table screen.
template <class Base>
class Names : public ListSource<Base> {
public:
    std::vector<long> tapped;

protected:
    long rowCount() override { return static_cast<long>(kNames.size()); }
    ui::TableViewCellPtr cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override {
        auto cell = table->dequeueReusableCellWithIdentifier("row", at);
        // Uses rowAt instead of at.row because in the cards look the row comes from the section;
        // the .at call throws on a row past the list.
        cell->textLabel()->setText(kNames.at(static_cast<std::size_t>(this->rowAt(at))));
        return cell;
    }
    // A fixed height of 50, which the card spacing arithmetic below relies on.
    double heightAt(const ui::TableViewPtr&, const ui::IndexPath&) override { return 50; }
    void tappedAt(const ui::TableViewPtr&, const ui::IndexPath& at) override { tapped.push_back(this->rowAt(at)); }
};

class ListSourceTest : public qd::test::PlatformTest {
protected:
    // Serves as both data source and delegate. The table is reloaded and laid out here so its
    // cells are on screen before the driver looks for their text.
    void show(const ListLook& look) {
        source = std::make_shared<Names<TableProtocols>>();
        source->setListLook(look);
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        table = std::make_shared<ui::TableView>(window->bounds());
        table->registerClass<ui::TableViewCell>("row");
        table->setDataSource(source);
        table->setDelegate(source);
        window->addSubview(table);
        table->reloadData();
        table->layoutIfNeeded();
    }
    double topOf(const std::string& text) {
        auto view = driver.viewOnScreenWithText(text);
        // Gives the top edge in window coordinates (converted to no view), or -1 when the text is
        // not on screen.
        return view ? view->convertRectToView(view->bounds(), nullptr).minY() : -1;
    }

    std::shared_ptr<Names<TableProtocols>> source;
    std::shared_ptr<ui::Window> window;
    ui::TableViewPtr table;
    ui::Driver driver;
};

TEST_F(ListSourceTest, RowsStandInOneSectionAndATapReachesTheRowShown) {
    // The default look gives one section of three rows; tapping the third text records row 2.
    show({});
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    ASSERT_TRUE(driver.tapText("判断推理"));
    EXPECT_EQ(source->tapped, std::vector<long>{2});
}

TEST_F(ListSourceTest, CardsStandEachInASectionWithTheGapsBetween) {
    // Cards with a gap of 1 above and 10 below give one section per row, so three sections of one
    // row each.
    show({.shape = ListLook::Shape::Cards, .gapAbove = 1, .gapBelow = 10});
    EXPECT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRowsInSection(2), 1);
    // Each card is 50 high, with 1 above and 10 below it.
    EXPECT_DOUBLE_EQ(topOf("数量关系") - topOf("言语理解"), 61);
    EXPECT_DOUBLE_EQ(topOf("判断推理") - topOf("数量关系"), 61);
    // A tap in the second card maps back to row 1.
    ASSERT_TRUE(driver.tapText("数量关系"));
    EXPECT_EQ(source->tapped, std::vector<long>{1});
}

TEST_F(ListSourceTest, ATableScreenAnswersItsTableThroughTheSource) {
    // The screen is its own source. Its table exists only once the window shows it, so the cell
    // class is registered afterwards.
    auto screen = std::make_shared<Names<QXUTableViewController>>();
    screen->setListLook({.shape = ListLook::Shape::Cards});
    window = std::make_shared<ui::Window>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    auto screenTable = screen->tableView();
    ASSERT_NE(screenTable, nullptr);
    screenTable->registerClass<ui::TableViewCell>("row");
    screenTable->reloadData();
    screenTable->layoutIfNeeded();
    EXPECT_EQ(screenTable->numberOfSections(), 3);
    ASSERT_TRUE(driver.tapText("言语理解"));
    EXPECT_EQ(screen->tapped, std::vector<long>{0});
}

}  // namespace
