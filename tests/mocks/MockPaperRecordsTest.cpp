// The mock paper records: read from the server's JSON with every field
// optional, and archived whole, questions, fragments, options, parts,
// favourites and notes included.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mocks/paper/QXOnlineMockBaseUserInfoModel.h"
#include "mocks/paper/QXOnlineMockCategoryDataModel.h"
#include "mocks/paper/QXOnlineMockExaminationDatasModel.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/KeyedArchiver.h"

namespace {

using Question = QXOnlineMockExaminationPapersModel;

// Parses JSON text and maps it to a question. The result is null when the shape is wrong, as the
// wrong-shape test expects.
std::shared_ptr<Question> question(const std::string& json) {
    return QXJsonModel::modelWithDictionary<Question>(fnd::json::parse(json));
}

// Every described field of a record, records inside it turned into their
// fields too: two records are alike when these are equal.
fnd::Value fields(const fnd::Value& value) {
    // Works recursively. A record becomes the dictionary of its toDictionary entries, each
    // converted the same way, plus its class name. An array is converted element by element, and
    // any other value is returned as it is. Comparing two results therefore covers every nested
    // record and list down to plain values.
    if (auto model = value.objectAs<QXJsonModel>()) {
        fnd::Dictionary out;
        for (const auto& [key, entry] : model->toDictionary()) out.set(key, fields(entry));
        // Adding the class name means two records of different classes with equal fields still
        // compare unlike.
        out.set("class", model->className());
        return fnd::Value(std::move(out));
    }
    if (value.isArray()) {
        fnd::Array out;
        for (const auto& element : value.array()) out.push_back(fields(element));
        return fnd::Value(std::move(out));
    }
    return value;
}

TEST(MockPaperRecordsTest, AQuestionIsReadEntryByEntryEveryEntryOptional) {
    struct Row {
        const char* name;
        const char* json;
        std::function<void(const Question&)> check;
    } rows[] = {
        {"absent keys", "{}",
         [](const Question& q) {
             // Every key missing: numbers read 0, texts empty, lists empty, nested records null,
             // and the raw details nil.
             EXPECT_EQ(q.questionId, 0);
             EXPECT_EQ(q.subjectTitle, "");
             EXPECT_TRUE(q.questionTitles.empty());
             EXPECT_TRUE(q.questionAnswers.empty());
             EXPECT_TRUE(q.categoryIds.empty());
             EXPECT_FALSE(q.remember);
             EXPECT_FALSE(q.note);
             EXPECT_TRUE(q.doQuestionDetails.isNil());
         }},
        {"nulls", R"({"questionId": null, "subjectTitle": null, "questionTitles": null, "remember": null,
                      "note": null, "categoryIds": null, "doQuestionDetails": null})",
         [](const Question& q) {
             // An explicit null is read exactly like a missing key; it does not make the question
             // fail.
             EXPECT_EQ(q.questionId, 0);
             EXPECT_EQ(q.subjectTitle, "");
             EXPECT_TRUE(q.questionTitles.empty());
             EXPECT_FALSE(q.remember);
             EXPECT_FALSE(q.note);
             EXPECT_TRUE(q.doQuestionDetails.isNil());
         }},
        {"numbers for texts and texts for numbers",
         R"({"questionId": "830001", "funcType": "3", "subjectTitle": 2027, "rightAnswer": 3, "doTime": 12.7})",
         [](const Question& q) {
             // Each field is converted to its declared type. The text "830001" becomes a number,
             // 2027 becomes the text "2027", and doTime 12.7 is cut to 12 rather than rounded.
             EXPECT_EQ(q.questionId, 830001);
             EXPECT_EQ(q.funcType, 3);
             EXPECT_EQ(q.subjectTitle, "2027");
             EXPECT_EQ(q.rightAnswer, "3");
             EXPECT_EQ(q.doTime, 12);
         }},
        {"nested records", R"({"remember": {"id": 90001, "moduleId": 8, "favorite": "1"},
                                "note": {"id": "7", "questionId": 830001, "note": "注意单位换算"}})",
         [](const Question& q) {
             ASSERT_TRUE(q.remember);
             // The favourite's id and moduleId are texts, so the numbers 90001 and 8 arrive as
             // text. The note's id is a number, so the text "7" becomes 7.
             EXPECT_EQ(q.remember->id, "90001");
             EXPECT_EQ(q.remember->moduleId, "8");
             ASSERT_TRUE(q.note);
             EXPECT_EQ(q.note->id, 7);
             EXPECT_EQ(q.note->questionId, 830001);
             EXPECT_EQ(q.note->note, "注意单位换算");
         }},
        {"element classes per list", R"({
             "questionTitles": [{"content": "材料", "contentType": 1, "isRight": 2}, "stray", {"content": "题干"}],
             "questionAnswers": [{"content": "A", "isRight": true}, {"content": "B", "isRight": "1"},
                                 {"content": "C", "isRight": 0}, 7],
             "questionMaterials": [{"beginNo": 1, "endNo": 20, "partName": "第一部分"}]})",
         [](const Question& q) {
             // A list element that is not an object ("stray", 7) is skipped rather than failing
             // the question, leaving 2 of 3 titles and 3 of 4 answers. The elements of each list
             // are mapped to that list's own record class.
             ASSERT_EQ(q.questionTitles.size(), 2u);
             EXPECT_EQ(q.questionTitles[0]->content, "材料");
             EXPECT_EQ(q.questionTitles[0]->isRight, 2);
             EXPECT_EQ(q.questionTitles[1]->content, "题干");
             ASSERT_EQ(q.questionAnswers.size(), 3u);
             // An answer's isRight is a boolean: true and "1" read true, 0 reads false. A title's
             // isRight is an integer, so it keeps 2.
             EXPECT_TRUE(q.questionAnswers[0]->isRight);
             EXPECT_TRUE(q.questionAnswers[1]->isRight);
             EXPECT_FALSE(q.questionAnswers[2]->isRight);
             ASSERT_EQ(q.questionMaterials.size(), 1u);
             EXPECT_EQ(q.questionMaterials[0]->endNo, 20);
         }},
        {"raw doQuestionDetails and categoryIds as they came",
         R"({"doQuestionDetails": [{"questionId": 1, "userChoice": "0|2"}, "x", 3, null], "categoryIds": [4011, "4012"]})",
         [](const Question& q) {
             // doQuestionDetails is kept raw, with the non-object elements still in it.
             // categoryIds keeps each element's own type, so "4012" stays text.
             EXPECT_EQ(q.doQuestionDetails,
                       fnd::json::parse(R"([{"questionId": 1, "userChoice": "0|2"}, "x", 3, null])"));
             ASSERT_EQ(q.categoryIds.size(), 2u);
             EXPECT_EQ(q.categoryIds[0], fnd::Value(4011));
             EXPECT_EQ(q.categoryIds[1], fnd::Value("4012"));
             EXPECT_TRUE(q.categoryIds[1].isText());
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto mapped = question(row.json);
        ASSERT_TRUE(mapped);
        row.check(*mapped);
    }
}

