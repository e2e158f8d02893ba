// The analysis records as the proxy assembles them: all, the wrongly
// answered and one question; the wrong list of a later hand-in; the request
// and the refresh against the sample server.
#include <gtest/gtest.h>

#include "mocks/QXMocksReferenceAnalyzeProxy.h"
#include "tests/mocks/MockServerTest.h"
#include "tests/mocks/analysis/AnalysisQuestions.h"

namespace qd::test {
namespace {

using Proxy = QXMocksReferenceAnalyzeProxy;

// Maps a list to its question ids in order, so one vector comparison checks both which questions
// were kept and their order.
std::vector<long long> idsOf(const Proxy::Questions& questions) {
    std::vector<long long> ids;
    for (const auto& question : questions) ids.push_back(question->questionId);
    return ids;
}

// 830001 right, 830002 wrong, 830003 left blank, 830004 right.
Proxy::Questions handIn(long long base = 830000) {
    // Builds one hand-in of four questions with ids base+1 to base+4. For example, base 830100
    // gives 830101 to 830104, with 830102 wrong and 830103 blank.
    Proxy::Questions questions;
    // std::nullopt leaves isRight unset, which is a question left blank. The cases below expect
    // the proxy to sort it with the wrong ones.
    const std::vector<std::optional<long long>> answers = {1, 0, std::nullopt, 1};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        AnalysedQuestion question;
        question.id = base + 1 + static_cast<long long>(i);
        question.isRight = answers[i];
        questions.push_back(question.model());
    }
    return questions;
}

// analyzeType picks the list: 0 for all, 1 for the wrongly answered, 2 for one question at index.
// A doQuestionId other than the default 70001 stands for another hand-in of the same paper.
fnd::Value parameters(long long type, long long index = 0, long long doQuestionId = 70001) {
    return fnd::Dictionary{
        {"subjectId", 41015}, {"doQuestionId", doQuestionId}, {"analyzeType", type}, {"index", index}};
}

// SetUp does not log in; only the tests that go to the sample server call logIn themselves.
class QXMocksReferenceAnalyzeProxyTest : public MockServerTest {
protected:
    std::shared_ptr<Proxy> proxy() const {
        return WQClient::getInstance()->retrieveProxyAs<Proxy>("QXMocksReferenceAnalyzeProxy");
    }
};

TEST_F(QXMocksReferenceAnalyzeProxyTest, AssemblesAllTheWronglyAnsweredOrOneQuestion) {
    struct Case {
        const char* what;
        long long type, index;
        // std::nullopt here means assembleModelWithArray must return a null record.
        std::optional<std::vector<long long>> paged;  // nothing: no record
    };
    const std::vector<Case> cases = {
        {"all", 0, 0, std::vector<long long>{830001, 830002, 830003, 830004}},
        {"wrong and blank, in order", 1, 0, std::vector<long long>{830002, 830003}},
        {"one", 2, 2, std::vector<long long>{830003}},
        {"one before the first", 2, -1, std::nullopt},
        {"one past the last", 2, 4, std::nullopt},
        {"an unknown type pages all", 7, 0, std::vector<long long>{830001, 830002, 830003, 830004}},
    };
    // Every case runs on the same proxy, so the checks after the record also show that no earlier
    // case leaves its list behind.
    for (const auto& c : cases) {
        // With type 2, index picks a position among the four, 0 to 3: index 2 gives 830003, while
        // -1 and 4 give no record. An unknown type such as 7 falls back to all.
        auto record = proxy()->assembleModelWithArray(handIn(), parameters(c.type, c.index));
        ASSERT_EQ(record != nullptr, c.paged.has_value()) << c.what;
        if (record) {
            EXPECT_EQ(idsOf(record->dataArray), *c.paged) << c.what;
            EXPECT_EQ(record->moduleId, 8) << c.what;
            EXPECT_EQ(record->subjectId, 41015) << c.what;
            EXPECT_EQ(record->subjectTitle, "2027国考行测全真模考（第一期）") << c.what;
        }
        // Whatever was paged, the record keeps the whole hand-in and its wrong list.
        EXPECT_EQ(idsOf(proxy()->dataModel->dataArray), (std::vector<long long>{830001, 830002, 830003, 830004}))
            << c.what;
        // The blank 830003 joins the wrong list next to 830002, whichever type was paged.
        EXPECT_EQ(idsOf(proxy()->getMistakeDataArray()), (std::vector<long long>{830002, 830003})) << c.what;
    }
}

// Even with no questions, a non-null record comes back with zero and empty fields.
TEST_F(QXMocksReferenceAnalyzeProxyTest, AnEmptyListGivesAnEmptyRecordAndThePaperNotStoredNoParts) {
    auto record = proxy()->assembleModelWithArray({}, parameters(0));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->questionType, 0);
    EXPECT_EQ(record->subjectTitle, "");
    EXPECT_TRUE(record->dataArray.empty());
    EXPECT_TRUE(record->materialDataArray.empty());
}

// The first call builds the wrong list for 70001. The second asks for all questions of 70002, yet
// the wrong list and dataMistakeModel must still be rebuilt for 70002 (830102, 830103).
TEST_F(QXMocksReferenceAnalyzeProxyTest, ALaterHandInNeverShowsTheWrongQuestionsOfAnEarlierOne) {
    proxy()->assembleModelWithArray(handIn(), parameters(1));
    // Another hand-in, opened with all its questions: its own wrong list.
    proxy()->assembleModelWithArray(handIn(830100), parameters(0, 0, 70002));
    EXPECT_EQ(idsOf(proxy()->getMistakeDataArray()), (std::vector<long long>{830102, 830103}));
    EXPECT_EQ(proxy()->dataMistakeModel->doQuestionId, 70002);
}

