#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

using ui::TableView;
using ui::TableViewCell;
using ui::View;

struct Setter {
    std::string name;
    // Sets the property to a value other than its default.
    std::function<void(TableView&, TableViewCell&)> change;
};

// Each drawn property of the table and its cells announces a change, so a
// window redraws; setting the value it already has announces nothing.
TEST(TableDrawnStateTest, SettersMarkTheDisplayChangedOnlyWhenTheValueChanges) {
    const Setter setters[] = {
        {"separatorStyle",
         [](TableView& t, TableViewCell&) { t.setSeparatorStyle(ui::TableViewCellSeparatorStyle::None); }},
        {"separatorColor", [](TableView& t, TableViewCell&) { t.setSeparatorColor(ui::Color::rgba(1, 0, 0)); }},
        {"table separatorInset",
         [](TableView& t, TableViewCell&) {
             t.setSeparatorInset({0, 40, 0, 0});
         }},
        {"selectionStyle",
         [](TableView&, TableViewCell& c) { c.setSelectionStyle(ui::TableViewCellSelectionStyle::None); }},
        {"accessoryType",
         [](TableView&, TableViewCell& c) { c.setAccessoryType(ui::TableViewCellAccessoryType::Checkmark); }},
        {"cell separatorInset",
         [](TableView&, TableViewCell& c) {
             c.setSeparatorInset({0, 0, 0, 0});
         }},
    };
    for (const auto& setter : setters) {
        auto table = std::make_shared<TableView>();
        auto cell = std::make_shared<TableViewCell>();
        auto before = View::displayGeneration();
        setter.change(*table, *cell);
        EXPECT_GT(View::displayGeneration(), before) << setter.name;
        before = View::displayGeneration();
        setter.change(*table, *cell);
        EXPECT_EQ(View::displayGeneration(), before) << setter.name << " set again";
    }
}

}  // namespace