// Each input has the wrong shape somewhere: the top level is not an object, a list field is given
// text, a nested record is given text or a list, or the materials list is given an object. Any one
// of these makes the whole question null, even when other fields are fine.
TEST(MockPaperRecordsTest, AQuestionOfTheWrongShapeFailsAndIsDropped) {
    for (const char* json : {R"("830001")", "[]", "5", R"({"questionTitles": "题干"})", R"({"remember": "yes"})",
                             R"({"note": [1]})", R"({"categoryIds": "4011"})",
                             R"({"questionAnswers": [{"content": "A"}], "questionMaterials": {"beginNo": 1}})"}) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(question(json));
    }
}

TEST(MockPaperRecordsTest, APartHasRightNumbersOnlyInAScoreReport) {
    auto part = [](const char* json) {
        return QXJsonModel::modelWithDictionary<QXOnlineMockMaterialsModel>(fnd::json::parse(json));
    };
    auto forTheHall = part(R"({"id": 1, "subjectId": 41018, "beginNo": 1, "endNo": 20, "partName": "第一部分",
                                "categoryName": "常识判断"})");
    ASSERT_TRUE(forTheHall);
    // A part sent for the hall has no doRightNos, so the list is empty; only score reports carry
    // it.
    EXPECT_TRUE(forTheHall->doRightNos.empty());
    EXPECT_EQ(forTheHall->categoryName, "常识判断");
    auto inAReport = part(R"({"beginNo": 1, "endNo": 20, "doRightNos": [3, 5]})");
    ASSERT_TRUE(inAReport);
    EXPECT_EQ(inAReport->doRightNos, (std::vector<long long>{3, 5}));
    // Inside doRightNos the text "7" is converted and the object is skipped, leaving 7 and 9.
    EXPECT_EQ(part(R"({"doRightNos": ["7", {}, 9]})")->doRightNos, (std::vector<long long>{7, 9}));
}

