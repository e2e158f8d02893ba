// Timing tags: numbered from 0 in the process, unknown ids give 0, a tag
// closed twice measures twice from its first opening.
#include <gtest/gtest.h>

#include <thread>

#include "core/QXLogUtils.h"

namespace {

TEST(QXLogUtilsTags, NumberedFromZeroAndClosedFromTheSameStart) {
    QXLogUtils& log = QXLogUtils::sharedQXLogUtils();
    EXPECT_EQ(log.beginTag("launch"), 0u);
    std::uint64_t second = log.beginTag("first screen");
    EXPECT_EQ(second, 1u);
    EXPECT_EQ(log.endTag(99, true), 0.0f);

    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // real elapsed time is what a tag measures
    float first = log.endTag(second, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    float again = log.endTag(second, false);
    EXPECT_GE(first, 2.0f);
    EXPECT_GT(again, first);
    auto item = log.findTagItemByTagId(second);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->tagStr, "first screen");
    EXPECT_NE(item->endNSThread, 0u);

    log.clearTags();
    EXPECT_FALSE(log.findTagItemByTagId(second));
    EXPECT_EQ(log.beginTag("after clear"), 2u);  // the counter goes on
}

}  // namespace
