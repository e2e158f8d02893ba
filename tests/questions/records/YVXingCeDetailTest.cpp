// The question record: reading a reply element, and its dictionary form read back.
#include "questions/records/YVXingCeDetail.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"

namespace {

// Mixes string and numeric forms of the same fields (contentType 1 and "1", categoryIds "312" and
// 313) so that both are read. It holds a picture part (contentType "2") and an unknownKey that the
// record must drop.
const char* kMaterialQuestion = R"({
  "categoryAllName": "资料分析-表格资料", "categoryId": 312, "doTime": "35", "funcType": "2", "isRight": 0,
  "path": "http://pics/", "questionId": "9001", "questionResolve": "增长率=增长量/基期量<br>选B。",
  "subjectTitle": "2024年国考行测", "subjectQuestionNo": 12, "userChoice": "1", "unknownKey": "dropped",
  "categoryIds": ["312", 313],
  "note": {"id": 5, "note": "注意基期", "questionId": "9001", "typ": "0"},
  "remember": {"id": "77", "favoriteId": "3", "questionId": "9001"},
  "questionTitleAnswers": [
    {"content": "http://pics/table.png", "contentType": "2", "functionType": "0", "id": 1},
    {"content": "2023年全国快递业务量约为多少？", "contentType": 1, "functionType": 1, "id": 2},
    {"content": "1000亿件", "contentType": "1", "functionType": "2", "id": 3, "isRight": "0", "path": "p"},
    {"content": "1320亿件", "contentType": "1", "functionType": "2", "id": 4, "isRight": "1"}
  ]
})";

TEST(YVXingCeDetailTest, ReadsTheReplyElementAndConvertsTheThreeNestedFields) {
    auto question = YVXingCeDetail::withDict(fnd::json::parse(kMaterialQuestion));
    EXPECT_EQ(question->categoryAllName, "资料分析-表格资料");
    EXPECT_EQ(question->categoryId, 312) << "numbers stay numbers";
    EXPECT_EQ(question->questionId, "9001");
    EXPECT_EQ(question->subjectQuestionNo, "12") << "the number becomes decimal text";
    EXPECT_TRUE(question->isSingleChoice());
    ASSERT_EQ(question->questionTitleAnswers.size(), 4u);
    EXPECT_TRUE(question->questionTitleAnswers[0]->isMaterial());
    // A part with contentType "2" is not text.
    EXPECT_FALSE(question->questionTitleAnswers[0]->isText());
    EXPECT_TRUE(question->questionTitleAnswers[1]->isStem());
    // A numeric contentType 1 counts as text, just like the string "1".
    EXPECT_TRUE(question->questionTitleAnswers[1]->isText());
    // Only the two functionType 2 parts are options. The material and the stem are left out.
    ASSERT_EQ(question->optionParts().size(), 2u);
    EXPECT_TRUE(question->optionParts()[1]->isRightOption());
    EXPECT_EQ(question->questionTitleAnswers[2]->path, "p");
    // The note's "id" key is read into id1.
    EXPECT_EQ(question->note1->id1, 5);
    EXPECT_TRUE(question->note1->hasNote());
    // A remember record with an id and favoriteId "3" counts as a favourite.
    EXPECT_TRUE(question->remember->isFavourite());
    EXPECT_EQ(question->remember->favoriteId, "3");
    EXPECT_EQ(question->categoryIds.count(), 2u);
}

TEST(YVXingCeDetailTest, AMissingOrNullKeyLeavesTheFieldNilAndTheNestedRecordsEmpty) {
    auto question = YVXingCeDetail::withDict(fnd::json::parse(R"({"questionId": 1, "categoryAllName": null})"));
    EXPECT_TRUE(question->categoryAllName.isNil());
    EXPECT_TRUE(question->userChoice.isNil());
    EXPECT_TRUE(question->questionTitleAnswers.empty());
    // The nested note and remember records exist even when their keys are missing, so they can be
    // read without a check.
    ASSERT_TRUE(question->note1);
    ASSERT_TRUE(question->remember);
    EXPECT_TRUE(question->note1->id1.isNil());
    EXPECT_FALSE(question->note1->hasNote());
    EXPECT_FALSE(question->remember->isFavourite()) << "an empty favourite record is no favourite";
    EXPECT_FALSE(question->isSingleChoice()) << "no funcType reads as multiple choice";

    // A nil value, not a dictionary, still gives a record, with question number "0".
    auto fromNothing = YVXingCeDetail::withDict(fnd::Value());
    EXPECT_EQ(fromNothing->subjectQuestionNo, "0");
}