TEST(MockPaperRecordsTest, TheAnalysisCompanionsAreReadTheSameWay) {
    auto author = QXJsonModel::modelWithDictionary<QXOnlineMockBaseUserInfoModel>(
        fnd::json::parse(R"({"userId": "35", "nickName": "李明远", "headUrl": "http://h/1.png", "sex": 1})"));
    ASSERT_TRUE(author);
    // The author's userId "35" is read as the number 35, and the category's pid "401" as the
    // unsigned 401.
    EXPECT_EQ(author->userId, 35);
    EXPECT_EQ(author->nickName, "李明远");
    auto category = QXJsonModel::modelWithDictionary<QXOnlineMockCategoryDataModel>(
        fnd::json::parse(R"({"id": 4011, "pid": "401"})"));
    ASSERT_TRUE(category);
    EXPECT_EQ(category->pid, 401u);
}

// A paper as the exam hall keeps it: two questions as the server sends
// them, one with a favourite, a note and a shared picture material, and the
// paper's parts.
std::shared_ptr<QXOnlineMockExaminationDatasModel> keptPaper() {
    // The paper's own fields are set directly. The questions and parts go through JSON mapping, as
    // the server's data would.
    auto paper = std::make_shared<QXOnlineMockExaminationDatasModel>();
    paper->subjectId = 41018;
    paper->doTime = 7200;
    paper->subjectTitle = "2027国考行测全真模考（第二期）";
    paper->questionType = 16;
    // The first question fills nearly every field, including a picture title, a favourite, a note
    // and a raw doQuestionDetails object. The second has only what a true-or-false question needs
    // and no favourite or note.
    for (const char* json : {
             R"({"questionId": 830116, "provinceId": 100000, "questionType": 16, "status": 1, "funcType": 2,
                 "subjectQuestionNo": 116, "moduleId": 8, "doTime": 0, "isRight": 0, "path": "",
                 "questionResolve": "比重=部分÷整体", "createDateTime": "2026-11-20 10:00:00",
                 "categoryAllName": "资料分析-综合资料-图形资料", "categoryName": "图形资料", "model": "m",
                 "subjectTitle": "2027国考行测全真模考（第二期）", "rightAnswer": "B", "questionAnalysisDatas": "d",
                 "categoriesString": "资料分析", "categories": "4013", "categoryIds": [4013], "showDefType": "s",
                 "userChoice": "", "doQuestionDetails": {"kept": ["as", 1, "sent"]},
                 "questionTitles": [
                     {"id": 8301160, "questionId": 830116, "funcType": 2, "content": "http://h/chart-cars.png",
                      "path": "", "contentType": 2, "isRight": 0},
                     {"id": 8301161, "questionId": 830116, "funcType": 2, "content": "环比增长：", "contentType": 1}],
                 "questionAnswers": [
                     {"id": 8301162, "questionId": 830116, "content": "20%", "contentType": 1, "isRight": false},
                     {"id": 8301163, "questionId": 830116, "content": "25%", "contentType": 1, "isRight": true}],
                 "questionMaterials": [{"id": 5, "beginNo": 116, "endNo": 135, "remark": "r"}],
                 "remember": {"id": "90001", "favoriteId": "", "resolveId": "", "moduleId": "8", "favorite": "1"},
                 "note": {"id": 12, "moduleId": 8, "typ": 0, "questionId": 830116, "resolveId": 0,
                          "note": "先算基期", "createTime": "1797199200"}})",
             R"({"questionId": 830018, "funcType": 1, "questionTitles": [{"content": "光年是一个时间单位。"}],
                 "questionAnswers": [{"content": "正确"}, {"content": "错误", "isRight": true}]})"}) {
        // The mapped question is pushed without a null check, so both JSON texts must map
        // successfully for the paper to hold two questions.
        paper->dataArray.push_back(question(json));
    }
    for (const char* json : {R"({"id": 410181, "subjectId": 41018, "beginNo": 1, "endNo": 20, "partName": "第一部分",
                                 "categoryName": "常识判断", "remark": "共20题"})",
                             R"({"id": 410185, "subjectId": 41018, "beginNo": 116, "endNo": 135,
                                 "partName": "第五部分", "categoryName": "资料分析"})"}) {
        // The two parts are 1–20 and 116–135; the second question part's range matches the first
        // question's material.
        paper->dataMaterialsArray.push_back(
            QXJsonModel::modelWithDictionary<QXOnlineMockMaterialsModel>(fnd::json::parse(json)));
    }
    return paper;
}

