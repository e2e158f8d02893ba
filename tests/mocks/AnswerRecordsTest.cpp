// The answer records of the exam hall: the two setters (also on restore),
// the hand-in form of a record, the grouping by the paper's parts, and the
// hand-in payload's figures.
#include <gtest/gtest.h>

#include "mocks/answers/QXAssignmentQuestionViewModel.h"
#include "mocks/answers/QXMocksAnswerResultViewModel.h"
#include "mocks/answers/QXMocksUserAnswerViewModel.h"
#include "mocks/hall/QXMocksHandInPayload.h"
#include "platform/foundation/KeyedArchiver.h"

namespace {

// Builds one answer record as the exam hall keeps it. The question id is derived from the index,
// so index 3 gives 830004. The time and the function type go through their setters, so isDone and
// isSingleChoice follow from them. The default function type 2 is the one that makes a record
// single choice.
QXMocksUserAnswerViewModelPtr record(long long index, const std::string& choice, long long right, long long seconds,
                                     long long funcType = 2) {
    auto answer = std::make_shared<QXMocksUserAnswerViewModel>();
    answer->index = index;
    answer->questionId = 830001 + index;
    answer->userChoice = choice;
    answer->isRight = right;
    answer->setDoTime(seconds);
    answer->setFunctionType(funcType);
    answer->categoryId = "4011";
    return answer;
}

// Builds a part of the paper covering question numbers beginNo to endNo, inclusive and counted
// from 1. The part name and category name appear in the group titles.
QXOnlineMockMaterialsModelPtr part(long long begin, long long end, const std::string& name,
                                   const std::string& category) {
    auto made = std::make_shared<QXOnlineMockMaterialsModel>();
    made->beginNo = begin;
    made->endNo = end;
    made->partName = name;
    made->categoryName = category;
    return made;
}

TEST(AnswerRecordsTest, TheSettersKeepDoneAndSingleChoiceConsistentAlsoOnRestore) {
    QXMocksUserAnswerViewModel answer;
    EXPECT_FALSE(answer.isDone);
    // A fresh record with time 0 stays not done. A time of 5 marks it done, and setting 0 again
    // clears the time but not the flag, so done only ever turns on.
    answer.setDoTime(0);
    EXPECT_FALSE(answer.isDone);
    answer.setDoTime(5);
    EXPECT_TRUE(answer.isDone);
    answer.setDoTime(0);
    EXPECT_TRUE(answer.isDone) << "a smaller time leaves it done";
    EXPECT_EQ(answer.doTime(), 0);
    // Only function type 2 sets isSingleChoice; 1, 3 and 7 clear it again on the same record.
    for (long long funcType : {1, 2, 3, 7}) {
        answer.setFunctionType(funcType);
        EXPECT_EQ(answer.isSingleChoice, funcType == 2) << funcType;
    }

    // An archive whose flags disagree with the fields they follow: restoring
    // sets the fields through their setters, so the flags come back right.
    fnd::Dictionary fields{
        {"isSingleChoice", false}, {"isDone", false},   {"isRight", 1},        {"index", 4},          {"doTime", 12},
        {"questionId", 830005},    {"functionType", 2}, {"userChoice", "0|2"}, {"categoryId", "4011"}};
    // The dictionary says not single choice and not done, but functionType 2 and doTime 12 pass
    // through the setters, so both flags come back true.
    auto restored = QXJsonModel::modelWithDictionary<QXMocksUserAnswerViewModel>(fnd::Value(fields));
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->isSingleChoice);
    EXPECT_TRUE(restored->isDone);
    EXPECT_EQ(restored->doTime(), 12);
    EXPECT_EQ(restored->userChoice, "0|2");

    // Function type 3 is not single choice. The keyed-archive round trip must give back an equal
    // hand-in form and keep that flag false.
    auto kept = record(7, "1|3", 0, 40, 3);
    auto back = fnd::unarchiveObjectWithData(*fnd::archivedDataWithRootObject(fnd::Value(kept)))
                    .objectAs<QXMocksUserAnswerViewModel>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toPayloadDictionary(), kept->toPayloadDictionary());
    EXPECT_FALSE(back->isSingleChoice);
}

TEST(AnswerRecordsTest, AHandInRecordCarriesFlagsAsBooleansAndLeavesEmptyTextsOut) {
    auto answer = record(3, "1", 1, 25);
    // The hand-in form lists its keys in this fixed order, starting with the flags.
    fnd::Value entry(answer->toPayloadDictionary());
    EXPECT_EQ(entry.dictionary().keys(),
              (std::vector<std::string>{"isSingleChoice", "isDone", "isRight", "index", "doTime", "questionId",
                                        "functionType", "userChoice", "categoryId"}));
    // The two flags are sent as booleans, while isRight stays the integer 1 it was set to.
    EXPECT_TRUE(entry["isSingleChoice"].isBool());
    EXPECT_TRUE(entry["isDone"].isBool());
    EXPECT_EQ(entry["isRight"], fnd::Value(1));
    EXPECT_EQ(entry["userChoice"], fnd::Value("1"));
    // Once emptied, categoryId and userChoice are not sent at all: looking them up gives nil, not
    // an empty text.
    answer->categoryId.clear();
    answer->userChoice.clear();
    fnd::Value bare(answer->toPayloadDictionary());
    EXPECT_TRUE(bare["categoryId"].isNil());
    EXPECT_TRUE(bare["userChoice"].isNil());
}

