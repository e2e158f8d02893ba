// Through the executable against the sample server: the review centre's
// wrong-question book from the user centre, unfolded to 工程问题, whose
// "查看" opens the practice screen over its wrong questions
// (tests/app/scripts/study/review-wrong-book.qds).
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;
using qd::test::scriptFile;

class ReviewWrongBookRunTest : public qd::test::PlatformTest {};

TEST_F(ReviewWrongBookRunTest, ViewOnAWorkProblemOpensPracticeOverItsWrongQuestions) {
    SampleServer server;
    AppRun app(home(), server);
    const std::string steps =
        AppRun::logInSteps() + scriptFile("study/review-wrong-book", {{"shots", app.snapshotFolder().string()}});
    ASSERT_EQ(app.runScript(steps, 300), 0) << app.logText();

    // The practice screen paged through the wrong questions of the one category.
    fnd::Value asked = server.requests("question/getWrong");
    ASSERT_GE(asked.count(), 1u);
    const fnd::Value ids = asked.at(0)["data"]["categoryIds"];
    ASSERT_EQ(ids.count(), 1u);
    EXPECT_EQ(ids.at(0).integerValue(), 2011);
    EXPECT_EQ(server.requests("question/practice").count(), 0u) << "not the plain practice";
}

}  // namespace
