// Through the executable against the sample server: the exam-point lesson
// pager opened from a practice question's "讲解" (tests/app/scripts/study/
// lesson-pager.qds: swipe, note, favourite, share) and from a test report's
// exam points (lesson-pager-practise.qds: the practise control).
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;
using qd::test::scriptFile;

// The note the lesson-pager script types (passed to it as "note"); the server must receive this
// exact text.
constexpr const char* kNote = "先找转折，再看总结句";

class LessonPagerRunTest : public qd::test::PlatformTest {};

TEST_F(LessonPagerRunTest, APracticeQuestionsLessonsTakeANoteAFavouriteAndAShare) {
    SampleServer server;
    AppRun app(home(), server);
    // Folder choice is off, so filing a favourite sends it straight away without asking for a
    // folder.
    app.storeDefault("ISEnableChooseCollectField", "0");
    const std::string steps =
        AppRun::logInSteps() +
        scriptFile("study/lesson-pager", {{"shots", app.snapshotFolder().string()}, {"note", kNote}}) + "quit\n";
    // A nonzero exit from the scripted run fails the test and prints the app's log.
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();

    // The pager fetches its lessons once, for category 1021, even though the script swipes through
    // several of them.
    fnd::Value lists = server.requests("resolve/list");
    ASSERT_EQ(lists.count(), 1u) << "the lessons are asked once";
    EXPECT_EQ(lists.at(0)["data"]["categoryIds"].at(0).integerValue(), 1021);
    fnd::Value notes = server.requests("note/operateNote");
    ASSERT_EQ(notes.count(), 1u);
    EXPECT_EQ(notes.at(0)["data"]["typ"].stringValue(), "1");
    EXPECT_EQ(notes.at(0)["data"]["moduleId"].stringValue(), "5");
    EXPECT_EQ(notes.at(0)["data"]["note"].stringValue(), kNote);
    // The script adds a favourite and then cancels it, so there are two requests.
    fnd::Value favourites = server.requests("remember/addOrCancelReme");
    ASSERT_EQ(favourites.count(), 2u) << "one add, one cancel";
    // The add names the lesson by resolveId and the cancel by questionId, but both carry the id
    // the note was sent on, so all three acted on one lesson.
    EXPECT_EQ(favourites.at(0)["data"]["resolveId"].stringValue(), notes.at(0)["data"]["resolveId"].stringValue());
    EXPECT_EQ(favourites.at(1)["data"]["questionId"].stringValue(), notes.at(0)["data"]["resolveId"].stringValue());
}

TEST_F(LessonPagerRunTest, ATestReportsLessonsStartAPracticeRun) {
    SampleServer server;
    AppRun app(home(), server);
    app.openOnDesktop(true);
    const std::string steps = AppRun::logInSteps() +
                              scriptFile("study/lesson-pager-practise", {{"shots", app.snapshotFolder().string()}}) +
                              "quit\n";
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();

    fnd::Value lists = server.requests("resolve/list");
    ASSERT_EQ(lists.count(), 1u);
    fnd::Value runs = server.requests("question/practice");
    // There can be several practice requests, so only the last one is checked; it must be for
    // category 1021.
    ASSERT_GE(runs.count(), 1u);
    EXPECT_EQ(runs.at(runs.count() - 1)["data"]["categoryIds"].at(0).integerValue(), 1021);
}

}  // namespace
