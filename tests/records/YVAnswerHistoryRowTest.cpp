// What a row of the answer history shows and opens, by the kind of run, and
// the score dictionary the reports are given.
#include "records/YVAnswerHistoryRow.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "tests/support/TestEnvironment.h"

namespace {

class YVAnswerHistoryRowTest : public qd::test::PlatformTest {};

using Opening = YVAnswerHistoryRow::Opening;

// Parses a JSON literal into the dictionary a row is built from.
fnd::Value row(const char* json) { return fnd::json::parse(json); }

// Module 1 is named by its categoryName, and every other module shown here by its subjectTitle.
// Modules 3, 4, 8 and 5 all get the mock icon but open differently, with 5 opening nothing. Ids
// given as strings or numbers behave alike.
TEST_F(YVAnswerHistoryRowTest, NameIconAndOpeningFollowTheModule) {
    struct Case {
        fnd::Value moduleId;
        const char* name;
        const char* icon;
        Opening opening;
    } cases[] = {
        {"1", "工程问题", YVAnswerHistoryRow::kPracticeIcon, Opening::Analysis},
        {2, "数学运算专项测试", YVAnswerHistoryRow::kTestIcon, Opening::TestReport},
        {"3", "数学运算专项测试", YVAnswerHistoryRow::kMockIcon, Opening::PaperReport},
        {4, "数学运算专项测试", YVAnswerHistoryRow::kMockIcon, Opening::PaperReport},
        {"8", "数学运算专项测试", YVAnswerHistoryRow::kMockIcon, Opening::OnlineMock},
        {"5", "数学运算专项测试", YVAnswerHistoryRow::kMockIcon, Opening::Nothing},
    };
    for (const auto& c : cases) {
        fnd::Value value = row(R"({"categoryName":"工程问题","subjectTitle":"数学运算专项测试"})");
        // The same base row is reused for each case, with moduleId set afterwards so its
        // string-or-number type is kept exactly as the case gives it.
        value.mutableDictionary().set("moduleId", c.moduleId);
        const YVAnswerHistoryRow history(value);
        // The module id's description labels which case failed.
        EXPECT_EQ(history.name(), c.name) << c.moduleId.description();
        EXPECT_EQ(history.iconName(), c.icon) << c.moduleId.description();
        EXPECT_EQ(history.opening(), c.opening) << c.moduleId.description();
    }
}

TEST_F(YVAnswerHistoryRowTest, CountsAndDateAsTheRowShowsThem) {
    const YVAnswerHistoryRow history(
        row(R"({"moduleId":"1","questionCount":10,"doRightCount":"7","createTime":1733895000000})"));
    // questionCount as a number and doRightCount as a string both come out as plain integers.
    EXPECT_EQ(history.countText(), "共10道 答对7道");
    // An explicit null doRightCount and a missing questionCount both read as 0.
    EXPECT_EQ(YVAnswerHistoryRow(row(R"({"moduleId":"1","doRightCount":null})")).countText(), "共0道 答对0道")
        << "counts left out are 0, never \"(null)\"";
    // createTime is in milliseconds and is shown as year-month-day.
    EXPECT_EQ(history.dateText(), "2024-12-11");
}

TEST_F(YVAnswerHistoryRowTest, TheOnlineMockIsNamedByItsSubjectIdAsANumber) {
    // The subjectId string "57" is read as the integer 57.
    EXPECT_EQ(YVAnswerHistoryRow(row(R"({"moduleId":"8","subjectId":"57"})")).onlineMockSubjectId(), 57);
}

TEST_F(YVAnswerHistoryRowTest, TheReportsGetTheHandInTimeInSeconds) {
    const YVAnswerHistoryRow history(row(
        R"({"id":"50001","moduleId":"2","subjectTitle":"数学运算专项测试","createTime":1733895000000,"score":"70"})"));
    fnd::Value scores = history.scoreDictionary();
    // 1733895000000 ms divided by 1000 is 1733895000 s, written as a string with six decimal
    // places.
    EXPECT_EQ(scores["createTime"], "1733895000.000000") << "milliseconds to seconds";
    // The title is copied under the key SubjectTitle, with a capital S, beside the row's own
    // subjectTitle.
    EXPECT_EQ(scores["SubjectTitle"], "数学运算专项测试");
    EXPECT_EQ(scores["score"], "70") << "the rest of the row passes unchanged";
    EXPECT_EQ(scores["id"], "50001");
}

}  // namespace
