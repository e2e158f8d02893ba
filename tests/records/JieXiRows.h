// The rows of a category tree drawn in YVJieXiView tiles (the lesson tree,
// the wrong-question book), found by the name they show and tapped as a
// person does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "records/YVJieXiView.h"

namespace qd::test {

class JieXiRows {
public:
    explicit JieXiRows(ui::Driver& driver) : driver_(driver) {}

    // The visible row showing exactly the name, or nothing.
    std::shared_ptr<YVJieXiView> named(const std::string& name) const {
        return std::dynamic_pointer_cast<YVJieXiView>(driver_.find([&](const ui::View& view) {
            auto row = dynamic_cast<const YVJieXiView*>(&view);
            auto label = row ? row->name.lock() : nullptr;
            return label && label->text() == name && !view.isHidden();
        }));
    }

    // The visible rows' names, top to bottom as drawn.
    std::vector<std::string> names() const {
        std::vector<std::pair<double, std::string>> rows;
        for (const auto& view : driver_.findAll(
                 [](const ui::View& v) { return dynamic_cast<const YVJieXiView*>(&v) != nullptr && !v.isHidden(); })) {
            auto label = std::static_pointer_cast<YVJieXiView>(view)->name.lock();
            if (label) rows.emplace_back(view->convertPointToView({0, 0}, nullptr).y, label->text());
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> names;
        for (const auto& row : rows) names.push_back(row.second);
        return names;
    }

    // Taps the row, or its "查看" button.
    void tap(const std::string& name) { tapPart(name, false); }
    void tapView(const std::string& name) { tapPart(name, true); }

private:
    void tapPart(const std::string& name, bool viewButton) {
        auto row = named(name);
        ASSERT_TRUE(row) << name;
        ASSERT_TRUE(viewButton ? driver_.tap(row->jiexiBtn.lock()) : driver_.tap(row)) << name;
        driver_.step(1);
    }

    ui::Driver& driver_;
};

}  // namespace qd::test
