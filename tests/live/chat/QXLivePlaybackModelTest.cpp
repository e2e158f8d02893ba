/*
 * Checks that QXLivePlaybackModel builds from a decoded dictionary. chatLogs become message models
 * in the order given, and entries that are not objects are skipped. lesson becomes a lesson model,
 * or stays null when it is missing or null. Ids and types given as numbers are read as text, and a
 * top-level array gives no model at all.
 */
#include "live/chat/QXLivePlaybackModel.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"

namespace {

TEST(QXLivePlaybackModelTest, MapsTheRecordingAndItsStoredChat) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<long long> seconds;  // of the chat entries, in order
        const char* lessonId;            // nullptr: no lesson
    };
    const Case cases[] = {
        {"chat newest first, kept in that order",
         R"({"chatLogs":[{"nickname":"陈立新","type":"2","seconds":95,"content":"听懂的同学扣1"},
                         {"nickname":"王小明","type":1,"seconds":"30","content":"老师好"}],
             "lesson":{"id":30101,"lessonTitle":"第1讲 数字推理入门","playbakUrl":"http://127.0.0.1/m.m3u8"}})",
         {95, 30},
         "30101"},
        {"no chatLogs", R"({"lesson":{"id":"30102"}})", {}, "30102"},
        {"entries that are no objects are left out",
         R"({"chatLogs":[1,"x",{"seconds":5}],"lesson":null})",
         {5},
         nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // In the third case the entries 1 and "x" are dropped, leaving only the one with seconds
        // 5.
        auto playback = QXLivePlaybackModel::objectWithKeyValues(fnd::json::parse(test.json));
        ASSERT_NE(playback, nullptr);
        std::vector<long long> seconds;
        for (const auto& entry : playback->chatLogs) seconds.push_back(entry->seconds);
        EXPECT_EQ(seconds, test.seconds);
        if (test.lessonId) {
            ASSERT_NE(playback->lesson, nullptr);
            // The lesson id 30101 given as a number and "30102" given as text both come out as
            // text.
            EXPECT_EQ(playback->lesson->id, test.lessonId);
        } else {
            EXPECT_EQ(playback->lesson, nullptr);
        }
    }
    // The first case is mapped again to check single fields: the playback URL is kept, a stored
    // entry without fromUserId reports none, and type 1 as a number becomes "1".
    auto first = QXLivePlaybackModel::objectWithKeyValues(fnd::json::parse(cases[0].json));
    EXPECT_EQ(first->lesson->playbakUrl, "http://127.0.0.1/m.m3u8");
    EXPECT_FALSE(first->chatLogs[0]->hasFromUserId());
    EXPECT_EQ(first->chatLogs[1]->type, "1");
    EXPECT_EQ(QXLivePlaybackModel::objectWithKeyValues(fnd::json::parse("[]")), nullptr);
}

}  // namespace
