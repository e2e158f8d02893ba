#include "core/ReadingOrder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// One step of a screen's life: a reading sent, a reading landing, a change answered.
struct Step {
    enum Kind { Send, Land, Change } kind;
    // The reading's name (Send, Land) or the item changed (Change).
    std::string name;
    std::string item = "q1";
    // For Land: whether the reading is taken.
    bool taken = false;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

class ReadingOrderTest : public ::testing::TestWithParam<Case> {};

TEST_P(ReadingOrderTest, TakesOnlyReadingsThatReflectTheLatestChange) {
    ReadingOrder order;
    std::map<std::string, ReadingOrder::Ticket> out;
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
        case Step::Send: out[step.name] = order.sending(step.item); break;
        case Step::Change: order.changeAnswered(step.item); break;
        case Step::Land:
            EXPECT_EQ(order.take(out.at(step.name)), step.taken) << step.name;
            EXPECT_FALSE(order.isCurrent(out.at(step.name))) << step.name << " is no news a second time";
            break;
        }
    }
}

using S = Step;
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingOrderTest,
    ::testing::Values(Case{"ReadingsInTheirOrder",
                           {{S::Send, "a"}, {S::Land, "a", "q1", true}, {S::Send, "b"}, {S::Land, "b", "q1", true}}},
                      // The first change's reading is late: the second change was answered after it was sent.
                      Case{"SentBeforeANewerChangeWasAnswered",
                           {{S::Change, "first"},
                            {S::Send, "a"},
                            {S::Change, "second"},
                            {S::Send, "b"},
                            {S::Land, "b", "q1", true},
                            {S::Land, "a", "q1", false}}},
                      Case{"LandingBeforeTheNewerReadingIsDroppedAllTheSame",
                           {{S::Send, "a"}, {S::Change, "second"}, {S::Land, "a", "q1", false}}},
                      Case{"OlderThanAReadingTaken",
                           {{S::Send, "a"}, {S::Send, "b"}, {S::Land, "b", "q1", true}, {S::Land, "a", "q1", false}}},
                      // A reading sent once the change was answered is what the server holds after it.
                      Case{"SentAfterTheChange", {{S::Change, "c"}, {S::Send, "a"}, {S::Land, "a", "q1", true}}},
                      Case{"OtherItemsAreTheirOwn",
                           {{S::Send, "a", "q1"},
                            {S::Change, "c", "q2"},
                            {S::Send, "b", "q2"},
                            {S::Land, "b", "q2", true},
                            {S::Land, "a", "q1", true}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
