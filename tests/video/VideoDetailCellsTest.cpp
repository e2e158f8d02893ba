// The detail cells with their edge cases: what each shows from its
// record (star bar and rating, followers, signature, pair rows, pictures
// without an address), and the two buttons that talk to the server: the
// channel's follow (fans ±1, one request at a time) and a comment's like
// ("您已点赞" without a request, a refusal that keeps the count, a comment
// liked elsewhere read again after its refusal).
#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/Image.h"
#include "tests/video/VideoDetailTestSupport.h"
#include "video/QXVideoToggleGate.h"
#include "video/QXVideo_DetailChannelCell.h"
#include "video/QXVideo_DetailChannelUserCell.h"
#include "video/QXVideo_DetailCommentCell.h"
#include "video/QXVideo_DetailVideoCell.h"

namespace {

// Drives detail-scene cells taken from the shared fixture's cell() helper, fills them with records
// built from JSON or fetched from the sample server, and checks their labels, images and hidden
// halves. The button tests log in first, tap with sendActionsForControlEvents and wait for
// networkIdle. Only then do they read the labels, the server's request log and QXVideoToggleGate's
// in-flight entries. comment() builds the comment rows' records and detail501() fetches the
// channel record the follow test needs. After refused likes, letGoOfHandedBack clears the blocks
// the error-code recorder kept, so each round starts empty.
class VideoDetailCellsTest : public qd::test::VideoDetailTest {
protected:
    // 600001 is the first comment of video 501 on the server (no likes there); 699999 is none.
    QXCommentModelPtr comment(double star, bool liked, int votes, const std::string& id = "600001") {
        // The JSON is built by concatenation. std::to_string writes star with six decimals (3.5
        // becomes 3.500000), voteStatus is a JSON boolean and voteCount a bare number, and
        // replyCount is always the text "2". The id is pasted in as it is, so it must not hold a
        // quote.
        return record<QXCommentModel>(
            (R"({"commentId": ")" + id +
             R"(", "content": "老师讲得很清楚", "createTime": "2026-10-14 23:23:00", "star": )" + std::to_string(star) +
             R"(, "voteStatus": )" + (liked ? "true" : "false") + R"(, "voteCount": )" + std::to_string(votes) +
             R"(, "replyCount": "2", "userInfo": {"userId": "10101", "nickName": "上岸的阿杰"}})")
                .c_str());
    }
    // The detail record of video 501 as the server gives it, fetched.
    QXVideoDetailModelPtr detail501() {
        // Stays empty until the completion runs; waitFor below polls it through the reference the
        // lambda captured.
        std::optional<ServerAnswer> answer;
        QXVideo_ViewModel::sharedViewModel()->requestGetVideoDetailWithVideoId(
            "501", [&answer](const ServerAnswer& got) { answer = got; });
        // EXPECT rather than ASSERT because this function returns a value; on a timeout the null
        // result makes the caller's own ASSERT fail.
        EXPECT_TRUE(waitFor([&] { return answer.has_value(); }));
        // A refused answer converts to false, so only a successful one is mapped to a detail
        // record; anything else gives nullptr.
        return answer && *answer ? QXVideo_ViewModel::detailOf((*answer)->data()) : nullptr;
    }
};

TEST_F(VideoDetailCellsTest, CommentRowsShowTheRatingOnTheStarBarAndBeside) {
    // Each rating fills the bar by star/5 (3.5 → 0.7, 4.5 → 0.9) and is written with one decimal,
    // so 0 shows "0.0" and 5 shows "5.0".
    struct Case {
        double star;
        double percent;
        const char* text;
    } cases[] = {{3.5, 0.7, "3.5"}, {0, 0, "0.0"}, {5, 1, "5.0"}, {4.5, 0.9, "4.5"}};
    // One row serves every case, so each setData has to replace what the previous case put on the
    // star bar and label.
    auto row = cell<QXVideo_DetailCommentCell>("QXVideo_DetailCommentCell");
    ASSERT_TRUE(row);
    for (const auto& c : cases) {
        row->setData(comment(c.star, false, 3));
        // Compared within 1e-6 because 3.5/5 and 4.5/5 are not exact in binary floating point.
        EXPECT_NEAR(row->starView.lock()->scorePercent(), c.percent, 1e-6) << c.star;
        EXPECT_EQ(row->starLabel.lock()->text(), c.text);
    }
    // Read from the last case's record; comment() gives every record the same author, a vote count
    // of 3 and the reply count "2".
    EXPECT_EQ(row->titleLabel.lock()->text(), "上岸的阿杰");
    EXPECT_EQ(row->voteLabel.lock()->text(), "3");
    EXPECT_EQ(row->replyLabel.lock()->text(), "2");
    // The comment button carries the row's model as its user object, so its handler can tell which
    // comment was tapped; the shared pointers are compared.
    EXPECT_EQ(row->commentButton.lock()->userObject.objectAs<QXCommentModel>(), row->model);
}

