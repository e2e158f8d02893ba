// Favourites from the question actions against the sample server: added directly or
// through the folder chooser, cancelled by the favourite's id, refusals and
// transport failures shown as each screen shows them; the answer decides the
// record's favourite, and where it does not say, the record may be stale.
#include <gtest/gtest.h>

#include "records/YVCollectViewController.h"
#include "tests/questions/toolbar/ToolbarTest.h"

namespace {

using Screen = qd::test::QuestionScreen;
using Kind = ui::StatusHUD::Kind;

class ToolbarFavouriteTest : public qd::test::ToolbarTest {
protected:
    // Files or drops the favourite and waits until the request's answer has been handled.
    void tapFavourite(qd::test::ActionsHostScreen& host) {
        ui::StatusHUD::dismiss();
        std::size_t before = requestCount("remember/addOrCancelReme");
        host.actions->favourite();
        ASSERT_TRUE(runUntil([&] {
            return requestCount("remember/addOrCancelReme") > before && networkIdle() && statusKind() != Kind::Status;
        }));
        drainMainQueue();
        driver.step(0.1);
    }
    fnd::Value favouriteOnServer(const std::string& questionId) { return studyRecords()["favourites"][questionId]; }
};

TEST_F(ToolbarFavouriteTest, AddsWithTheServersWordingThenCancelsByTheFavouritesId) {
    for (Screen screen : {Screen::Practice, Screen::Test, Screen::Paper}) {
        SCOPED_TRACE(static_cast<int>(screen));
        auto host = open(screen, 3, "3");
        const std::string questionId = host->records[0]->questionId.stringValue();

        tapFavourite(*host);
        EXPECT_EQ(statusKind(), Kind::Success);
        EXPECT_EQ(status(), "已收藏到“默认收藏夹”");
        fnd::Value sent = lastRequestData("remember/addOrCancelReme");
        const char* moduleId = screen == Screen::Practice ? "1" : screen == Screen::Test ? "2" : "3";
        EXPECT_EQ(sent, fnd::Value(fnd::Dictionary{
                            {"typ", "0"}, {"questionId", questionId}, {"moduleId", moduleId}, {"favoriteId", ""}}));
        EXPECT_EQ(host->calls, std::vector<std::string>{"loadOneQuestion " + questionId});
        fnd::Value favourite = favouriteOnServer(questionId);
        ASSERT_FALSE(favourite.isNil());
        // The answer named the new favourite: the record says so before any reading.
        EXPECT_TRUE(YVQuestionActions::isFavourite(*host->records[0]));
        EXPECT_EQ(host->records[0]->remember->id1.stringValue(), favourite["id"].stringValue());
        EXPECT_FALSE(host->records[0]->remember->mayBeStale);
        host->calls.clear();

        tapFavourite(*host);
        EXPECT_EQ(status(), "取消收藏！");
        EXPECT_EQ(lastRequestData("remember/addOrCancelReme")["id"], favourite["id"]);
        EXPECT_TRUE(lastRequestData("remember/addOrCancelReme")["favoriteId"].isNil());
        EXPECT_EQ(host->calls, std::vector<std::string>{"loadOneQuestion " + questionId});
        EXPECT_TRUE(favouriteOnServer(questionId).isNil());
        EXPECT_FALSE(YVQuestionActions::isFavourite(*host->records[0])) << "the cancel's answer put the star out";
        navigation->popViewControllerAnimated(false);
        driver.step(1);
    }
}

// The host reads the question again after each favourite, and a reading can
// take a minute: the button does not wait for it. A tap acts on what the
// last answer said (the host drops a reading that lands after a newer
// answer), so the second tap cancels the favourite the first one filed.
TEST_F(ToolbarFavouriteTest, ATapWhileTheQuestionIsReadAgainActsOnTheLastAnswer) {
    auto host = open(Screen::Practice);
    const std::string questionId = host->records[0]->questionId.stringValue();
    tapFavourite(*host);
    ASSERT_EQ(host->calls, std::vector<std::string>{"loadOneQuestion " + questionId}) << "read again, never answered";
    const std::size_t sent = requestCount("remember/addOrCancelReme");

    tapFavourite(*host);
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), sent + 1);
    EXPECT_EQ(status(), "取消收藏！");
    EXPECT_TRUE(favouriteOnServer(questionId).isNil());
    EXPECT_FALSE(YVQuestionActions::isFavourite(*host->records[0]));
}