TEST(YVXingCeDetailTest, TheQuestionNumberIsAlwaysDecimalText) {
    struct Case {
        const char* json;
        const char* number;
    } cases[] = {
        {R"({"subjectQuestionNo": 12})", "12"},
        {R"({"subjectQuestionNo": "12"})", "12"},
        {R"({"subjectQuestionNo": "12abc"})", "12"},
        {R"({"subjectQuestionNo": null})", "0"},
        {R"({})", "0"},
        {R"({"subjectQuestionNo": "第三题"})", "0"},
    };
    // Leading digits are kept, so "12abc" becomes "12". Text with no leading digit, null, or a
    // missing key gives "0".
    for (const auto& c : cases) {
        EXPECT_EQ(YVXingCeDetail::withDict(fnd::json::parse(c.json))->subjectQuestionNo, c.number) << c.json;
    }
}

TEST(YVXingCeDetailTest, OnlyFuncTypeTwoIsSingleChoice) {
    struct Case {
        const char* json;
        bool single;
    } cases[] = {
        {R"({"funcType": "2"})", true},  {R"({"funcType": 2})", true},    {R"({"funcType": "3"})", false},
        {R"({"funcType": "0"})", false}, {R"({"funcType": "1"})", false}, {R"({})", false},
    };
    for (const auto& c : cases) {
        // funcType 2 counts as single choice whether it is given as a number or a string. Every
        // other value, and a missing key, does not.
        EXPECT_EQ(YVXingCeDetail::withDict(fnd::json::parse(c.json))->isSingleChoice(), c.single) << c.json;
    }
}

TEST(YVXingCeDetailTest, ThePartsKeepTheirPlaceEvenWithoutAnId) {
    auto question = YVXingCeDetail::withDict(fnd::json::parse(
        R"({"questionTitleAnswers": [{"content": "甲", "functionType": 2}, {"content": "乙", "id": 8, "functionType": 2}]})"));
    // A part without an id is still kept, in its place at index 0.
    ASSERT_EQ(question->questionTitleAnswers.size(), 2u);
    EXPECT_TRUE(question->questionTitleAnswers[0]->id1.isNil());
    EXPECT_EQ(question->questionTitleAnswers[1]->id1, 8);
}

TEST(YVXingCeDetailTest, TheDictionaryFormReadsBackAsAnEqualRecord) {
    auto original = YVXingCeDetail::withDict(fnd::json::parse(kMaterialQuestion));
    fnd::Value form = original->dicFromYVXingCeDetail();
    // Fifteen keys: every key of kMaterialQuestion except unknownKey.
    EXPECT_EQ(form.count(), 15u) << fnd::json::write(form).value_or("");
    EXPECT_TRUE(form["unknownKey"].isNil()) << "keys the record does not know are gone";
    EXPECT_EQ(form["subjectQuestionNo"], "12");
    // In the form, the note's id goes back under "id", not id1.
    EXPECT_EQ(form["note"]["id"], 5);
    EXPECT_EQ(form["remember"]["id"], "77");
    // A part's numeric id stays numeric in the form.
    EXPECT_EQ(form["questionTitleAnswers"].at(1)["id"], 2);

    auto copy = YVXingCeDetail::withDict(form);
    EXPECT_EQ(copy->dicFromYVXingCeDetail(), form) << "a second round trip changes nothing";
    EXPECT_EQ(copy->questionTitleAnswers.size(), original->questionTitleAnswers.size());
    EXPECT_EQ(copy->userChoice, original->userChoice);
    EXPECT_EQ(copy->categoryId, original->categoryId);
    EXPECT_EQ(copy->note1->note, original->note1->note);
    EXPECT_EQ(copy->remember->questionId, original->remember->questionId);
}

TEST(YVXingCeDetailTest, TheNestedRecordsKeepTheirOwnKeys) {
    auto note = YVNote::withDict(fnd::json::parse(
        R"({"id":1,"doTime":"3","note":"n","userId":2,"questionId":"q","createTime":4,"isRight":1,"typ":"0",
            "userChoice":"0|1","resolveId":5,"moduleId":"1","extra":true})"));
    // Twelve keys go in; the unknown "extra" is dropped, leaving eleven.
    EXPECT_EQ(note->dicFromYVNote().count(), 11u);
    EXPECT_EQ(YVNote::withDict(note->dicFromYVNote())->dicFromYVNote(), note->dicFromYVNote());

    auto remember = YVRemember::withDict(fnd::json::parse(
        R"({"id":0,"createTime":1,"favorite":"f","userId":2,"questionId":"q","favoriteId":3,"moduleId":"1",
            "typ":"0","resolveId":4})"));
    // All nine input keys are known, so all nine are kept.
    EXPECT_EQ(remember->dicFromYVRemember().count(), 9u);
    EXPECT_FALSE(remember->isFavourite()) << "id 0 is no favourite";
    EXPECT_EQ(YVRemember::withDict(remember->dicFromYVRemember())->dicFromYVRemember(), remember->dicFromYVRemember());
}

}  // namespace