TEST_F(VideoDetailCellsTest, FollowingMovesTheFansByOneEachWayOneRequestAtATime) {
    logIn();
    auto detail = detail501();
    // detail501 gives null for a refused or missing answer, so this guard also stops the test when
    // the server did not reply.
    ASSERT_TRUE(detail && detail->channel);
    auto row = cell<QXVideo_DetailChannelCell>("QXVideo_DetailChannelCell");
    ASSERT_TRUE(row);
    row->setData(detail);
    auto button = row->subscibeButton.lock();
    // The sample channel starts at 1203 fans, written as the bare number followed by 粉丝.
    EXPECT_EQ(row->fansLabel.lock()->text(), "1203粉丝");
    EXPECT_FALSE(button->isSelected());

    // The second tap lands while the add request is still out, so it must send nothing and move
    // nothing: one request and a net change of one.
    button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);  // ignored: the first is under way
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_EQ(row->fansLabel.lock()->text(), "1204粉丝");
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(requestCount("channelSubscribe/add"), 1u);

    // The button is selected now, so the same tap takes the cancel path and gives the one fan
    // back.
    button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_EQ(row->fansLabel.lock()->text(), "1203粉丝");
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(requestCount("channelSubscribe/cancel"), 1u);
    // With both replies in, the gate no longer holds channel 3001's follow, so a later tap would
    // not be held back.
    EXPECT_FALSE(QXVideoToggleGate::isInFlight("follow", "3001"));
}

TEST_F(VideoDetailCellsTest, AFollowerCountBeyondThirtyTwoBitsIsWrittenWhole) {
    // 4294967297 is 2^32 + 1, which a 32-bit count would wrap to 1.
    auto detail = record<QXVideoDetailModel>(R"({"channel": {"channelId": "3001", "fansCount": 4294967297}})");
    auto row = cell<QXVideo_DetailChannelCell>("QXVideo_DetailChannelCell");
    ASSERT_TRUE(row && detail);
    // No login and no request: setData alone fills the label from the record.
    row->setData(detail);
    EXPECT_EQ(row->fansLabel.lock()->text(), "4294967297粉丝");
}

TEST_F(VideoDetailCellsTest, ACommentAlreadyLikedSaysSoAndSendsNothing) {
    logIn();
    auto row = cell<QXVideo_DetailCommentCell>("QXVideo_DetailCommentCell");
    ASSERT_TRUE(row);
    // Already liked with 8 votes, so the tap has to be answered on the spot.
    row->setData(comment(4, true, 8));
    row->voteButton.lock()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    // The message is on the key window right after the tap, before any queue is drained, because
    // cell() added the row to the window.
    auto huds = windowHUDs();
    ASSERT_EQ(huds.size(), 1u);
    EXPECT_EQ(huds.front()->detailsLabelText(), "您已点赞");
    // Draining the main queue gives any deferred send its turn, so a zero count afterwards shows
    // none was queued.
    drainMainQueue();
    EXPECT_EQ(requestCount("vote/add"), 0u);
    EXPECT_EQ(row->voteLabel.lock()->text(), "8");
}

