// The note detail of one question end to end: the executable, headless,
// against the sample server, driven by tests/app/scripts/study/note-detail.qds.
// The candidate opens a question found by the search, writes a note and
// changes it, files and takes back the favourite, shares the question and
// opens its lessons. What the server received and holds shows the way.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens there.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;

class NoteDetailRunTest : public qd::test::PlatformTest {};

TEST_F(NoteDetailRunTest, ASearchedQuestionIsNotedFiledSharedAndLeadsToItsLessons) {
    SampleServer server;
    AppRun app(home(), server);
    app.storeDefault("ISEnableChooseCollectField", "0");
    const std::string steps = AppRun::logInSteps() +
                              qd::test::scriptFile("study/note-detail", {{"shots", app.snapshotFolder().string()}}) +
                              "quit\n";
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();

    // Opened, then read again after each note and after the favourite was added.
    fnd::Value asked = server.requests("question/getOne");
    ASSERT_EQ(asked.count(), 4u);
    const std::string questionId = asked.at(0)["data"]["questionId"].stringValue();
    EXPECT_EQ(questionId, "10001");
    for (std::size_t n = 1; n < asked.count(); ++n)
        EXPECT_EQ(asked.at(n)["data"]["questionId"].stringValue(), questionId);

    fnd::Value notes = server.requests("note/operateNote");
    ASSERT_EQ(notes.count(), 2u);
    EXPECT_EQ(notes.at(0)["data"]["typ"].stringValue(), "0");
    EXPECT_EQ(notes.at(0)["data"]["moduleId"].stringValue(), "1");
    EXPECT_EQ(notes.at(0)["data"]["id"].stringValue(), "") << "a new note";

    fnd::Value filed = server.requests("remember/addOrCancelReme");
    ASSERT_EQ(filed.count(), 2u);
    EXPECT_EQ(
        filed.at(0)["data"],
        fnd::Value(fnd::Dictionary{{"typ", "0"}, {"questionId", questionId}, {"moduleId", "1"}, {"favoriteId", ""}}));
    EXPECT_FALSE(filed.at(1)["data"]["id"].stringValue().empty()) << "then taken back by its record";

    fnd::Value records = server.state()["handlers"]["studyrecords"]["users"]["10001"];
    EXPECT_EQ(records["notes"][questionId]["note"].stringValue(), "注意“但是”后的转折");
    EXPECT_EQ(notes.at(1)["data"]["id"], records["notes"][questionId]["id"])
        << "the second save changed the first note";
    EXPECT_TRUE(records["favourites"][questionId].isNil());

    fnd::Value lessons = server.requests("resolve/list");
    ASSERT_EQ(lessons.count(), 1u);
    EXPECT_EQ(lessons.at(0)["data"]["categoryIds"], fnd::Value(fnd::Array{"1011"}));
}

}  // namespace