TEST_F(QXMocksReferenceAnalyzeProxyTest, SpiltingLeavesTheListAsItWas) {
    auto questions = handIn();
    // spiltMistakeDataArray returns a new list. The size check below shows that the input keeps
    // all four questions.
    EXPECT_EQ(idsOf(Proxy::spiltMistakeDataArray(questions)), (std::vector<long long>{830002, 830003}));
    EXPECT_EQ(questions.size(), 4u);
    // Type 2 with index 3 picks the fourth question. Index 4 is past the end and gives an empty
    // result, and type 0 ignores the index 99 and returns all four.
    EXPECT_EQ(idsOf(*Proxy::spiltArrayWithType(2, 3, questions)), (std::vector<long long>{830004}));
    EXPECT_FALSE(Proxy::spiltArrayWithType(2, 4, questions));
    EXPECT_EQ(Proxy::spiltArrayWithType(0, 99, questions)->size(), 4u);
}

TEST_F(QXMocksReferenceAnalyzeProxyTest, TheRequestNamesTheHandInAloneAndFailuresGiveNothing) {
    logIn();
    // 500000 + (41015 - 41000) * 100 + 1 = 501501, the same formula as the seeded hand-in of the
    // mediator tests.
    const long long seeded = 500000 + (41015 - 41000) * 100 + 1;  // the demo account's hand-in of the first mock
    QXOnlineMockAnalyzeModelPtr record;
    bool answered = false;
    proxy()->requestMocksExamAnalyzeWithParameters(parameters(1, 0, seeded), [&](const auto& made) {
        record = made;
        answered = true;
    });
    ASSERT_TRUE(runUntil([&] { return answered; }));
    ASSERT_TRUE(record);
    // The request body carries doQuestionId alone, although the parameters also hold subjectId,
    // analyzeType and index.
    EXPECT_EQ(lastRequest(Proxy::kAnalysisPath)["data"], fnd::Value(fnd::Dictionary{{"doQuestionId", seeded}}));
    // The proxy keeps all 135 questions, while the record handed back holds only the wrongly
    // answered ones asked for by type 1.
    EXPECT_EQ(proxy()->dataModel->dataArray.size(), 135u);
    EXPECT_FALSE(record->dataArray.empty());
    for (const auto& question : record->dataArray) EXPECT_FALSE(question->answeredRight());

    struct Case {
        const char* what;
        SampleReply reply;
    };
    const std::vector<Case> cases = {
        {"refused", SampleReply::withBody(fnd::Dictionary{{"respCode", "2014"}, {"respDesc", "没有找到该次答题记录"}})},
        {"transport failure", serverDown()},
        {"no question list", SampleReply::withBody(fnd::Dictionary{{"respCode", "000"}, {"data", fnd::Dictionary{}}})},
    };
    for (const auto& c : cases) {
        server().setNextReply(Proxy::kAnalysisPath, c.reply);
        answered = false;
        // record starts non-null, so the EXPECT_FALSE below proves that the callback ran and
        // passed null, instead of record just staying empty.
        record = std::make_shared<QXOnlineMockAnalyzeModel>();
        proxy()->requestMocksExamAnalyzeWithParameters(parameters(0, 0, seeded), [&](const auto& made) {
            record = made;
            answered = true;
        });
        // A failed request must still call the callback, or the caller would wait forever.
        ASSERT_TRUE(runUntil([&] { return answered; })) << c.what;
        EXPECT_FALSE(record) << c.what;
    }
}

TEST_F(QXMocksReferenceAnalyzeProxyTest, TheRefreshGivesTheQuestionsByIdTheLaterOfTwoWinning) {
    logIn();
    // first and second keep the default id, 830001, and other is 830002. The reply therefore lists
    // 830001 twice, and second's category must be the one that wins.
    AnalysedQuestion first, second, other;
    second.categoryAllName = "常识判断-法律常识";
    other.id = 830002;
    // The string entry in questionInfoList is not a question dictionary; the size check of 2 shows
    // it is skipped.
    server().setNextReply(
        Proxy::kRefreshPath,
        SampleReply::withBody(fnd::Dictionary{
            {"respCode", "000"},
            {"data", fnd::Dictionary{{"questionInfoList", fnd::Array{first.dictionary(), "不是题目",
                                                                     second.dictionary(), other.dictionary()}}}}}));
    std::optional<Proxy::QuestionsById> questions;
    bool answered = false;
    proxy()->requestUpdateAnalyzeData({830001, 830002}, [&](const auto& got) {
        questions = got;
        answered = true;
    });
    ASSERT_TRUE(runUntil([&] { return answered; }));
    ASSERT_TRUE(questions);
    ASSERT_EQ(questions->size(), 2u);
    EXPECT_EQ(questions->at(830001)->categoryAllName, "常识判断-法律常识");
    // The ids go out in the order they were passed.
    EXPECT_EQ(lastRequest(Proxy::kRefreshPath)["data"]["questionIds"], fnd::Value(fnd::Array{830001LL, 830002LL}));

    // questions still holds the earlier map, so EXPECT_FALSE proves that a transport failure calls
    // back with an empty optional.
    server().setNextReply(Proxy::kRefreshPath, serverDown());
    answered = false;
    proxy()->requestUpdateAnalyzeData({830001}, [&](const auto& got) {
        questions = got;
        answered = true;
    });
    ASSERT_TRUE(runUntil([&] { return answered; }));
    EXPECT_FALSE(questions);
}

}  // namespace
}  // namespace qd::test