TEST_F(VideoDetailCellsTest, ALikeCountsOnceAndARefusedOneKeepsTheCount) {
    logIn();
    auto row = cell<QXVideo_DetailCommentCell>("QXVideo_DetailCommentCell");
    ASSERT_TRUE(row);
    // The test keeps its own pointer to the record so it can check that the row changed this same
    // object.
    auto liked = comment(4, false, 8);
    row->setData(liked);
    auto like = row->voteButton.lock();
    like->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    like->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);  // ignored while the first is under way
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_EQ(requestCount("vote/add"), 1u);
    // itemType "4" is the comment vote; a video vote sends "2".
    EXPECT_EQ(lastRequest("vote/add")["data"]["itemType"], fnd::Value("4"));
    // 8 + 1 after the single accepted like.
    EXPECT_EQ(row->voteLabel.lock()->text(), "9");
    EXPECT_TRUE(liked->voteStatus);
    EXPECT_EQ(row->voteStateLabel.lock()->image(), ui::Image::imageNamed(QXVideo_DetailCommentCell::kLikedImage));

    // A comment deleted meanwhile: refused, and its reading again finds nothing to take.
    row->setData(comment(4, false, 8, "699999"));
    // Comment 699999 does not exist on the sample server, so vote/add is refused.
    row->voteButton.lock()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    // The refusal's message can appear after the network is idle, so the wait needs both
    // conditions.
    ASSERT_TRUE(waitFor([&] { return networkIdle() && !windowHUDs().empty(); }));
    EXPECT_EQ(windowHUDs().back()->detailsLabelText(), "评论不存在");
    EXPECT_EQ(row->voteLabel.lock()->text(), "8");
    EXPECT_FALSE(row->model->voteStatus);
}

// A comment liked on another device: the row's like is refused ("您已点赞",
// said), the comment is read again by its id and the row shows it liked with
// the server's count, so the next tap says so and sends nothing. A like that
// got no reply, or a session refusal, reads nothing and changes nothing.
TEST_F(VideoDetailCellsTest, ACommentLikedElsewhereIsReadAgainAfterItsRefusal) {
    logIn();
    auto row = cell<QXVideo_DetailCommentCell>("QXVideo_DetailCommentCell");
    ASSERT_TRUE(row);
    // Collects the text of every HUD on the window so a failed check can print them all.
    auto texts = [&] {
        std::vector<std::string> said;
        for (const auto& hud : windowHUDs()) said.push_back(hud->detailsLabelText());
        return said;
    };

    // Three likes that must not lead to a second read: a transport failure and the two session
    // refusals, codes 958 and 1.
    const struct {
        const char* what;
        qd::test::SampleReply reply;
    } unanswered[] = {
        {"no reply", serverDown()},
        {"logged in elsewhere", qd::test::SampleReply::withBody(refusal("958", "登录已失效"))},
        {"not logged in", qd::test::SampleReply::withBody(refusal("1", "你还未登录"))},
    };
    for (const auto& c : unanswered) {
        SCOPED_TRACE(c.what);
        // A fresh unliked record with 0 votes each round, so one case's outcome cannot carry into
        // the next.
        row->setData(comment(4, false, 0));
        // Replaces the server's next vote/add reply with this case's reply.
        server().setNextReply("vote/add", c.reply);
        row->voteButton.lock()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        ASSERT_TRUE(waitFor(networkIdle));
        // Clears the blocks the error-code recorder kept for the refusal before the checks and the
        // next round.
        letGoOfHandedBack();
        // sc/replyList is the second read of the comment; none of these outcomes may send it.
        EXPECT_EQ(requestCount("sc/replyList"), 0u);
        EXPECT_FALSE(row->model->voteStatus);
        EXPECT_EQ(row->voteLabel.lock()->text(), "0");
        // The gate is released on a failure as well, so the comment can be liked again.
        EXPECT_FALSE(QXVideoToggleGate::isInFlight("commentVote", "600001"));
    }

    // Likes comment 600001 on the server directly, as another device would, while the row's record
    // still says unliked with 0 votes.
    ASSERT_TRUE(post("vote/add", fnd::Dictionary{{"itemId", "600001"}, {"itemType", "4"}})->succeeded);
    row->setData(comment(4, false, 0));
    // Refused, because the server already holds the like made above.
    row->voteButton.lock()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(waitFor(networkIdle));
    letGoOfHandedBack();
    EXPECT_TRUE(holds(texts(), "您已点赞")) << testing::PrintToString(texts());
    // Exactly one second read, sent with the comment's own id.
    ASSERT_EQ(requestCount("sc/replyList"), 1u);
    EXPECT_EQ(lastRequest("sc/replyList")["data"]["commentId"], fnd::Value("600001"));
    EXPECT_TRUE(row->model->voteStatus);
    // The server's count after the outside like is 1, and it replaces the row's 0.
    EXPECT_EQ(row->voteLabel.lock()->text(), "1");
    EXPECT_EQ(row->voteStateLabel.lock()->image(), ui::Image::imageNamed(QXVideo_DetailCommentCell::kLikedImage));
    EXPECT_FALSE(QXVideoToggleGate::isInFlight("commentVote", "600001"));

    // The total so far; the next tap must add nothing to it.
    const std::size_t likes = requestCount("vote/add");
    row->voteButton.lock()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    drainMainQueue();
    EXPECT_EQ(requestCount("vote/add"), likes);
    EXPECT_EQ(windowHUDs().back()->detailsLabelText(), "您已点赞");
}

