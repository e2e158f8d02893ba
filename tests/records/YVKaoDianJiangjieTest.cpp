// The lesson record: what it keeps of a reply, and its note and favourite
// records made whatever the reply holds.
#include "records/YVKaoDianJiangjie.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"

namespace {

TEST(YVKaoDianJiangjieTest, KeepsTheReplysValuesAsGiven) {
    auto lesson = YVKaoDianJiangjie::withDict(fnd::json::parse(
        R"({"id":10211,"title":"主旨概括题的解题方法","content":"<p>先找转折</p>","categoryId":"1021",
            "name":"言语理解与表达-片段阅读-主旨概括","createTime":"1735660800000","categoryQuestionCount":0,
            "note":{"id":7,"note":"先找转折，再看总结句"},"remember":{"id":"31","favoriteId":""}})"));
    // The numeric id stays a number while categoryId, given as text, stays text.
    EXPECT_EQ(lesson->id1, 10211);
    EXPECT_EQ(lesson->categoryId, "1021") << "a text stays a text";
    EXPECT_EQ(lesson->title, "主旨概括题的解题方法");
    EXPECT_EQ(lesson->content, "<p>先找转折</p>");
    EXPECT_EQ(lesson->name, "言语理解与表达-片段阅读-主旨概括");
    // The timestamp is kept as the text it came as.
    EXPECT_EQ(lesson->createTime, "1735660800000");
    EXPECT_EQ(lesson->categoryQuestionCount, 0);
    EXPECT_EQ(lesson->note->note, "先找转折，再看总结句");
    EXPECT_EQ(lesson->note->id1, 7);
    // A remember record with an id counts as a favourite even though its favoriteId is empty.
    EXPECT_TRUE(lesson->remember->isFavourite());
}

TEST(YVKaoDianJiangjieTest, NoteAndFavouriteAreMadeEmptyWhenMissingOrNull) {
    // The inputs are an id alone, explicit nulls, an array and JSON null; in every case the note
    // and favourite records must still exist.
    for (const char* json : {R"({"id":1})", R"({"id":1,"note":null,"remember":null})", "[]", "null"}) {
        auto lesson = YVKaoDianJiangjie::withDict(fnd::json::parse(json));
        ASSERT_NE(lesson->note, nullptr) << json;
        ASSERT_NE(lesson->remember, nullptr) << json;
        EXPECT_FALSE(lesson->note->hasNote()) << json;
        EXPECT_FALSE(lesson->remember->isFavourite()) << json;
        // A missing title stays nil rather than becoming an empty string.
        EXPECT_TRUE(lesson->title.isNil()) << json;
    }
}

TEST(YVKaoDianJiangjieTest, FieldsReadAsTextAndTheTwoLights) {
    struct Case {
        const char* json;
        const char* id;
        const char* name;
        const char* note;
        bool hasNote;
        bool isFavourite;
    };
    const Case cases[] = {
        {R"({"id":10211,"name":"主旨概括","note":{"id":7,"note":"先找转折"},"remember":{"id":"31"}})", "10211",
         "主旨概括", "先找转折", true, true},
        // A null is no text: never "<null>" on a screen or in a request.
        {R"({"id":"10212","name":null,"note":{"note":null},"remember":{"id":0}})", "10212", "", "", false, false},
        {R"({"note":{"note":""},"remember":{"id":"0"}})", "", "", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto lesson = YVKaoDianJiangjie::withDict(fnd::json::parse(c.json));
        EXPECT_EQ(lesson->idText(), c.id);
        EXPECT_EQ(lesson->nameText(), c.name);
        EXPECT_EQ(lesson->noteText(), c.note);
        EXPECT_EQ(lesson->hasNote(), c.hasNote);
        EXPECT_EQ(lesson->isFavourite(), c.isFavourite);
    }
}

}  // namespace
