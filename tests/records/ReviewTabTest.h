// A review-centre tab shown as the review centre shows it: a small host
// screen with the one table the tab fills, pushed on the window's
// navigation after the demo account's login, against the sample server.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "records/YVFuXiHost.h"
#include "records/YVFuXiTab.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/records/JieXiRows.h"

namespace qd::test {

// Shows one tab in its table and counts what the tab asks of it.
class TabHost : public ui::ViewController,
                public YVFuXiHost,
                public ui::TableViewDataSource,
                public ui::TableViewDelegate {
public:
    // Every data-source and delegate call below is forwarded to this tab, so it must be set before
    // the table first asks for rows; show() sets it before the push.
    std::shared_ptr<YVFuXiTab> tab;
    std::shared_ptr<ui::TableView> table;
    // Counts tabDidChange calls; show() waits for this to rise past its value before the reload,
    // so the reload's answer has reached the table and not merely left the network.
    int changes = 0;
    // Counts endFresh calls so a test can check that the tab ended a pull.
    int freshEnded = 0;

    void viewDidLoad() override {
        ViewController::viewDidLoad();
        // The table exists only once the view loads, so hostTable() and tabDidChange need the host
        // pushed and laid out first.
        table = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
        // shared_from_this needs the host to be owned by a shared_ptr, as show() makes it with
        // make_shared.
        auto self = std::static_pointer_cast<TabHost>(shared_from_this());
        table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
        view()->addSubview(table);
    }

    void endFresh() override { ++freshEnded; }
    void tabDidChange(const YVFuXiTab&) override {
        ++changes;
        // Any change redraws the whole table, cells and heights alike.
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
    // Compares by address, so only the one attached tab counts as current, and an equal copy would
    // not.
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
        // The tab is attached before the push so it can reach its host as soon as the view loads.
        tab->attach(std::static_pointer_cast<YVFuXiHost>(host));
        navigation()->pushViewController(host, false);
        // One step lets the push's layout run viewDidLoad, so the table exists before reload() can
        // call tabDidChange.
        driver.step(1);
        const int before = host->changes;
        tab->reload();
        EXPECT_TRUE(runUntil([&] { return host->changes > before && networkIdle(); }));
        return tab;
    }

    JieXiRows rows{driver};

    // Leaves a PNG to look at when QD_RENDER_SNAPSHOTS names a folder.
    static void snapshot(const std::string& name) {
        // With the variable unset, getenv returns null and no file is written.
        if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS")) {
            render::Snapshot::writeScreen(std::filesystem::path(folder) / (name + ".png"));
        }
    }
    // Held here so the host, which the tab reaches through its attach, outlives show().
    std::shared_ptr<TabHost> host;
};

}  // namespace qd::test