// Answered entries are 0-based indexes while parts use 1-based numbers, so part 1–20 takes indexes
// 0–19. Titles read "partName categoryName(answered/size)" with size = endNo − beginNo + 1. In the
// first row, indexes 0, 1 and 4 are numbers 1, 2 and 5, giving "A B(3/20)". In the third row, part
// 16–40 takes indexes 15–39, so 17, 19 and 20 make 3/25. Index 3 falls only in the first part, and
// 99 falls in neither. The last row keeps its part as an empty group.
TEST(AnswerRecordsTest, TheSheetGroupsAnsweredQuestionsByThePapersParts) {
    using Parts = std::optional<std::vector<QXOnlineMockMaterialsModelPtr>>;
    struct Row {
        const char* name;
        Parts parts;
        std::vector<long long> answered;
        std::vector<std::string> titles;
        std::vector<std::vector<long long>> groups;
    } rows[] = {
        {"the example: numbers 1, 2 and 5 of a part of 20",
         Parts({part(1, 20, "A", "B")}),
         {0, 1, 4},
         {"A B(3/20)"},
         {{0, 1, 4}}},
        {"no parts stored, no groups", std::nullopt, {0, 1, 2}, {}, {}},
        {"an index in no part is in no group, one in two overlapping parts in both",
         Parts({part(1, 20, "第一部分", "常识判断"), part(16, 40, "第二部分", "言语理解与表达")}),
         {3, 17, 19, 20, 99},
         {"第一部分 常识判断(3/20)", "第二部分 言语理解与表达(3/25)"},
         {{3, 17, 19}, {17, 19, 20}}},
        {"a part nobody answered",
         Parts({part(116, 135, "第五部分", "资料分析")}),
         {0},
         {"第五部分 资料分析(0/20)"},
         {{}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // One group per part, in the parts' order. No parts stored gives no groups, whatever was
        // answered.
        auto groups = QXMocksAnswerResultViewModel::groupsOf(row.parts, row.answered);
        ASSERT_EQ(groups.size(), row.titles.size());
        for (std::size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(groups[i]->title, row.titles[i]);
            EXPECT_EQ(groups[i]->numberArray, row.groups[i]);
            EXPECT_EQ(groups[i]->count, static_cast<long long>(row.groups[i].size()));
        }
    }
    // Keeps the indexes that fall in numbers 1–20, in the order given. Index 20 is number 21, so
    // it drops: 9, 0, 19.
    EXPECT_EQ(QXMocksAnswerResultViewModel::getSectionNumbersWithArray({9, 0, 19, 20}, 1, 20),
              (std::vector<long long>{9, 0, 19}));
    // The tile keeps its count as text and its selection as a flag, each through its setter.
    QXAssignmentQuestionViewModel tile;
    tile.setCount("5");
    tile.setSelect(true);
    EXPECT_EQ(tile.count, "5");
    EXPECT_TRUE(tile.select);
}

// The time used is the exam length minus the time remaining, floored at 0. Here 7200 − 1200 =
// 6000; 7200 − 8000 would be negative, so it becomes 0; with nothing remaining it is the full
// 7200.
TEST(AnswerRecordsTest, TheHandInCountsRecordsAndRightOnesAndTheTimeUsed) {
    struct Row {
        const char* name;
        long long examLength;
        long long remaining;
        long long doTime;
    } rows[] = {
        {"in time", 7200, 1200, 6000},
        {"more left than the length", 7200, 8000, 0},
        {"time up: the whole length", 7200, 0, 7200},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QXMocksHandInPayload payload;
        payload.subjectId = 41018;
        payload.startTime = 1797199300;
        payload.endTime = 1797205300;
        payload.examLength = row.examLength;
        payload.remaining = row.remaining;
        // Recorded out of order: the payload lists them by rising index.
        for (auto answer : {record(60, "2", 1, 30), record(4, "0|2", 0, 95, 3), record(17, "1", 1, 12, 1)})
            payload.answers[answer->index] = answer;
        // The payload holds a summary under doQuestion and one hand-in record per answer under
        // doQuestionDetails.
        fnd::Value sent(payload.dictionary());
        const fnd::Value& summary = sent["doQuestion"];
        // doCount counts all three records. doRightCount counts the two with isRight 1 (indexes 60
        // and 17). moduleId is 8 although the test never sets it.
        EXPECT_EQ(summary, fnd::Value(fnd::Dictionary{{"doCount", 3},
                                                      {"doRightCount", 2},
                                                      {"doTime", row.doTime},
                                                      {"endTime", 1797205300},
                                                      {"moduleId", 8},
                                                      {"startTime", 1797199300},
                                                      {"subjectId", 41018}}));
        // The details come out by rising index, 4, 17, 60, whatever order the records were added
        // in; the first one keeps its multiple-choice answer "0|2".
        ASSERT_EQ(sent["doQuestionDetails"].count(), 3u);
        EXPECT_EQ(sent["doQuestionDetails"].at(0)["index"], fnd::Value(4));
        EXPECT_EQ(sent["doQuestionDetails"].at(1)["index"], fnd::Value(17));
        EXPECT_EQ(sent["doQuestionDetails"].at(2)["index"], fnd::Value(60));
        EXPECT_EQ(sent["doQuestionDetails"].at(0)["userChoice"], fnd::Value("0|2"));
    }
}

}  // namespace
