// The home feed's records: the video rows (an odd count puts the first video
// alone), the mapping of a reply or a cached copy (missing lists, unknown
// keys, numbers as text, no dictionary), the video's formatted duration and
// what the news and video rows show.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "home/QXMainModel.h"
#include "home/QXMain_RootNewCell.h"
#include "home/QXMain_RootVideoCell.h"
#include "platform/foundation/Json.h"
#include "tests/support/TestEnvironment.h"

namespace {

class HomeRecordsTest : public qd::test::PlatformTest {};

// Builds a feed holding only the video list, with integer ids 1 to `count`; a count of 0 gives an
// empty list, and each id must come back as text ("1"), since the mapping reads numbers as text.
fnd::Value feedWithVideos(int count) {
    fnd::Array videos;
    for (int i = 1; i <= count; ++i) videos.push_back(fnd::Value(fnd::Dictionary{{"videoId", i}}));
    return fnd::Value(fnd::Dictionary{{"recommendShowVideoList", fnd::Value(std::move(videos))}});
}

// Each row as the ids of its videos.
std::vector<std::vector<std::string>> rowIds(QXMainModel& feed) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : feed.recommendShowVideos()) {
        std::vector<std::string> ids;
        // Ids are compared as text because the mapping stores numeric ids as text values.
        for (const auto& video : row) ids.push_back(video->videoId.text());
        rows.push_back(ids);
    }
    return rows;
}

TEST_F(HomeRecordsTest, VideosFormRowsOfTwoWithAnOddFirstAlone) {
    using Rows = std::vector<std::vector<std::string>>;
    // The expected row shapes: 5 is odd, so video 1 stands alone, then (2, 3) and (4, 5); 6 is
    // even, so every row is a pair.
    const std::pair<int, Rows> cases[] = {
        {0, {}},
        {1, {{"1"}}},
        {2, {{"1", "2"}}},
        {3, {{"1"}, {"2", "3"}}},
        {5, {{"1"}, {"2", "3"}, {"4", "5"}}},
        {6, {{"1", "2"}, {"3", "4"}, {"5", "6"}}},
        {7, {{"1"}, {"2", "3"}, {"4", "5"}, {"6", "7"}}},
    };
    for (const auto& [count, expected] : cases) {
        auto feed = QXMainModel::modelWithData(feedWithVideos(count));
        ASSERT_TRUE(feed);
        EXPECT_EQ(rowIds(*feed), expected) << count << " videos";
        EXPECT_EQ(rowIds(*feed), expected) << "read twice";  // rebuilt, not appended
    }
    auto feed = QXMainModel::modelWithData(feedWithVideos(3));
    // With 3 videos, row 1 is (2, 3), so its first entry must be the very record at index 1 of the
    // flat list, not a copy.
    EXPECT_EQ(feed->recommendShowVideos()[1][0], feed->recommendShowVideoList[1]);  // the same records
}

TEST_F(HomeRecordsTest, MappingKeepsWhatItKnowsAndReadsNumbersAsText) {
    // The column list mixes an object with a bare string, and unknown keys appear at the top level
    // and inside a news record; only recognised object entries may survive.
    auto data = fnd::json::parse(R"({
        "baseKvUrl": "http://pics/", "unknown": {"x": 1},
        "recommendNewsColumnList": [{"newsTypeId": 3, "newsName": "时政热点"}, "not an object"],
        "recommendNewsList": [{"newsId": 1001, "title": "公告", "commentCount": 8, "extra": true}],
        "recommendShowVideoList": [{"videoId": "501", "evaluate": 3.66, "duration": 61, "playCount": 120}]
    })");
    auto feed = QXMainModel::modelWithData(data);
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->baseKvUrl, fnd::Value("http://pics/"));
    EXPECT_TRUE(feed->kvAdList.empty());  // no banners at all
    // A size of 1 shows the string entry in the column list was dropped rather than mapped.
    ASSERT_EQ(feed->recommendNewsColumnList.size(), 1u);
    EXPECT_EQ(feed->recommendNewsColumnList[0]->newsTypeId, fnd::Value("3"));
    EXPECT_EQ(feed->recommendNewsList[0]->newsId, fnd::Value("1001"));
    EXPECT_EQ(feed->recommendNewsList[0]->commentCount, fnd::Value("8"));
    // An absent key stays nil instead of becoming an empty value.
    EXPECT_TRUE(feed->recommendNewsList[0]->imagePath.isNil());
    auto video = feed->recommendShowVideoList.at(0);
    EXPECT_EQ(video->playCount, fnd::Value("120"));
    // Unlike the other numbers, `evaluate` is kept as a float rather than as text.
    EXPECT_FLOAT_EQ(video->evaluate, 3.66f);

    // A nil value, a top-level array and a plain string each yield no model, because none of them
    // is a dictionary.
    EXPECT_FALSE(QXMainModel::modelWithData(fnd::Value()));
    EXPECT_FALSE(QXMainModel::modelWithData(fnd::json::parse("[1, 2]")));
    EXPECT_FALSE(QXMainModel::modelWithData("text"));
}

TEST_F(HomeRecordsTest, DurationIsMinutesWithinTheHourUnlessTheServerSentIt) {
    // Seconds are shown as minutes and seconds within the hour: 3661 leaves 61 past the hour, so
    // "01:01"; 3600 leaves 0, so "00:00"; a missing duration also gives "00:00"; a server-sent
    // `durationFormated` is used as it stands, overriding `duration`.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"duration": 59})", "00:59"},
        {R"({"duration": 600})", "10:00"},
        {R"({"duration": 3600})", "00:00"},
        {R"({"duration": 3661})", "01:01"},
        {R"({})", "00:00"},
        {R"({"duration": 61, "durationFormated": "1:01:01"})", "1:01:01"},
    };
    for (const auto& [json, expected] : cases) {
        // The video is mapped on its own here, not through a feed.
        auto video = QXJsonModel::modelWithDictionary<QXVideoModel>(fnd::json::parse(json));
        ASSERT_TRUE(video);
        EXPECT_EQ(video->durationFormated(), fnd::Value(expected)) << json;
    }
}

