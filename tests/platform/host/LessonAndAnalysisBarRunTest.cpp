// Through the executable against the sample server: the exam-point lesson
// of a mock's reference analysis (tests/app/scripts/mocks/read-the-lesson.qds)
// with its favourite and note, and the report analysis pager's bar after a
// practice run (practice/analysis-wrong-and-favourite.qds): the wrong answers
// only, and a favourite filed as a report analysis. QD_RENDER_SNAPSHOTS=<folder>
// keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;
using qd::test::scriptFile;

constexpr const char* kNote = "先找主题词，再看转折之后的内容。";

class LessonAndAnalysisBarRunTest : public qd::test::PlatformTest {};

TEST_F(LessonAndAnalysisBarRunTest, TheLessonButtonOpensTheLessonWhoseFavouriteAndNoteTurnTheButtons) {
    SampleServer server;
    AppRun app(home(), server);
    // A new favourite goes straight to the default folder.
    app.storeDefault("ISEnableChooseCollectField", "0");
    const std::string steps =
        AppRun::logInSteps() +
        scriptFile("mocks/read-the-lesson", {{"shots", app.snapshotFolder().string()}, {"note", kNote}}) + "quit\n";
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();

    // The lesson of one category, fetched again after the favourite, the note and the drop.
    fnd::Value lessons = server.requests("resolve/list");
    ASSERT_EQ(lessons.count(), 4u);
    const fnd::Value category = lessons.at(0)["data"]["categoryIds"].at(0);
    for (std::size_t i = 1; i < lessons.count(); ++i) EXPECT_EQ(lessons.at(i)["data"]["categoryIds"].at(0), category);
    // Filed, noted and dropped as a lesson of the mock module, all on one lesson.
    fnd::Value added = server.requests("remember/add");
    ASSERT_EQ(added.count(), 1u);
    EXPECT_EQ(added.at(0)["data"]["itemType"].stringValue(), "1");
    const long long lessonId = added.at(0)["data"]["itemId"].integerValue();
    EXPECT_EQ(lessonId / 10, category.integerValue()) << "a lesson of the question's category";
    fnd::Value notes = server.requests("note/operateNote");
    ASSERT_EQ(notes.count(), 1u);
    EXPECT_EQ(notes.at(0)["data"]["typ"].stringValue(), "1");
    EXPECT_EQ(notes.at(0)["data"]["resolveId"].integerValue(), lessonId);
    EXPECT_EQ(notes.at(0)["data"]["moduleId"].stringValue(), "8");
    EXPECT_EQ(notes.at(0)["data"]["note"].stringValue(), kNote);
    fnd::Value dropped = server.requests("remember/cancel");
    ASSERT_EQ(dropped.count(), 1u);
    EXPECT_EQ(dropped.at(0)["data"]["itemId"].integerValue(), lessonId);
}

TEST_F(LessonAndAnalysisBarRunTest, ThePagerShowsTheWrongAnswersAndFilesAFavouriteAsAReportAnalysis) {
    SampleServer server;
    AppRun app(home(), server);
    app.storeDefault("ISEnableChooseCollectField", "0");
    std::map<std::string, std::string> values{{"shots", app.snapshotFolder().string()}, {"prefix", "pager"}};
    const std::string steps = AppRun::logInSteps() + scriptFile("practice/open-leaf-of-the-tree", values) +
                              scriptFile("practice/last-question-and-analysis", values) +
                              scriptFile("practice/analysis-wrong-and-favourite", values) + "quit\n";
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();

    fnd::Value filed = server.requests("remember/addOrCancelReme");
    ASSERT_EQ(filed.count(), 1u);
    EXPECT_EQ(filed.at(0)["data"]["typ"].stringValue(), "0");
    EXPECT_EQ(filed.at(0)["data"]["moduleId"].stringValue(), "6");
    EXPECT_EQ(filed.at(0)["data"]["favoriteId"].stringValue(), "");
    // The question filed was read again, and it is one the run answered wrong.
    fnd::Value again = server.requests("question/getOne");
    ASSERT_EQ(again.count(), 1u);
    const std::string questionId = filed.at(0)["data"]["questionId"].stringValue();
    EXPECT_EQ(again.at(0)["data"]["questionId"].stringValue(), questionId);
    fnd::Value run = server.requests("do/practice");
    ASSERT_EQ(run.count(), 1u);
    bool answeredWrong = false;
    for (const auto& detail : run.at(0)["data"]["doQuestionDetails"].array())
        if (detail["questionId"].stringValue() == questionId) answeredWrong = detail["isRight"].integerValue() == 0;
    EXPECT_TRUE(answeredWrong) << questionId;
}

}  // namespace
