// The video records as the replies make them: optional fields, numbers as
// text, unsigned counts, flags from true/false or 1/0, elements that cannot
// be mapped left out, the derived duration text, the article body rendered
// once, and the pair lists made from their source on every read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "tests/support/TestEnvironment.h"
#include "core/TextFields.h"
#include "video/QXChannelModel.h"
#include "video/QXCommentModel.h"
#include "video/QXVideoDetailCommentModel.h"
#include "video/QXVideoDetailModel.h"
#include "video/QXVideoMyCommentListModel.h"
#include "video/VideoFields.h"

namespace {

// Maps JSON text into the video records through videofields::record and checks how each field is
// typed. Ids and counts are kept as text, flags come from booleans or 1/0, negative or
// out-of-range counts are refused, and list elements of the wrong kind are dropped.
// durationFormated and contentAttributedString are computed on first read and kept, while
// videoListForDispaly and channelUserListForDispaly regroup their source on every read. Text that
// is no JSON object maps to no record.
class VideoRecordsTest : public qd::test::PlatformTest {};

// Parses and maps in one step; JSON that is not an object, such as an array or null, gives
// nullptr.
template <class T>
std::shared_ptr<T> mapped(const char* json) {
    return videofields::record<T>(fnd::json::parse(json));
}

TEST_F(VideoRecordsTest, DurationTextIsMinutesWithinTheHourUnlessTheServerSentOne) {
    // The text is mm:ss of the seconds within the hour: 3661 s is 1 h 1 min 1 s, so "01:01", and
    // 3600 comes out as "00:00". A missing or negative duration reads as 0, and a durationFormated
    // sent by the server wins over the count.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"duration": 59})", "00:59"},
        {R"({"duration": 600})", "10:00"},
        {R"({"duration": 3600})", "00:00"},
        {R"({"duration": 3661})", "01:01"},
        {R"({"duration": 0})", "00:00"},
        {R"({})", "00:00"},
        {R"({"duration": -5})", "00:00"},  // unsigned: never a wrapped-round count
        {R"({"duration": 59, "durationFormated": "1:02:03"})", "1:02:03"},
    };
    for (const auto& [json, expected] : cases) {
        auto video = mapped<QXVideoModel>(json);
        ASSERT_TRUE(video) << json;
        EXPECT_EQ(video->durationFormated().stringValue(), expected) << json;
    }
    // The text is cached on first read, so setting duration to 600 afterwards still gives "00:59".
    auto video = mapped<QXVideoModel>(R"({"duration": 59})");
    (void)video->durationFormated();
    video->duration = 600;
    EXPECT_EQ(video->durationFormated().stringValue(), "00:59") << "kept once made";
}