// A cell with its outlets made in code, as the prototypes connect them.
template <class Cell>
std::shared_ptr<ui::Label> addLabel(Cell& cell, std::weak_ptr<ui::Label>& outlet) {
    // The outlet is weak, so the returned pointer and the content view's subview list are what
    // keep the label alive.
    auto label = std::make_shared<ui::Label>();
    cell.contentView()->addSubview(label);
    outlet = label;
    return label;
}

TEST_F(HomeRecordsTest, NewsRowShowsColumnCommentsAndTimeWithoutSeconds) {
    const std::pair<const char*, const char*> times[] = {
        {"2016-05-01 08:30:15", "2016-05-01 08:30"}, {"2016-05-01", "2016-05-01"}, {"", ""}};
    // Only a trailing seconds field is cut; a date alone and an empty string pass through
    // unchanged, and a nil value gives "".
    for (const auto& [given, shown] : times) EXPECT_EQ(QXMain_RootNewCell::displayTime(given), shown) << given;
    EXPECT_EQ(QXMain_RootNewCell::displayTime(fnd::Value()), "");

    auto cell = std::make_shared<QXMain_RootNewCell>();
    auto title = addLabel(*cell, cell->titleLabel);
    auto column = addLabel(*cell, cell->titleTypeLabel);
    auto comments = addLabel(*cell, cell->commentLabel);
    auto time = addLabel(*cell, cell->timeLabel);
    auto icon = std::make_shared<ui::ImageView>();
    // The icon is held only by `icon` and the outlet and is never added to the content view.
    cell->iconView = icon;
    auto news = QXJsonModel::modelWithDictionary<QXNewsModel>(fnd::json::parse(
        R"({"title": "国考公告", "newsTypeTitle": "招考公告", "commentCount": 8, "createTime": "2016-05-01 08:30:15"})"));
    // The record has no image path, so the base address given here is never combined into a
    // download.
    cell->setData_baseUrl(news, "http://ignored/");
    EXPECT_EQ(title->text(), "国考公告");
    // The column is wrapped in brackets, and the comment count gets the "条" suffix.
    EXPECT_EQ(column->text(), "[招考公告]");
    EXPECT_EQ(comments->text(), "8条");
    EXPECT_EQ(time->text(), "2016-05-01 08:30");
    EXPECT_TRUE(icon->image());  // no address: the placeholder, no download
    EXPECT_EQ(cell->model, news);

    // Without a column or a count: nothing and "0", never "(null)".
    cell->setData_baseUrl(QXJsonModel::modelWithDictionary<QXNewsModel>(fnd::json::parse(R"({"title": "省考"})")), "");
    EXPECT_EQ(column->text(), "");
    EXPECT_EQ(comments->text(), "0条");
}

TEST_F(HomeRecordsTest, VideoRowFillsEachPositionAndHangsTheVideoOnItsTapArea) {
    auto cell = std::make_shared<QXMain_RootVideoCell>();
    std::vector<std::shared_ptr<ui::Label>> views;
    // Adds two labels per outlet, one for each position in the row, and keeps strong references in
    // `views` because the outlets are weak.
    auto labels = [&](std::vector<std::weak_ptr<ui::Label>>& outlet) {
        for (int i = 0; i < 2; ++i) {
            auto label = std::make_shared<ui::Label>();
            outlet.push_back(label);
            views.push_back(label);
        }
    };
    for (auto* outlet :
         {&cell->titleLabel, &cell->durationLabel, &cell->voteLabel, &cell->commentLabel, &cell->evaluateLabel})
        labels(*outlet);
    // One tap area per position; the list `areas` keeps them alive while `controlView` holds them
    // weakly.
    auto areas = {QXUControl::make(), QXUControl::make()};
    for (const auto& area : areas) cell->controlView.push_back(area);

    auto first = QXJsonModel::modelWithDictionary<QXVideoModel>(fnd::json::parse(
        R"({"videoTitle": "言语理解", "playCount": 120, "commentCount": 8, "evaluate": 4.0, "duration": 75})"));
    auto second = QXJsonModel::modelWithDictionary<QXVideoModel>(fnd::json::parse(R"({"evaluate": 3.66})"));
    // The first video fills position 0 and the second fills position 1.
    cell->setData({first, second});
    EXPECT_EQ(cell->titleLabel[0].lock()->text(), "言语理解");
    EXPECT_EQ(cell->voteLabel[0].lock()->text(), "120次");
    EXPECT_EQ(cell->commentLabel[0].lock()->text(), "8");  // bare in a video row
    // The evaluation is shown with one decimal: 4.0 gives "4.0", and 3.66 rounds to "3.7".
    EXPECT_EQ(cell->evaluateLabel[0].lock()->text(), "4.0");
    // 75 seconds formats as "01:15".
    EXPECT_EQ(cell->durationLabel[0].lock()->text(), "01:15");
    EXPECT_EQ(cell->evaluateLabel[1].lock()->text(), "3.7");
    EXPECT_EQ(cell->voteLabel[1].lock()->text(), "0次") << "no play count: 0, never (null)";
    // Each tap area carries its own video record, so a tap can tell which video was chosen.
    EXPECT_EQ(cell->controlView[0].lock()->userObject.objectAs<QXVideoModel>(), first);
    EXPECT_EQ(cell->controlView[1].lock()->userObject.objectAs<QXVideoModel>(), second);
}

}  // namespace
