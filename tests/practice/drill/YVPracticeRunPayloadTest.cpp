// The body of a "do/practice" post: the eight summary fields in their order
// and types, the records as the page made them, and which records count as
// right.
#include "practice/drill/YVPracticeRunPayload.h"

#include <gtest/gtest.h>

namespace {

// Builds a pending batch with questionIds 101, 102, … in call order. A nil entry leaves isRight
// out of its record, so the "absent" case tests a missing field.
YVPracticePendingAnswers::Snapshot batchOf(std::initializer_list<fnd::Value> isRights) {
    YVPracticePendingAnswers pending;
    int questionId = 100;
    for (const auto& isRight : isRights) {
        fnd::Dictionary record{{"categoryId", "10"}, {"questionId", std::to_string(++questionId)}, {"userChoice", "1"}};
        if (!isRight.isNil()) record.set("isRight", isRight);
        record.set("doTime", 3);
        pending.record(fnd::Value(record));
    }
    return pending.snapshot();
}

TEST(YVPracticeRunPayloadTest, OnlyRecordsWhoseIsRightReadsAsOneCountAsRight) {
    struct Case {
        const char* name;
        std::initializer_list<fnd::Value> isRights;
        int right;
    } cases[] = {
        {"numbers", {1, 0, 1}, 2},        {"texts", {"1", "0", ""}, 1},        {"other integers", {2, -1, "2"}, 0},
        {"absent", {fnd::Value(), 1}, 1}, {"leading digits", {"1 ", "01"}, 2},
    };
    // doCount must equal the number of records, and doRightCount the expected count. For example,
    // "leading digits" expects both "1 " and "01" to count as right, while 2, -1 and "2" count as
    // wrong.
    for (const auto& c : cases) {
        fnd::Value payload = YVPracticeRunPayload::make(batchOf(c.isRights), "", "10", {});
        EXPECT_EQ(payload["doQuestion"]["doRightCount"], fnd::Value(c.right)) << c.name;
        EXPECT_EQ(payload["doQuestion"]["doCount"], fnd::Value(static_cast<long long>(c.isRights.size()))) << c.name;
    }
}

TEST(YVPracticeRunPayloadTest, TheSummaryHoldsTheRunAndItsClockAsTheServerReadsThem) {
    auto batch = batchOf({1, 0});
    // The clock is start, end and doTime. 1700000000.4 and 1700000125.3 are expected as the texts
    // "1700000000" and "1700000125", so fractions are dropped, while doTime stays the number 125.
    fnd::Value payload = YVPracticeRunPayload::make(batch, "77", "1011", {1700000000.4, 1700000125.3, 125});
    fnd::Value expected(fnd::Dictionary{{"id", "77"},
                                        {"moduleId", "1"},
                                        {"startTime", "1700000000"},
                                        {"endTime", "1700000125"},
                                        {"doTime", 125},
                                        {"categoryId", "1011"},
                                        {"doCount", 2},
                                        {"doRightCount", 1}});
    EXPECT_EQ(payload["doQuestion"], expected);
    // Comparing the key lists checks the order of the eight fields as well as their values.
    EXPECT_EQ(payload["doQuestion"].dictionary().keys(), expected.dictionary().keys());
    ASSERT_EQ(payload["doQuestionDetails"].count(), 2u);
    EXPECT_EQ(payload["doQuestionDetails"].at(1), batch[1].record) << "records go exactly as the page made them";
}

}  // namespace