TEST_F(VideoRecordsTest, FieldsReadNumbersAsTextFlagsFromBothFormsAndDropWhatCannotBeMapped) {
    // Numeric id and counts come back as text and voteCount -2 is refused to 0. Of the five
    // playObjectList elements only the two objects are kept, in order, and the one without vurl
    // keeps a nil vurl.
    auto video = mapped<QXVideoModel>(R"({"videoId": 501, "playCount": 1200, "commentCount": "45",
        "evaluate": 4.8, "voteCount": -2, "duration": 40, "unknown": [1],
        "playObjectList": [{"vtype": "450P", "vurl": "http://a/450.mp4"}, "x", 3, {"vtype": "720P"}, null]})");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->videoId, fnd::Value("501"));
    EXPECT_EQ(video->playCount, fnd::Value("1200"));
    EXPECT_EQ(video->commentCount, fnd::Value("45"));
    EXPECT_FLOAT_EQ(video->evaluate, 4.8f);
    EXPECT_EQ(video->voteCount, 0) << "a negative count is refused";
    // A key absent from the JSON stays nil.
    EXPECT_TRUE(video->videoTitle.isNil());
    ASSERT_EQ(video->playObjectList.size(), 2u);
    EXPECT_EQ(video->playObjectList[1]->vtype, fnd::Value("720P"));
    EXPECT_TRUE(video->playObjectList[1]->vurl.isNil());

    // Only true and 1 set the flag; the string "x" and a missing key leave it false.
    const std::pair<const char*, bool> flags[] = {
        {R"({"voteStatus": true})", true}, {R"({"voteStatus": 1})", true},    {R"({"voteStatus": false})", false},
        {R"({"voteStatus": 0})", false},   {R"({"voteStatus": "x"})", false}, {R"({})", false},
    };
    for (const auto& [json, expected] : flags) EXPECT_EQ(mapped<QXCommentModel>(json)->voteStatus, expected) << json;

    // userInfo is a string, not an object: the author stays null while the rest of the comment
    // still maps.
    auto comment = mapped<QXCommentModel>(R"({"commentId": 9, "userInfo": "someone", "voteCount": -3,
        "star": 3.5, "replyCount": 2, "video": {"videoId": "501"}})");
    ASSERT_TRUE(comment) << "an author that is no object does not fail the comment";
    EXPECT_EQ(comment->userInfo, nullptr);
    EXPECT_EQ(comment->voteCount, 0u) << "an unsigned count";
    EXPECT_FLOAT_EQ(comment->star, 3.5f);
    // replyCount 2 arrives as a number and is kept as the text "2".
    EXPECT_EQ(comment->replyCount, fnd::Value("2"));
    ASSERT_TRUE(comment->video);
    EXPECT_EQ(comment->video->videoId, fnd::Value("501"));

    EXPECT_FALSE(mapped<QXVideoDetailModel>("[1, 2]")) << "no object, no record";
    EXPECT_FALSE(mapped<QXCommentModel>("null"));
}

// Counts the candidate reads (plays, comments, likes, subscribers) take only
// whole numbers from 0 to textfields::kMostCount; anything else is refused
// and the field keeps what it had (nothing, or 0).
TEST_F(VideoRecordsTest, CountsOutOfRangeAreRefused) {
    // A value is taken if it is a whole number up to 999999999999, written as a number or as
    // digits in a string. It is refused if it is negative, 1000000000000 or more, in exponent
    // form, a fraction, text with a unit, or a boolean.
    const struct {
        const char* count;
        bool taken;
    } cases[] = {
        {"0", true},    {"7", true},          {"\"45\"", true},         {"999999999999", true},
        {"-1", false},  {"\"-5\"", false},    {"1000000000000", false}, {"1e300", false},
        {"2.5", false}, {"\"1.2万\"", false}, {"true", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // The same value goes into three count fields at once.
        const std::string json = std::string(R"({"playCount": )") + c.count + R"(, "commentCount": )" + c.count +
                                 R"(, "voteCount": )" + c.count + "}";
        auto video = mapped<QXVideoModel>(json.c_str());
        ASSERT_TRUE(video);
        EXPECT_EQ(!video->playCount.isNil(), c.taken);
        EXPECT_EQ(!video->commentCount.isNil(), c.taken);
        // A refused field reads as "0"; a taken one reads the same as countOrZero of the raw
        // parsed value, so a digit string and a number agree.
        EXPECT_EQ(textfields::countOrZero(video->playCount),
                  c.taken ? textfields::countOrZero(fnd::json::parse(c.count)) : "0");
        const std::string fans = std::string(R"({"fansCount": )") + c.count + "}";
        auto channel = mapped<QXChannelModel>(fans.c_str());
        ASSERT_TRUE(channel);
        // A refused value leaves both unsigned counts at 0; taken values are not checked for these
        // two fields here.
        if (!c.taken) {
            EXPECT_EQ(video->voteCount, 0);
            EXPECT_EQ(channel->fansCount, 0u);
        }
    }
}

TEST_F(VideoRecordsTest, DetailMapsItsPartsAndPairListsFollowTheirSource) {
    // Mixed flag forms: 1 and true set a flag, 0 leaves it clear.
    auto detail = mapped<QXVideoDetailModel>(R"({"voteStatus": 1, "favoriteStatus": true, "subscibeStatus": 0,
        "video": {"videoId": "501"}, "channel": {"channelName": "行测名师工作室", "fansCount": 1203,
            "channelUserList": [{"nickName": "王老师"}, {"nickName": "李老师"}, {"nickName": "陈老师"}], "tagList": ["行测", 3]},
        "comment": {"commentId": "600003"}, "videoList": [{"videoId": 1}, {"videoId": 2}, {"videoId": 3}, 7, {"videoId": 4}, {"videoId": 5}],
        "articleList": [{"title": "速算"}]})");
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->voteStatus);
    EXPECT_TRUE(detail->favoriteStatus);
    EXPECT_FALSE(detail->subscibeStatus);
    ASSERT_TRUE(detail->channel);
    EXPECT_EQ(detail->channel->fansCount, 1203u);
    EXPECT_EQ(detail->channel->tagList.count(), 2u) << "tags kept as received";
    // recommendVideoList is absent from the JSON and stays empty.
    EXPECT_TRUE(detail->recommendVideoList.empty());

    auto sizes = [](const auto& groups) {
        std::vector<std::size_t> out;
        for (const auto& group : groups) out.push_back(group.size());
        return out;
    };
    // Six videoList elements minus the bare 7 give five records, grouped in twos as 2, 2, 1; three
    // channel users give 2, 1.
    EXPECT_EQ(sizes(detail->videoListForDispaly()), (std::vector<std::size_t>{2, 2, 1}));
    // The pairs hold the same shared pointers as videoList: record index 2 is the first of the
    // second pair.
    EXPECT_EQ(detail->videoListForDispaly()[1][0], detail->videoList[2]) << "the same records";
    EXPECT_EQ(sizes(detail->channelUserListForDispaly()), (std::vector<std::size_t>{2, 1}));
    detail->videoList.pop_back();
    EXPECT_EQ(sizes(detail->videoListForDispaly()), (std::vector<std::size_t>{2, 2})) << "made again on a read";
    // With no channel there are no users to pair.
    detail->channel = nullptr;
    EXPECT_TRUE(detail->channelUserListForDispaly().empty());
    EXPECT_TRUE(mapped<QXVideoDetailModel>("{}")->videoListForDispaly().empty());
}