TEST_F(VideoDetailCellsTest, PairRowsHideTheSecondHalfOfALoneItem) {
    // Three related videos pair as [502, 503] and [506], and one channel user makes one pair with
    // an empty second half.
    auto detail = record<QXVideoDetailModel>(R"({"videoList": [
        {"videoId": "502", "videoTitle": "数量关系：速算与估算", "videoScreenshot": ""},
        {"videoId": "503", "videoTitle": "判断推理：图形规律精讲"},
        {"videoId": "506", "videoTitle": "言语理解：片段阅读主旨题", "playCount": "4402", "evaluate": 4.6,
         "commentCount": "3", "duration": 754}],
      "channel": {"channelUserList": [{"nickName": "陈老师", "intro": ""}]}})");
    ASSERT_TRUE(detail);
    const auto& rows = detail->videoListForDispaly();
    ASSERT_EQ(rows.size(), 2u) << "three related videos make two rows";

    // The pair cell is a QXVideo_DetailVideoCell under another identifier; its halves are indexed
    // 0 and 1.
    auto pair = cell<QXVideo_DetailVideoCell>("QXVideo_DetailVideoDoubleCell");
    ASSERT_TRUE(pair);
    pair->setData(rows[0]);
    EXPECT_FALSE(pair->controlView[1].lock()->isHidden());
    EXPECT_EQ(pair->titleLabel[1].lock()->text(), "判断推理：图形规律精讲");
    pair->setData(rows[1]);
    EXPECT_TRUE(pair->controlView[1].lock()->isHidden()) << "the second half of a lone video";
    EXPECT_EQ(pair->titleLabel[0].lock()->text(), "言语理解：片段阅读主旨题");
    // playCount "4402" gets the 次 suffix, evaluate 4.6 is written with one decimal and
    // commentCount "3" goes in parentheses with 人评论.
    EXPECT_EQ(pair->voteLabel[0].lock()->text(), "4402次");
    EXPECT_EQ(pair->evaluateLabel[0].lock()->text(), "4.6");
    EXPECT_EQ(pair->commentLabel[0].lock()->text(), "(3人评论)");
    // 754 seconds is 12 minutes and 34 seconds, so "12:34".
    EXPECT_EQ(pair->durationLabel[0].lock()->text(), "12:34");
    // The left half's control holds the first record of the second pair, the same pointer as in
    // the list.
    EXPECT_EQ(pair->controlView[0].lock()->userObject.objectAs<QXVideoModel>(), rows[1][0]);

    auto teachers = cell<QXVideo_DetailChannelUserCell>("QXVideo_DetailChannelUserCell");
    ASSERT_TRUE(teachers);
    teachers->setData(detail->channelUserListForDispaly().at(0));
    // An empty intro is replaced by the fixed signature text.
    EXPECT_EQ(teachers->introLabel[0].lock()->text(), "他很有个性，没有签名");
    EXPECT_TRUE(teachers->controlView[1].lock()->isHidden());
}

TEST_F(VideoDetailCellsTest, AVideoWithoutAScreenshotShowsThePlaceholderWithoutADownload) {
    auto video =
        record<QXVideoModel>(R"({"videoId": "502", "videoTitle": "数量关系：速算与估算", "videoScreenshot": ""})");
    auto row = cell<QXVideo_DetailVideoCell>("QXVideo_DetailVideoListCell");
    ASSERT_TRUE(row && video);
    // setData takes a list; a list of one fills the first half.
    row->setData({video});
    // An empty videoScreenshot leaves the placeholder image in place.
    EXPECT_EQ(row->iconView[0].lock()->image(), ui::Image::imageNamed(QXVideo_DetailVideoCell::kCoverPlaceholder));
    ASSERT_TRUE(waitFor(networkIdle));  // the scene the cell came from asks for its own detail
    const fnd::Value requests = server().requests();
    // No request path may contain "picture": the empty address must not start a download.
    for (const auto& request : requests.array())
        EXPECT_EQ(request["path"].text().find("picture"), std::string::npos) << request["path"].text();
}

}  // namespace
