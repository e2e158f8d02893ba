// The question-analysis scene the search opens, in its least form: made
// from "Main", titled as asked, showing the kind and id it was given.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Driver.h"
#include "records/YVFuXiNoteDetailViewController.h"
#include "tests/home/news/NewsScreenTest.h"

namespace {

class NoteDetailLeastScreenTest : public qd::test::NewsScreenTest {};

TEST_F(NoteDetailLeastScreenTest, ShowsWhatItWasGiven) {
    auto screen =
        push<YVFuXiNoteDetailViewController>("YVFuXiNoteDetailViewController", [](YVFuXiNoteDetailViewController& s) {
            s.setReqType("1");
            s.setQuestionId("10023");
            s.setTitleName("题目解析");
        });
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->navigationItem()->title, "题目解析");
    auto texts = driver.visibleTexts();
    for (const char* shown : {"题目编号：10023", "题型：1"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
    }
}

}  // namespace