struct FailureCase {
    const char* name;
    Screen screen;
    const char* rememberId;  // "" for a question that is not a favourite
    bool transportFailure;
    Kind kind;
    const char* text;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// A favourite id the server does not know stands for a refused cancel; a
// second add of a question the server already holds for a refused add.
const FailureCase kFailures[] = {
    {"practiceRefusedCancel", Screen::Practice, "999", false, Kind::Error, "收藏不存在"},
    {"testRefusedCancel", Screen::Test, "999", false, Kind::Error, "收藏不存在"},
    {"paperRefusedAdd", Screen::Paper, "", false, Kind::Error, "该题已收藏"},
    {"practiceAddFails", Screen::Practice, "", true, Kind::None, ""},
    {"testCancelFails", Screen::Test, "999", true, Kind::None, ""},
    {"paperAddFails", Screen::Paper, "", true, Kind::Error, "收藏失败"},
    {"paperCancelFails", Screen::Paper, "999", true, Kind::Error, "取消收藏失败！"},
};

class ToolbarFavouriteFailureTest : public ToolbarFavouriteTest, public testing::WithParamInterface<FailureCase> {};

// The record keeps its favourite but is no longer trusted: a refusal (the
// record may have been stale) reads the question again; a failed transfer
// reads nothing, and the next tap reads first.
TEST_P(ToolbarFavouriteFailureTest, ShowsWhatTheScreenShowsAndMarksTheRecordStale) {
    const FailureCase& c = GetParam();
    auto host = open(c.screen);
    const std::string questionId = host->records[0]->questionId.stringValue();
    if (*c.rememberId) host->records[0]->remember->id1 = fnd::Value(c.rememberId);
    if (c.text == std::string("该题已收藏")) {
        tapFavourite(*host);
        // Filed elsewhere, as far as this record knows: the server holds it, the record not.
        host->records[0]->remember = std::make_shared<YVRemember>();
        host->calls.clear();
    }
    if (c.transportFailure) server().setNextReply("remember/addOrCancelReme", serverDown());

    tapFavourite(*host);
    EXPECT_EQ(statusKind(), c.kind);
    EXPECT_EQ(status(), c.text);
    EXPECT_EQ(host->calls, c.transportFailure ? std::vector<std::string>{}
                                              : std::vector<std::string>{"loadOneQuestion " + questionId});
    EXPECT_TRUE(host->records[0]->remember->mayBeStale);
}

INSTANTIATE_TEST_SUITE_P(Screens, ToolbarFavouriteFailureTest, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolbarFavouriteTest, TheFolderChooserTakesOverWhenFoldersAreOn) {
    fnd::UserDefaults::standard().setInteger(1, "ISEnableChooseCollectField");
    auto host = open(Screen::Paper, 3, "4");
    host->actions->favourite();
    driver.step(1);
    auto chooser = std::dynamic_pointer_cast<YVCollectViewController>(top());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->typ, "0");
    EXPECT_EQ(chooser->questionId, host->records[0]->questionId.stringValue());
    EXPECT_EQ(chooser->moduleId, "4");
    EXPECT_EQ(chooser->kaoshiDetailVC, std::static_pointer_cast<YVOneQuestionLoader>(host)) << "the paper's own slot";
    EXPECT_EQ(requestCount("remember/addOrCancelReme"), 0u);
}

}  // namespace
