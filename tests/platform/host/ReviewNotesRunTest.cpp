// Through the executable against the sample server: the review centre's
// notes from the user centre, page 2 asked once on scrolling, a question
// note opened and changed there (back, the list read again shows the new
// text), and a note deleted by a swipe
// (tests/app/scripts/study/review-notes.qds); and page 2 refused every time,
// asked once however often the candidate drags to it, the tabs still
// answering taps (review-notes-refused.qds).
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/platform/host/AppRun.h"
#include "tests/support/FailedReplies.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleReply;
using qd::test::SampleServer;
using qd::test::scriptFile;

class ReviewNotesRunTest : public qd::test::PlatformTest {
protected:
    // The pages of the notes list the server was asked for, in order.
    static std::vector<long long> pagesAsked(SampleServer& server) {
        const fnd::Value lists = server.requests("note/listNote");
        std::vector<long long> pages;
        for (const auto& request : lists.array()) pages.push_back(request["data"]["page"].integerValue());
        return pages;
    }
};

TEST_F(ReviewNotesRunTest, NotesPageOnOpenAQuestionAndGoWhenSwiped) {
    SampleServer server;
    AppRun app(home(), server);
    const std::string steps =
        AppRun::logInSteps() + scriptFile("study/review-notes", {{"shots", app.snapshotFolder().string()}});
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();

    // Page 1, page 2 once however often its row was drawn; coming back from
    // the changed note, page 1 again and page 2 once more as its row shows;
    // and page 1 again after the delete (scrolling back to the top may pull
    // once more).
    const std::vector<long long> pages = pagesAsked(server);
    ASSERT_GE(pages.size(), 5u);
    EXPECT_EQ(std::vector<long long>(pages.begin(), pages.begin() + 4), (std::vector<long long>{1, 2, 1, 2}));
    EXPECT_EQ(std::count(pages.begin(), pages.end(), 2), 2);
    EXPECT_EQ(pages.back(), 1);

    // The note changed on the question page, then the note deleted from the list.
    const fnd::Value operations = server.requests("note/operateNote");
    ASSERT_EQ(operations.count(), 2u);
    EXPECT_EQ(operations.at(0)["data"]["note"].stringValue(), "先两两作差，不行再作商");
    EXPECT_FALSE(operations.at(0)["data"]["id"].stringValue().empty()) << "the note kept its record";
    const fnd::Value deletes = operations.at(1)["data"];
    EXPECT_EQ(deletes["typ"].stringValue(), "0");
    EXPECT_FALSE(deletes.dictionary().contains("note")) << "a delete carries no text";
    // The deleted note is gone from what the server keeps.
    const fnd::Value notes = server.state()["handlers"]["studyrecords"]["users"]["10001"]["notes"];
    bool changed = false;
    for (const auto& [key, note] : notes.dictionary()) {
        EXPECT_NE(note["note"].stringValue(), "工程问题先设总量为最小公倍数") << key;
        EXPECT_NE(note["note"].stringValue(), "数字推理先作差，再作商") << key << ": the changed note replaced it";
        changed = changed || note["note"].stringValue() == "先两两作差，不行再作商";
    }
    EXPECT_TRUE(changed);
}

TEST_F(ReviewNotesRunTest, ARefusedNextPageIsAskedOnceAndTheTabsStillAnswer) {
    SampleServer server;
    AppRun app(home(), server);
    // Page 1 as the server has it, then a refusal for every page after it.
    auto replies = qd::test::refusals(50);
    replies.insert(replies.begin(), SampleReply::slow(0));
    server.setNextReplies("note/listNote", replies);
    const std::string steps =
        AppRun::logInSteps() + scriptFile("study/review-notes-refused", {{"shots", app.snapshotFolder().string()}});
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();

    const std::vector<long long> pages = pagesAsked(server);
    EXPECT_EQ(pages, (std::vector<long long>{1, 2})) << "page 2 once, however often its row was drawn";
    EXPECT_GE(server.requests("up5Remember/list").count(), 1u) << "the tap on 收藏 was taken";
}

}  // namespace
