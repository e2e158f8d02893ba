// A review-centre tab shown as the review centre shows it: a small host
// screen with the one table the tab fills, pushed on the window's
// navigation after the demo account's login, against the sample server.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "records/YVFuXiHost.h"
#include "records/YVFuXiTab.h"
#include "records/YVJieXiView.h"
#include "tests/account/LoginFlowTest.h"

namespace qd::test {

// Shows one tab in its table and counts what the tab asks of it.
class TabHost : public ui::ViewController,
                public YVFuXiHost,
                public ui::TableViewDataSource,
                public ui::TableViewDelegate {
public:
    std::shared_ptr<YVFuXiTab> tab;
    std::shared_ptr<ui::TableView> table;
    int changes = 0;
    int freshEnded = 0;

    void viewDidLoad() override {
        ViewController::viewDidLoad();
        table = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
        auto self = std::static_pointer_cast<TabHost>(shared_from_this());
        table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
        view()->addSubview(table);
    }

    void endFresh() override { ++freshEnded; }
    void tabDidChange(const YVFuXiTab&) override {
        ++changes;
        table->reloadData();
    }
    void reloadCurrentTab() override { tab->reload(); }
    void push(const std::shared_ptr<ui::ViewController>& screen) override {
        navigationController()->pushViewController(screen, false);
    }
    std::shared_ptr<ui::ViewController> hostViewController() override {
        return std::static_pointer_cast<ui::ViewController>(shared_from_this());
    }
    std::shared_ptr<ui::TableView> hostTable() override { return table; }
    bool isCurrentTab(const YVFuXiTab& shown) const override { return &shown == tab.get(); }

    long numberOfSectionsInTableView(const Table&) override { return tab->numberOfSections(); }
    long tableView_numberOfRowsInSection(const Table&, long section) override { return tab->numberOfRows(section); }
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const Table& t, const ui::IndexPath& ip) override {
        return tab->cellForRow(t, ip);
    }
    double tableView_heightForRowAtIndexPath(const Table&, const ui::IndexPath& ip) override {
        return tab->heightForRow(ip);
    }
    double tableView_heightForHeaderInSection(const Table&, long section) override {
        return tab->heightForHeader(section);
    }
    ui::ViewPtr tableView_viewForHeaderInSection(const Table&, long section) override {
        return tab->viewForHeader(section);
    }
};

class ReviewTabTest : public qd::test::LoginFlowTest {
protected:
    template <class Tab>
    std::shared_ptr<Tab> show() {
        host = std::make_shared<TabHost>();
        auto tab = std::make_shared<Tab>();
        host->tab = tab;
        tab->attach(std::static_pointer_cast<YVFuXiHost>(host));
        navigation()->pushViewController(host, false);
        driver.step(1);
        const int before = host->changes;
        tab->reload();
        EXPECT_TRUE(runUntil([&] { return host->changes > before && networkIdle(); }));
        return tab;
    }

    std::shared_ptr<YVJieXiView> rowNamed(const std::string& name) {
        return std::dynamic_pointer_cast<YVJieXiView>(driver.find([&](const ui::View& view) {
            auto row = dynamic_cast<const YVJieXiView*>(&view);
            auto label = row ? row->name.lock() : nullptr;
            return label && label->text() == name && !view.isHidden();
        }));
    }

    void tap(const std::string& name) {
        auto row = rowNamed(name);
        ASSERT_TRUE(row) << name;
        ASSERT_TRUE(driver.tap(row)) << name;
        driver.step(1);
    }

    void tapView(const std::string& name) {
        auto row = rowNamed(name);
        ASSERT_TRUE(row) << name;
        ASSERT_TRUE(driver.tap(row->jiexiBtn.lock())) << name;
        driver.step(1);
    }

    // The rows' names top to bottom as drawn.
    std::vector<std::string> rowNames() {
        std::vector<std::pair<double, std::string>> rows;
        for (const auto& view : driver.findAll([](const ui::View& v) {
                 return dynamic_cast<const YVJieXiView*>(&v) != nullptr && !v.isHidden();
             })) {
            auto label = std::static_pointer_cast<YVJieXiView>(view)->name.lock();
            if (label) rows.emplace_back(view->convertPointToView({0, 0}, nullptr).y, label->text());
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> names;
        for (const auto& row : rows) names.push_back(row.second);
        return names;
    }

    std::shared_ptr<TabHost> host;
};

}  // namespace qd::test
