// The live records as the mapper fills them: numbers read as text, missing
// keys left empty, elements that are not objects left out, only the exact
// key names read, and the course's "description" kept apart.
#include <gtest/gtest.h>

#include "live/QXLiveLessonListModel.h"
#include "live/QXLiveListModel.h"
#include "live/QXLiveLivePlayModel.h"
#include "platform/foundation/Json.h"

namespace {

// Parses JSON text into a value for the mappers below.
fnd::Value json(const char* text) { return fnd::json::parse(text); }

TEST(LiveRecordsTest, ACourseReadsNumbersAsTextAndKeepsItsDescription) {
    // Numbers such as 1234 and 9900 become the texts "1234" and "9900", while isUserBuy given as
    // the text "1" becomes the integer 1. The teacher list keeps its object elements in order, so
    // the teacher with nickName 7 sits at index 1, holding the text "7".
    auto course = QXLiveListModel::withDictionary(json(
        R"({"id":1234,"courseTitle":"资料分析速算技巧","price":9900,"isUserBuy":"1","description":"名师直播",
            "teacherList":[{"nickName":"陈立新","headUrl":"http://x/a.png"},"not a teacher",{"nickName":7}]})"));
    ASSERT_TRUE(course);
    EXPECT_EQ(course->id, "1234");
    EXPECT_EQ(course->price, "9900");
    EXPECT_EQ(course->isUserBuy, 1);
    EXPECT_EQ(course->courseDescription, "名师直播");
    ASSERT_EQ(course->teacherList.size(), 2u) << "the text element is left out";
    EXPECT_EQ(course->teacherList[1]->nickName, fnd::Value("7"));

    // A null or missing key leaves its field empty or zero, and a top-level array gives no course
    // at all.
    auto bare = QXLiveListModel::withDictionary(json(R"({"courseTitle":null})"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->isUserBuy, 0);
    EXPECT_TRUE(bare->courseTitle.empty());
    EXPECT_TRUE(bare->teacherList.empty());
    EXPECT_FALSE(QXLiveListModel::withDictionary(json("[1]")));
}

TEST(LiveRecordsTest, LessonsReadOnlyTheirOwnKeysAndMissingGroupsAreEmpty) {
    // The number 5 inside livingLesson is dropped, and the two groups that are absent stay empty.
    auto lessons = QXLiveLessonListModel::withDictionary(json(
        R"({"livingLesson":[{"id":30103,"lessonTitle":"第3讲 工程问题的三种解法","playbackUrl":"http://a",
            "userInfo":{"nickName":"陈立新"}}, 5]})"));
    ASSERT_TRUE(lessons);
    ASSERT_EQ(lessons->livingLesson.size(), 1u);
    EXPECT_TRUE(lessons->playBackLesson.empty());
    EXPECT_TRUE(lessons->notStartLesson.empty());
    const auto& lesson = *lessons->livingLesson[0];
    EXPECT_EQ(lesson.id, "30103");
    EXPECT_TRUE(lesson.playbakUrl.empty()) << "only \"playbakUrl\" fills it";
    ASSERT_TRUE(lesson.userInfo);
    EXPECT_EQ(lesson.userInfo->nickName, fnd::Value("陈立新"));

    // A lesson read on its own takes its address from the playbakUrl key.
    auto recorded = QXLiveLessonModel::withDictionary(json(R"({"playbakUrl":"http://127.0.0.1/r.m3u8"})"));
    EXPECT_EQ(recorded->playbakUrl, "http://127.0.0.1/r.m3u8");
}

TEST(LiveRecordsTest, AnEnterRoomRefusalStillMapsWhole) {
    // A refusal (allow 0) still maps in full. type given as the text "1" becomes the integer 1,
    // and the nested lesson is mapped as a record of its own.
    auto play = QXLiveLivePlayModel::withDictionary(json(
        R"({"allow":0,"type":"1","livePlayerUrl":"tcp://127.0.0.1:9/live","liveSocketUrl":"http://127.0.0.1:9/",
            "lesson":{"id":"30113","lessonTitle":"专项答疑"}})"));
    ASSERT_TRUE(play);
    EXPECT_EQ(play->allow, 0);
    EXPECT_EQ(play->type, 1);
    EXPECT_EQ(play->liveSocketUrl, "http://127.0.0.1:9/");
    ASSERT_TRUE(play->lesson);
    EXPECT_EQ(play->lesson->lessonTitle, "专项答疑");
}

}  // namespace