TEST(MockPaperRecordsTest, APaperArchivedWholeComesBackWithEveryField) {
    auto paper = keptPaper();
    auto data = fnd::archivedDataWithRootObject(fnd::Value(paper));
    ASSERT_TRUE(data);
    auto back = fnd::unarchiveObjectWithData(*data).objectAs<QXOnlineMockExaminationDatasModel>();
    ASSERT_TRUE(back);
    // Compares by fields(), so every nested record, list element and class name must survive the
    // keyed-archive round trip, not just the spot checks below.
    EXPECT_EQ(fields(fnd::Value(back)), fields(fnd::Value(paper)));

    // Spot checks of what the comparison covers, by type.
    ASSERT_EQ(back->dataArray.size(), 2u);
    const auto& first = *back->dataArray[0];
    EXPECT_EQ(back->moduleId, 8);
    EXPECT_EQ(first.doQuestionDetails, fnd::json::parse(R"({"kept": ["as", 1, "sent"]})"));
    ASSERT_TRUE(first.remember);
    EXPECT_EQ(first.remember->id, "90001");
    ASSERT_TRUE(first.note);
    EXPECT_EQ(first.note->note, "先算基期");
    // These pin the field types the mapping relies on: an answer's isRight is bool and a title's
    // isRight is long long, as the mapping test shows.
    static_assert(std::is_same_v<decltype(QXOnlineMockAnswerModel::isRight), bool>);
    static_assert(std::is_same_v<decltype(QXOnlineMockTitleModel::isRight), long long>);
    EXPECT_TRUE(first.questionAnswers[1]->isRight);
    EXPECT_FALSE(first.questionAnswers[0]->isRight);
    EXPECT_EQ(first.questionTitles[0]->contentType, 2);
    // The second question had no favourite, and after the round trip it still has none rather than
    // an empty record.
    EXPECT_FALSE(back->dataArray[1]->remember);
    ASSERT_EQ(back->dataMaterialsArray.size(), 2u);
    EXPECT_EQ(back->dataMaterialsArray[1]->beginNo, 116);
}

}  // namespace
