// What the score reports' way-back tests share: list screens that stand on
// the navigation stack without loading anything, and a fixture whose
// server is a loopback port that refuses at once, so a report's own request
// ends within its case rather than in a later one.
#pragma once

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/ui/ViewController.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {

// A plain screen of the stack.
class PlainScreen : public ui::ViewController {};

// A list screen as the stack knows it: its own loading is no part of this.
// It answers to the list's class name, by which the reports find it.
template <class List>
class QuietList : public List {
public:
    std::string className() const override { return fnd::demangledClassName(typeid(List)); }
    void viewDidLoad() override { ui::ViewController::viewDidLoad(); }
    void viewWillAppear(bool animated) override { ui::ViewController::viewWillAppear(animated); }
    void viewDidAppear(bool animated) override { ui::ViewController::viewDidAppear(animated); }
    void viewWillDisappear(bool animated) override { ui::ViewController::viewWillDisappear(animated); }
};

class ReportStackTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        fnd::Settings::shared().set("server.scheme", "http");
        fnd::Settings::shared().set("server.host", "127.0.0.1:9");
    }
    void TearDown() override {
        EXPECT_TRUE(fnd::RunLoop::main().runUntil(
            [] { return net::NetworkActivityIndicator::shared().activityCount() == 0; }, 30))
            << "requests still in flight at the end of the case";
        PlatformTest::TearDown();
    }
};

}  // namespace qd::test
