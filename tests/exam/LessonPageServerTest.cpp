// The one-lesson page a score report's exam point opens, against the sample
// server: it asks for the lesson it was given, under the exam point's name.
#include <gtest/gtest.h>

#include "core/ScreenFactory.h"
#include "platform/ui/NavigationItem.h"
#include "core/YVLessonPage.h"
#include "records/YVFuXiJiangjieViewController.h"
#include "tests/account/LoginFlowTest.h"

namespace qd::test {
namespace {

class LessonPageServerTest : public LoginFlowTest {};

TEST_F(LessonPageServerTest, AnExamPointOpensItsCategorysLesson) {
    logIn();
    auto screen = screens::makeScene("Main", "YVFuXiJiangjieViewController");
    auto* page = dynamic_cast<YVLessonPage*>(screen.get());
    ASSERT_TRUE(page);
    page->setResolveId("1021");
    page->setReqType("4");
    page->setTitleName("主旨概括");
    auto lesson = std::dynamic_pointer_cast<YVFuXiJiangjieViewController>(screen);
    navigation()->pushViewController(screen, false);
    ASSERT_TRUE(runUntil([&] { return lesson->detail && networkIdle(); }));
    const auto asked = lastRequest("resolve/get")["data"];
    EXPECT_EQ(asked["reqId"].stringValue(), "1021");
    EXPECT_EQ(asked["reqType"].stringValue(), "4");
    EXPECT_EQ(lesson->detail->categoryId.integerValue(), 1021);
    EXPECT_EQ(lesson->navigationItem()->title, "主旨概括");
}

}  // namespace
}  // namespace qd::test