TEST_F(VideoRecordsTest, ArticleBodyIsRenderedOnceInElevenPointGrey) {
    auto article = mapped<QXArticleModel>(R"({"content": "<p>先看<b>语境</b></p><p>再辨词义</p>", "evaluate": 4.6})");
    ASSERT_TRUE(article);
    // The HTML is reduced to its text, with tags dropped and the two paragraphs joined by a
    // newline; the first character is 11 pt in colour 0x787878.
    const ui::AttributedString& body = article->contentAttributedString();
    EXPECT_EQ(body.string(), "先看语境\n再辨词义");
    ui::TextAttributes first = body.attributesAtIndex(0);
    ASSERT_TRUE(first.font && first.foregroundColor);
    EXPECT_DOUBLE_EQ(first.font->pointSize, 11);
    EXPECT_EQ(*first.foregroundColor, ui::Color::hex(0x787878));
    // Changing content afterwards leaves the cached rendering unchanged.
    article->content = "<p>换了</p>";
    EXPECT_EQ(article->contentAttributedString().string(), "先看语境\n再辨词义") << "kept once rendered";
    EXPECT_EQ(mapped<QXArticleModel>("{}")->contentAttributedString().string(), "");
}

TEST_F(VideoRecordsTest, ReplyPagesAndMyCommentsMapTheirLists) {
    // The inner [] is dropped, leaving two replies; the numeric type 2 is read as the text "2".
    auto thread = mapped<QXVideoDetailCommentModel>(R"({"comment": {"commentId": "1"},
        "replyList": [{"commentId": "2", "type": "2"}, [], {"commentId": "3", "type": 2}]})");
    ASSERT_TRUE(thread && thread->comment);
    ASSERT_EQ(thread->replyList.size(), 2u);
    EXPECT_EQ(thread->replyList[1]->type, fnd::Value("2"));
    auto mine = mapped<QXVideoMyCommentListModel>(R"({"commentList": [{"commentId": "5"}], "count": 12})");
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->commentList.size(), 1u);
    EXPECT_EQ(mine->count, fnd::Value("12"));
}

}  // namespace
