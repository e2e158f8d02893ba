// A mediator's notification table on the facade: its names are the
// mediator's interests, each notification reaches its own entry (member
// function with or without the notification, or a function), a name the
// table lacks reaches none, and a name listed twice is refused.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/mvc/Facade.h"
#include "platform/mvc/NotificationTable.h"

using mvc::Facade;
using mvc::Notification;

namespace {

class TabledMediator : public mvc::Mediator {
public:
    std::vector<std::string> heard;

    static const mvc::NotificationTable<TabledMediator>& notifications() {
        static const mvc::NotificationTable<TabledMediator> table{
            {"withNote", &TabledMediator::withNote},
            {"plain", &TabledMediator::plain},
            {"alsoPlain", &TabledMediator::plain},
            {"byFunction",
             [](TabledMediator& self, const Notification& n) { self.heard.push_back("function " + n.type()); }},
        };
        return table;
    }
    std::vector<std::string> listNotificationInterests() override { return notifications().names(); }
    void handleNotification(const Notification& n) override { notifications().dispatch(*this, n); }

private:
    void withNote(const Notification& n) { heard.push_back("withNote " + n.body().stringValue()); }
    void plain() { heard.push_back("plain"); }
};

class NotificationTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Facade::resetInstance();
        mediator = mvc::Mediator::withMediatorName<TabledMediator>("tabled");
        Facade::getInstance()->registerMediator(mediator);
    }
    void TearDown() override { Facade::resetInstance(); }
    std::shared_ptr<TabledMediator> mediator;
};

TEST_F(NotificationTableTest, TheTablesNamesAreTheInterestsInItsOrder) {
    EXPECT_EQ(TabledMediator::notifications().names(),
              (std::vector<std::string>{"withNote", "plain", "alsoPlain", "byFunction"}));
}

TEST_F(NotificationTableTest, EachNotificationReachesItsOwnEntryAndAnUnknownOneNone) {
    struct Case {
        const char* name;
        const char* body;
        const char* type;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"withNote", "体", "", {"withNote 体"}},
        {"plain", "", "", {"plain"}},
        {"alsoPlain", "", "", {"plain"}},
        {"byFunction", "", "t", {"function t"}},
        {"unknown", "", "", {}},
        {"Plain", "", "", {}},  // names are exact
    };
    auto facade = Facade::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mediator->heard.clear();
        facade->sendNotification(c.name, fnd::Value(std::string(c.body)), c.type);
        EXPECT_EQ(mediator->heard, c.heard);
    }
    // Straight to the table: what the facade never delivers is still no entry's.
    EXPECT_FALSE(TabledMediator::notifications().dispatch(*mediator, Notification("unknown")));
    EXPECT_TRUE(TabledMediator::notifications().dispatch(*mediator, Notification("plain")));
}

TEST_F(NotificationTableTest, ANameListedTwiceIsRefused) {
    auto twice = [] {
        mvc::NotificationTable<TabledMediator> table{
            {"same", [](TabledMediator&, const Notification&) {}},
            {"same", [](TabledMediator&, const Notification&) {}},
        };
    };
    EXPECT_THROW(twice(), std::logic_error);
}

}  // namespace
