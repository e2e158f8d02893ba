// The video detail screen against the sample server: sections, heights and
// paging; replies for what is no longer shown; the counts; like through the
// player's overlay; toggles refused for a state changed elsewhere read again,
// and ones without an answer not; a flag's reading that lands after a newer
// toggle's answer changes nothing; a toggle tapped while a video played in
// place has no detail yet; a recommended video in place; rotation; the cellular
// watch and the application's network handler put back; the header inset
// rule; a link-opened video; a first detail that fails and its retry; a
// refresh that fails; the close flow's
// play log; a detail read before the user's own comment changed; a comment
// page read before a change of the comments; answers for an ended session;
// the screens read again for another login.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "core/YVNetWorkTool.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Device.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/StatusHUD.h"
#include "tests/support/HeldReplies.h"
#include "tests/support/Patience.h"
#include "tests/video/VideoDetailTestSupport.h"
#include "video/QXVideoToggleGate.h"
#include "video/QXVideo_DetailChannelCell.h"
#include "video/QXVideo_DetailCommandCell.h"
#include "video/QXVideo_DetailCommentCell.h"
#include "video/QXVideo_DetailCommentViewController.h"
#include "video/QXVideo_DetailSubmitCommentViewController.h"
#include "video/QXVideo_MyCommentViewController.h"
#include "shell/YVKongView.h"

namespace {

using Section = QXVideo_DetailViewController::Section;

// Fixture for the detail screen on the manual clock. open() pushes it for a video, loaded() waits
// for it to fill, and the helpers read its cells, header, toggles and messages.
class QXVideo_DetailViewControllerTest : public qd::test::VideoDetailTest {
protected:
    void SetUp() override {
        VideoDetailTest::SetUp();
        if (HasFatalFailure()) return;
        // The Wi-Fi override keeps the cellular alert away unless a case switches to WWAN.
        monitor()->setOverrideStatus(net::ReachabilityStatus::ReachableViaWiFi);
    }
    void TearDown() override {
        // Stops playback, the control bar's fade-out and the player's observers, only when a
        // screen with a player was opened.
        if (screen && screen->playerController) {
            screen->playerController->moviePlayer()->stop();
            screen->playerController->videoControl()->cancelAutoFadeOutControlBar();
            screen->playerController->cancelObserver();
        }
        // The screen goes before the reachability manager is reset, and before the base fixture's
        // teardown.
        screen.reset();
        // The reachability manager is a shared instance, so its block, monitoring and override are
        // cleared for the next case.
        monitor()->setReachabilityStatusChangeBlock(nullptr);
        monitor()->stopMonitoring();
        monitor()->setOverrideStatus(std::nullopt);
        ui::StatusHUD::dismiss();
        // Device and rotation state are reset after each case, whether or not it rotated.
        ui::Device::currentDevice().reset();
        ui::InterfaceRotation::reset();
        VideoDetailTest::TearDown();
    }
    static std::shared_ptr<net::ReachabilityManager> monitor() { return net::ReachabilityManager::sharedManager(); }

    // The screen for the video, pushed as the home feed does.
    void open(const std::string& videoId, const std::string& title = "") {
        // The ASSERT below makes open() return early without a screen, so callers follow it with
        // their own checks.
        screen = QXVideo_DetailViewController::newThis<QXVideo_DetailViewController>();
        ASSERT_TRUE(screen);
        screen->fd_prefersNavigationBarHidden = true;
        screen->setVideoModel(QXJsonModel::modelWithDictionary<QXVideoModel>(
            fnd::Value(fnd::Dictionary{{"videoId", videoId}, {"videoTitle", title}})));
        // Pushed without animation; advancing the clock 0.5 s lets the push finish and the first
        // requests go out.
        navigation->pushViewController(screen, false);
        advance(0.5);
    }
    // Detail and first comment page in.
    bool loaded() {
        // The detail has set section counts in indexPaths and unhidden the player view. Network
        // idle also covers the first comment page.
        return waitFor([&] {
            return networkIdle() && !screen->indexPaths.empty() && !screen->playerController->view()->isHidden();
        });
    }
    // tableView is held weakly; lock() is empty once the table is gone.
    std::shared_ptr<ui::TableView> table() { return screen->tableView.lock(); }
    std::shared_ptr<QXVideo_DetailCommandCell> actionBar() {
        return std::dynamic_pointer_cast<QXVideo_DetailCommandCell>(
            table()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, Section::kCommandSection)));
    }
    std::string commentsHeader() {
        // The comment section's header is built through the sections' delegate; its first subview
        // is taken as the title label.
        auto header = screen->sections->tableView_viewForHeaderInSection(table(), Section::kCommentSection);
        auto title = header ? std::dynamic_pointer_cast<ui::Label>(header->subviews().at(0)) : nullptr;
        // Empty text when there is no header or its first subview is not a label.
        return title ? title->text() : "";
    }
    std::shared_ptr<ui::Button> writeButton() {
        auto header = screen->sections->tableView_viewForHeaderInSection(table(), Section::kCommentSection);
        // The first button among the header's subviews is taken as the write button.
        for (const auto& view : header ? header->subviews() : std::vector<ui::ViewPtr>{})
            if (auto button = std::dynamic_pointer_cast<ui::Button>(view)) return button;
        return nullptr;
    }
    void tapComment(long row) {
        // Selects a comment row through the sections' delegate, which opens the comment's action
        // sheet.
        screen->sections->tableView_didSelectRowAtIndexPath(table(),
                                                            ui::IndexPath::forRow(row, Section::kCommentSection));
    }
    // The note that says why the detail did not come, while it shows.
    std::shared_ptr<YVKongView> failureNote() {
        // Only a visible YVKongView counts, so a note hidden after a retry is not found.
        for (const auto& view : screen->view()->subviews()) {
            auto note = std::dynamic_pointer_cast<YVKongView>(view);
            if (note && !note->isHidden()) return note;
        }
        return nullptr;
    }
    bool footerOffered() {
        // The footer counts as offered only when it exists and is not hidden.
        auto footer = screen->list->footer();
        return footer && !footer->isHidden();
    }

    // The three toggles of a video's detail: the button tapped and the text that shows the state.
    enum class Toggle { Like, Favourite, Follow };
    // Row 0 of the channel section, cast to its cell class; empty when that cell is not in the
    // table.
    std::shared_ptr<QXVideo_DetailChannelCell> channelRow() {
        return std::dynamic_pointer_cast<QXVideo_DetailChannelCell>(
            table()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, Section::kChannelSection)));
    }
    // The like of the action bar, the favourite of the player's overlay, the channel row's follow.
    std::shared_ptr<ui::Button> button(Toggle toggle) {
        // The table is laid out first so the cells read below exist and are current.
        table()->layoutIfNeeded();
        switch (toggle) {
        case Toggle::Like: return actionBar()->zanView.lock();
        // The favourite is tapped on the player's overlay, while shown() reads its text from the
        // action bar.
        case Toggle::Favourite: return screen->playerController->videoControl()->favButton;
        case Toggle::Follow: return channelRow()->subscibeButton.lock();
        }
        // Reached for no value of Toggle; the return satisfies the compiler.
        return nullptr;
    }
    // Taps as a touch-up-inside event, the way a finger would.
    void tap(Toggle toggle) { button(toggle)->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside); }
    std::string shown(Toggle toggle) {
        table()->layoutIfNeeded();
        switch (toggle) {
        // The like's text carries the count as well as the state.
        case Toggle::Like: return actionBar()->zanTitleView.lock()->text();
        case Toggle::Favourite: return actionBar()->favTitleView.lock()->text();
        // The follow's state shows through the channel's fan count.
        case Toggle::Follow: return channelRow()->fansLabel.lock()->text();
        }
        return {};
    }
    // What is said for a while, over the screen and over the key window.
    std::vector<std::string> said() {
        // Messages over the screen's view come first, then those over the key window.
        auto texts = messagesOver(screen->view());
        for (const auto& text : messagesOver(window)) texts.push_back(text);
        return texts;
    }
    void close() {
        // Lets go of anything handed back before popping, then pops to the root.
        letGoOfHandedBack();
        (void)navigation->popToRootViewControllerAnimated(false);
        advance(3);  // the texts said go
    }

    std::shared_ptr<QXVideo_DetailViewController> screen;
};

// Three videos: 19 comments fall short of a full page, 20 fill one and bring the footer, 0 use the
// no-comment view instead.
TEST_F(QXVideo_DetailViewControllerTest, SectionsHeightsAndTheFootersFollowTheComments) {
    struct Case {
        const char* videoId;
        std::size_t comments;
        bool footer;
        bool noCommentView;
    } cases[] = {{"503", 19, false, false}, {"502", 20, true, false}, {"504", 0, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.videoId);
        open(c.videoId);
        ASSERT_TRUE(loaded());
        ASSERT_TRUE(screen->model);
        EXPECT_EQ(screen->commentModels.size(), c.comments);
        EXPECT_EQ(footerOffered(), c.footer);
        // The table footer is set only when there are no comments, and then it is
        // noCommentFooterView.
        EXPECT_EQ(table()->tableFooterView() == screen->noCommentFooterView, c.noCommentView);
        EXPECT_EQ(table()->tableFooterView() != nullptr, c.noCommentView);
        auto& model = *screen->model;
        // Eight row counts in section order: one each for the first two sections, then the channel
        // users displayed, one, then the recommended, article and related videos displayed, then
        // the comments.
        EXPECT_EQ(screen->indexPaths,
                  (std::vector<long>{
                      1, 1, static_cast<long>(model.channelUserListForDispaly().size()), 1,
                      static_cast<long>(model.recommendVideoList.size()), static_cast<long>(model.articleList.size()),
                      static_cast<long>(model.videoListForDispaly().size()), static_cast<long>(c.comments)}));
        // The channel user row has no height, while the title row is taller than 40.
        EXPECT_EQ(screen->sections->tableView_heightForRowAtIndexPath(
                      table(), ui::IndexPath::forRow(0, Section::kChannelUserSection)),
                  0);
        EXPECT_GT(screen->sections->tableView_heightForRowAtIndexPath(table(),
                                                                      ui::IndexPath::forRow(0, Section::kTitleSection)),
                  40);
        // Recommended, article and related sections each have a 36 header and a 10 footer. Below,
        // the comment section has the header without a footer, and the channel section has no
        // header.
        for (long section : {Section::kRecommendSection, Section::kArticleSection, Section::kRelatedSection}) {
            EXPECT_EQ(screen->sections->tableView_heightForHeaderInSection(table(), section), 36) << section;
            EXPECT_EQ(screen->sections->tableView_heightForFooterInSection(table(), section), 10) << section;
        }
        EXPECT_EQ(screen->sections->tableView_heightForHeaderInSection(table(), Section::kCommentSection), 36);
        EXPECT_EQ(screen->sections->tableView_heightForFooterInSection(table(), Section::kCommentSection), 0);
        EXPECT_EQ(screen->sections->tableView_heightForHeaderInSection(table(), Section::kChannelSection), 0);
        (void)navigation->popToRootViewControllerAnimated(false);
        // A second on the clock after the pop so the next case opens on a settled stack.
        advance(1);
    }
}

// 501 has 45 comments: the first page is 20, and a footer load brings the rows to 40.
TEST_F(QXVideo_DetailViewControllerTest, APullAfterPagingReloadsTheDetailAndReplacesThePages) {
    open("501");
    ASSERT_TRUE(loaded());
    ASSERT_EQ(screen->commentModels.size(), 20u);
    screen->list->footer()->beginRefreshing();
    ASSERT_TRUE(waitFor([&] { return networkIdle() && screen->commentModels.size() == 40; }));
    // The footer load asked for the second page.
    EXPECT_EQ(lastRequest("sc/list")["data"]["page"], fnd::Value(2));
    EXPECT_EQ(commentsHeader(), "考生点评 (45)");

    screen->list->header()->beginRefreshing();
    // The pull reads the detail again, a second sv/detail, as well as the comments.
    ASSERT_TRUE(waitFor([&] { return networkIdle() && requestCount("sv/detail") == 2; }));
    EXPECT_EQ(screen->commentModels.size(), 20u) << "page 0 replaces every loaded page";
    // Paging is 0-based on the list and 1-based in the request: page 0 is asked as "page": 1.
    EXPECT_EQ(lastRequest("sc/list")["data"]["page"], fnd::Value(1));
    EXPECT_EQ(screen->list->currentPage(), 0u);
}

TEST_F(QXVideo_DetailViewControllerTest, RepliesForWhatIsNoLongerShownAreDropped) {
    // A detail asked for 501 arrives after the screen moved on to 502.
    server().setNextReply("sv/detail", qd::test::SampleReply::slow(1.0));
    open("501");
    auto next = record<QXVideoModel>(R"({"videoId": "502", "videoTitle": "数量关系：速算与估算"})");
    screen->playInPlace(next);
    // Both details were asked; the model must still be 502's.
    ASSERT_TRUE(waitFor([&] { return networkIdle() && requestCount("sv/detail") == 2; }));
    ASSERT_TRUE(screen->model);
    EXPECT_EQ(screen->model->video->videoId, fnd::Value("502"));
    // The player is handed the same model object as the screen.
    EXPECT_EQ(screen->playerController->videoModel(), screen->model);
    EXPECT_EQ(screen->commentModels.size(), 20u);

    // A next page asked before a reload from page 0 comes after it.
    server().setNextReply("sc/list", qd::test::SampleReply::slow(1.0));
    screen->list->footer()->beginRefreshing();
    fnd::NotificationCenter::defaultCenter().post("QX_NEED_RELOAD_COMMENT");
    // The footer's page and the reload's page bring the comment requests to three.
    ASSERT_TRUE(waitFor([&] { return networkIdle() && requestCount("sc/list") == 3; }));
    drainMainQueue();
    // The late page is dropped: twenty rows, not forty.
    EXPECT_EQ(screen->commentModels.size(), 20u) << "the late page 2 is dropped";
    EXPECT_EQ(screen->list->currentPage(), 0u);
    EXPECT_EQ(requestCount("sv/detail"), 2u) << "a reload of the comments leaves the detail be";
}

TEST_F(QXVideo_DetailViewControllerTest, ACommentCountChangeForThisVideoShowsInThreePlaces) {
    // 505 starts with seven comments.
    open("505");
    ASSERT_TRUE(loaded());
    auto counts = screen->playCommentCountLabel.lock();
    EXPECT_EQ(counts->text(), "(7人评论)");
    auto& center = fnd::NotificationCenter::defaultCenter();
    // A plusCount for another videoId leaves this screen's counts as they are.
    center.post("QX_NEED_RELOAD_COMMENT_COUNT", nullptr,
                fnd::Value(fnd::Dictionary{{"videoId", "999"}, {"plusCount", -1}}));
    EXPECT_EQ(counts->text(), "(7人评论)") << "another video's count";
    // For 505, plusCount -1 takes 7 to 6 in the player's label, the section header and the action
    // bar.
    center.post("QX_NEED_RELOAD_COMMENT_COUNT", nullptr,
                fnd::Value(fnd::Dictionary{{"videoId", "505"}, {"plusCount", -1}}));
    EXPECT_EQ(counts->text(), "(6人评论)");
    EXPECT_EQ(commentsHeader(), "考生点评 (6)");
    // Laid out so the action bar cell reads the new count.
    table()->layoutIfNeeded();
    auto bar = actionBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->commentTitleView.lock()->text(), "评论 (6)");
}

TEST_F(QXVideo_DetailViewControllerTest, TheOverlaysLikeTogglesTheActionBarOneRequestAtATime) {
    // Logged in, so the like is sent rather than refused for the session.
    logIn();
    open("501");
    ASSERT_TRUE(loaded());
    // The like button on the player's overlay.
    auto zan = screen->playerController->videoControl()->zanButton;
    table()->layoutIfNeeded();
    // 501 starts with 326 likes and the like unset.
    EXPECT_EQ(actionBar()->zanTitleView.lock()->text(), "赞 (326)");
    zan->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    zan->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);  // ignored: the first is under way
    ASSERT_TRUE(waitFor(networkIdle));
    table()->layoutIfNeeded();
    // One accepted vote/add sets the like and takes the count from 326 to 327, on both the action
    // bar and the overlay.
    EXPECT_EQ(actionBar()->zanTitleView.lock()->text(), "已赞 (327)");
    EXPECT_TRUE(actionBar()->zanView.lock()->isSelected());
    EXPECT_TRUE(zan->isSelected());
    EXPECT_EQ(requestCount("vote/add"), 1u);
    EXPECT_EQ(requestCount("vote/cancel"), 0u);

    // Tapping the action bar's own like sends the cancel. The overlay's button follows, so both
    // show one state.
    actionBar()->zanView.lock()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(waitFor(networkIdle));
    table()->layoutIfNeeded();
    EXPECT_EQ(actionBar()->zanTitleView.lock()->text(), "赞 (326)");
    EXPECT_FALSE(zan->isSelected());

    // The action bar's favourite, answered like the others.
    actionBar()->favView.lock()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(waitFor(networkIdle));
    table()->layoutIfNeeded();
    EXPECT_EQ(actionBar()->favTitleView.lock()->text(), "已收藏");
}

// The state changed behind the screen's back (another device, the review
// centre's favourites): a tap sends the stale state and is refused, the
// refusal is said, the detail alone is read again and the state shows as the
// server holds it, so the next tap sends the opposite request, accepted.
TEST_F(QXVideo_DetailViewControllerTest, AToggleRefusedForAStateChangedElsewhereShowsTheServersAfterARead) {
    // The bodies posted "elsewhere" go straight to the server with the same parameters the screen
    // sends.
    const fnd::Value like = fnd::Dictionary{{"itemId", "501"}, {"itemType", "2"}};
    const fnd::Value favourite =
        fnd::Dictionary{{"itemId", "501"}, {"itemType", "3"}, {"moduleId", "7"}, {"favoriteId", "0"}};
    const fnd::Value follow = fnd::Dictionary{{"channelId", "3001"}};
    const struct {
        const char* what;
        Toggle toggle;
        bool setHereFirst;  // the screen set it (accepted) before it was taken back elsewhere
        const char* elsewhere;
        fnd::Value parameters;
        const char* refusal;
        const char* afterRead;
        const char* next;
        const char* afterNext;
    } cases[] = {
        {"liked elsewhere", Toggle::Like, false, "vote/add", like, "您已点赞", "已赞 (327)", "vote/cancel", "赞 (326)"},
        {"unliked elsewhere", Toggle::Like, true, "vote/cancel", like, "您还没有点赞", "赞 (326)", "vote/add",
         "已赞 (327)"},
        {"favourite elsewhere", Toggle::Favourite, false, "remember/add", favourite, "您已收藏该视频", "已收藏",
         "remember/cancel", "收藏"},
        {"favourite removed in the review centre", Toggle::Favourite, true, "remember/cancel", favourite,
         "该视频不在收藏中", "收藏", "remember/add", "已收藏"},
        {"followed elsewhere", Toggle::Follow, false, "channelSubscribe/add", follow, "您已关注该频道", "1204粉丝",
         "channelSubscribe/cancel", "1203粉丝"},
        {"unfollowed elsewhere", Toggle::Follow, true, "channelSubscribe/cancel", follow, "您还没有关注该频道",
         "1203粉丝", "channelSubscribe/add", "1204粉丝"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the sample server's state: 326 likes, unset favourite, 1203 fans.
        server().reset();
        logIn();
        open("501");
        ASSERT_TRUE(loaded());
        // When set here first, the change made elsewhere undoes what the screen shows as set.
        if (c.setHereFirst) {
            tap(c.toggle);
            ASSERT_TRUE(waitFor(networkIdle));
            ASSERT_TRUE(button(c.toggle)->isSelected());
        }
        // The change elsewhere leaves the screen showing the opposite of the server.
        ASSERT_TRUE(post(c.elsewhere, c.parameters)->succeeded);

        // Counted before the screen's tap, which sends the same path as the change elsewhere and
        // is refused.
        const std::size_t refused = requestCount(c.elsewhere);
        tap(c.toggle);
        ASSERT_TRUE(waitFor(networkIdle));
        letGoOfHandedBack();
        EXPECT_EQ(requestCount(c.elsewhere), refused + 1);
        // The refusal's text is looked for over both the screen and the key window.
        EXPECT_TRUE(holds(said(), c.refusal)) << testing::PrintToString(said());
        EXPECT_EQ(requestCount("sv/detail"), 2u) << "the detail read again";
        EXPECT_EQ(requestCount("sc/list"), 1u) << "and nothing else";
        EXPECT_EQ(shown(c.toggle), c.afterRead);
        // After the read the button matches the server, which is the opposite of what the screen
        // had set.
        EXPECT_EQ(button(c.toggle)->isSelected(), !c.setHereFirst);

        tap(c.toggle);
        ASSERT_TRUE(waitFor(networkIdle));
        // For "unliked elsewhere", next is vote/add: the screen's first tap sent one, and the tap
        // just made sends the second. Without setHereFirst, only this tap sends it.
        EXPECT_EQ(requestCount(c.next), c.setHereFirst ? 2u : 1u) << c.next;
        EXPECT_EQ(shown(c.toggle), c.afterNext);
        EXPECT_EQ(button(c.toggle)->isSelected(), c.setHereFirst);
        // close() lets go of anything handed back and pops, so the next case opens afresh.
        close();
    }
}

// A toggle that got no reply (the server may not have taken it) or a session
// refusal (the error-code handler's: a login) reads nothing and changes nothing.
TEST_F(QXVideo_DetailViewControllerTest, AToggleWithoutAReplyOrRefusedForTheSessionReadsNothing) {
    logIn();
    open("501");
    ASSERT_TRUE(loaded());
    const struct {
        Toggle toggle;
        const char* path;
        const char* key;
        const char* id;
        const char* shown;
    } toggles[] = {{Toggle::Like, "vote/add", "videoVote", "501", "赞 (326)"},
                   {Toggle::Favourite, "remember/add", "videoFav", "501", "收藏"},
                   {Toggle::Follow, "channelSubscribe/add", "follow", "3001", "1203粉丝"}};
    const struct {
        const char* what;
        qd::test::SampleReply reply;
    } answers[] = {
        {"no reply", serverDown()},
        {"logged in elsewhere", qd::test::SampleReply::withBody(refusal("958", "登录已失效"))},
        {"not logged in", qd::test::SampleReply::withBody(refusal("1", "你还未登录"))},
    };
    for (const auto& t : toggles) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(t.path) + ", " + a.what);
            // Counted before each tap; every answer must follow exactly one request.
            const std::size_t sent = requestCount(t.path);
            // Only the next reply on this path is replaced; later taps get the server's own
            // answers again.
            server().setNextReply(t.path, a.reply);
            tap(t.toggle);
            ASSERT_TRUE(waitFor(networkIdle));
            letGoOfHandedBack();
            EXPECT_EQ(requestCount(t.path), sent + 1);
            // Still only the first detail: none of these answers reads the flag again.
            EXPECT_EQ(requestCount("sv/detail"), 1u);
            EXPECT_EQ(shown(t.toggle), t.shown);
            EXPECT_FALSE(button(t.toggle)->isSelected());
            // The gate entry is free again after each answer, so the next tap can send.
            EXPECT_FALSE(QXVideoToggleGate::isInFlight(t.key, t.id));
        }
    }
}

// A reading of the flag (a refusal's reading again, a pull's detail) may
// take long. The toggle is free meanwhile, and a tap answered before that
// reading lands is newer than it: the flag shown, and what the next tap
// sends, follow that answer.
TEST_F(QXVideo_DetailViewControllerTest, AFlagReadingThatLandsAfterANewerToggleChangesNothing) {
    const struct {
        Toggle toggle;
        bool pulled;       // else a tap refused reads the flag again
        const char* path;  // accepted while the reading is out
        const char* before;
        const char* after;
        const char* next;
    } cases[] = {
        {Toggle::Like, false, "vote/add", "赞 (326)", "已赞 (327)", "vote/cancel"},
        {Toggle::Favourite, false, "remember/add", "收藏", "已收藏", "remember/cancel"},
        {Toggle::Follow, false, "channelSubscribe/add", "1203粉丝", "1204粉丝", "channelSubscribe/cancel"},
        {Toggle::Like, true, "vote/add", "赞 (326)", "已赞 (327)", "vote/cancel"},
    };
    // One screen serves every case; each case ends with the flag unset, so the next one starts
    // from before.
    logIn();
    open("501");
    ASSERT_TRUE(loaded());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.pulled ? ", pulled" : ", refused"));
        // Counted before the case so its read and its next request are checked against fresh
        // numbers.
        const std::size_t reads = requestCount("sv/detail");
        const std::size_t nextSent = requestCount(c.next);
        // The reading is answered as the server holds the flag when it arrives: not set.
        qd::test::holdNextReplies(server(), "sv/detail", {qd::test::SampleReply::slow(0)});
        if (c.pulled) {
            screen->list->header()->beginRefreshing();
        } else {
            // A "500" refusal of the toggle makes the screen read the detail again, and that read
            // is the one held.
            server().setNextReply(c.path, qd::test::SampleReply::withBody(refusal("500", "服务维护中请稍后")));
            tap(c.toggle);
        }
        // Taps only once the held reading has reached the server.
        ASSERT_TRUE(waitFor([&] { return requestCount("sv/detail") == reads + 1; }));

        tap(c.toggle);
        ASSERT_TRUE(waitFor([&] { return shown(c.toggle) == c.after; }))
            << "the toggle is free while the reading is out";
        // The reading lands only now, after the newer answer, reporting the flag as not set.
        ASSERT_TRUE(waitFor([&] { return qd::test::releaseHeld(server(), "sv/detail") == 1; }));
        ASSERT_TRUE(waitFor(networkIdle));
        letGoOfHandedBack();
        EXPECT_EQ(shown(c.toggle), c.after);
        EXPECT_TRUE(button(c.toggle)->isSelected());

        // The next tap follows the shown state and sends the opposite request, c.next, which takes
        // the text back to before.
        tap(c.toggle);
        ASSERT_TRUE(waitFor(networkIdle));
        EXPECT_EQ(requestCount(c.next), nextSent + 1) << c.next;
        EXPECT_EQ(shown(c.toggle), c.before);
        EXPECT_FALSE(button(c.toggle)->isSelected());
    }
}

// A video played in place whose detail did not come (a 503) leaves the
// video left's detail held: a toggle tapped then sends nothing, says that the
// video is loading and reads its detail; the next tap goes for the video
// shown, and the video left's record keeps its state. The overlay's buttons
// take the same way.
TEST_F(QXVideo_DetailViewControllerTest, AToggleWhileAVideoPlayedInPlaceHasNoDetailReadsItFirst) {
    // Logged in, so the toggles are not refused for the session.
    logIn();
    const struct {
        Toggle toggle;
        const char* path;
        const char* key;
        const char* id;
    } cases[] = {{Toggle::Like, "vote/add", "itemId", "502"},
                 {Toggle::Favourite, "remember/add", "itemId", "502"},
                 {Toggle::Follow, "channelSubscribe/add", "channelId", "3001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Counted before open: the first detail, the failed one for 502 and the one read after the
        // tap follow it.
        const std::size_t reads = requestCount("sv/detail");
        open("501");
        ASSERT_TRUE(loaded());
        // The model of 501, kept to check later that it was left alone.
        auto left = screen->model;
        // The detail asked for the video played in place gets no reply.
        server().setNextReply("sv/detail", serverDown());
        screen->playInPlace(record<QXVideoModel>(R"({"videoId": "502", "videoTitle": "数量关系：速算与估算"})"));
        ASSERT_TRUE(waitFor([&] { return networkIdle() && requestCount("sv/detail") == reads + 2; }));
        ASSERT_EQ(screen->model, left) << "the video left's detail stays held";

        // The tap finds no detail for the video shown, so it sends nothing and reads the detail
        // instead.
        tap(c.toggle);
        EXPECT_TRUE(holds(said(), QXVideo_DetailViewController::kDetailLoading)) << testing::PrintToString(said());
        ASSERT_TRUE(waitFor(networkIdle));
        // No toggle request was made in this case so far.
        EXPECT_EQ(requestCount(c.path), 0u) << "nothing sent";
        EXPECT_EQ(requestCount("sv/detail"), reads + 3) << "the detail read";
        ASSERT_TRUE(screen->model && screen->model->video);
        EXPECT_EQ(screen->model->video->videoId, fnd::Value("502"));

        // With 502's detail now held, the same tap sends for the video shown.
        tap(c.toggle);
        ASSERT_TRUE(waitFor(networkIdle));
        ASSERT_EQ(requestCount(c.path), 1u);
        EXPECT_EQ(lastRequest(c.path)["data"][c.key], fnd::Value(c.id));
        EXPECT_TRUE(button(c.toggle)->isSelected());
        // None of the three states of 501's record was set by the taps made for 502.
        EXPECT_FALSE(left->voteStatus || left->favoriteStatus || left->subscibeStatus);
        close();
        // Reset and logged in again so the next case starts from the sample state.
        server().reset();
        logIn();
    }
}

TEST_F(QXVideo_DetailViewControllerTest, ARecommendedVideoPlaysInTheSameScreen) {
    open("501");
    ASSERT_TRUE(loaded());
    // The first recommended video, the one row 0 of its section stands for.
    auto recommended = screen->model->recommendVideoList.at(0);
    // Selecting the recommended row through the sections' delegate starts it in place.
    screen->sections->tableView_didSelectRowAtIndexPath(table(), ui::IndexPath::forRow(0, Section::kRecommendSection));
    ASSERT_TRUE(waitFor([&] { return networkIdle() && requestCount("sv/detail") == 2; }));
    EXPECT_EQ(navigation->topViewController(), screen) << "no new screen";
    // Only the root and this screen are on the stack.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(screen->model->video->videoId, recommended->videoId);
    EXPECT_EQ(screen->playerController->videoModel(), screen->model);
    // The comments are asked for the recommended video's id.
    EXPECT_EQ(lastRequest("sc/list")["data"]["itemId"], recommended->videoId);
}

TEST_F(QXVideo_DetailViewControllerTest, LandscapeGivesThePlayerTheScreenAndPortraitTakesItBack) {
    open("501");
    ASSERT_TRUE(loaded());
    auto player = screen->playerController->view();
    // In portrait the player fills 320 by 180 below a 20-point top strip.
    EXPECT_EQ(player->frame(), (ui::Rect{{0, 20}, {320, 180}}));
    // This rotation puts the player in fullscreen over the whole of the screen's bounds.
    screen->willAnimateRotationToInterfaceOrientation(3, 0.3);
    EXPECT_TRUE(screen->playerController->isFullscreenMode);
    EXPECT_EQ(player->frame(), screen->view()->bounds());
    // The second rotation leaves fullscreen and puts the player back in its portrait frame.
    screen->willAnimateRotationToInterfaceOrientation(1, 0.3);
    EXPECT_FALSE(screen->playerController->isFullscreenMode);
    EXPECT_EQ(player->frame(), (ui::Rect{{0, 20}, {320, 180}}));
}

TEST_F(QXVideo_DetailViewControllerTest, OnCellularAnAlertOffersAPauseAndOnWiFiNothingComes) {
    open("501");
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(screen->presentedViewController()) << "Wi-Fi says nothing";
    // Switching the override to WWAN brings the alert with kCellularMessage.
    monitor()->setOverrideStatus(net::ReachabilityStatus::ReachableViaWWAN);
    ASSERT_TRUE(waitFor([&] { return screen->presentedViewController() != nullptr; }));
    auto alert = std::dynamic_pointer_cast<ui::AlertController>(screen->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, QXVideo_DetailViewController::kCellularMessage);
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title, "暂停");
    EXPECT_EQ(alert->actions()[1]->title, "继续");
    // Waits for playback first, so the pause below shows as a change of state.
    ASSERT_TRUE(waitFor(
        [&] { return screen->playerController->moviePlayer()->playbackState() == media::MoviePlaybackStatePlaying; }));
    // Action 0, "暂停", pauses playback.
    alert->actionTapped(0);
    ASSERT_TRUE(waitFor(
        [&] { return screen->playerController->moviePlayer()->playbackState() == media::MoviePlaybackStatePaused; }));
}

TEST_F(QXVideo_DetailViewControllerTest, AfterAVideoTheApplicationsOfflineWarningStillComes) {
    // Starts the application's own network monitoring before the screen opens.
    YVNetWorkTool::startMonitorNetWork();
    open("501");
    ASSERT_TRUE(loaded());
    // Closing through the overlay's close button pops the screen.
    screen->playerController->videoControl()->closeButton->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    advance(1);  // the close button's fade-out
    ASSERT_NE(navigation->topViewController(), screen);
    // The monitor keeps running after the screen goes.
    EXPECT_TRUE(monitor()->isMonitoring()) << "the monitor keeps running";
    // Going offline must still bring the application's status HUD.
    monitor()->setOverrideStatus(net::ReachabilityStatus::NotReachable);
    ASSERT_TRUE(waitFor([] { return ui::StatusHUD::isVisible(); }));
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "网络暂时无法访问");
}

TEST_F(QXVideo_DetailViewControllerTest, SectionHeadersScrollAwayByTheTopInset) {
    struct Case {
        double offset;
        std::optional<double> inset;
    } cases[] = {{0, -0.0}, {20, -20}, {36, -36}, {100, -36}, {-30, std::nullopt}};
    // The offset is streamed into the message so a failing case names its input.
    for (const auto& c : cases) EXPECT_EQ(QXVideoDetailTable::topInsetForOffset(c.offset), c.inset) << c.offset;

    open("501");
    ASSERT_TRUE(loaded());
    // Scrolling the table applies the rule: 20 down gives -20 and 100 down gives the cap of -36.
    table()->setContentOffset({0, 20});
    EXPECT_EQ(table()->contentInset().top, -20);
    table()->setContentOffset({0, 100});
    EXPECT_EQ(table()->contentInset().top, -36);
    // A pull to -10 gives no value, so the inset keeps its last -36.
    table()->setContentOffset({0, -10});
    EXPECT_EQ(table()->contentInset().top, -36) << "a pull leaves it alone";
}

TEST_F(QXVideo_DetailViewControllerTest, ALinkOpenedVideoWaitsWithoutATitleOrCommentCount) {
    // Held until looked at: a loaded machine may take longer to open the screen than any delay.
    qd::test::holdNextReplies(server(), "sv/detail", {qd::test::SampleReply::slow(0)});
    // Opened with an empty title, as a link gives only the id.
    open("501");
    auto tipLabel = screen->tipLabel.lock();
    ASSERT_TRUE(tipLabel);
    // The tip is its prefix followed by the empty title.
    EXPECT_EQ(tipLabel->text(), "即将播放: ");
    EXPECT_TRUE(screen->playCommentView.lock()->isHidden());
    EXPECT_TRUE(screen->playerController->view()->isHidden());
    // No sections at all until the detail comes.
    EXPECT_EQ(screen->sections->numberOfSectionsInTableView(table()), 0);
    ASSERT_TRUE(waitFor([&] { return qd::test::releaseHeld(server(), "sv/detail") == 1; }));
    ASSERT_TRUE(loaded());
    auto tip = screen->tipContentView.lock();
    // Either the tip view is released or it is no longer in any view.
    EXPECT_TRUE(!tip || !tip->superview()) << "the tip goes for good";
    EXPECT_FALSE(screen->playCommentView.lock()->isHidden());
    // The play count, the score and the comment count all come from the detail.
    EXPECT_EQ(screen->playCountLabel.lock()->text(), "12034次");
    EXPECT_EQ(screen->playStarLabel.lock()->text(), "4.8");
    EXPECT_EQ(screen->playCommentCountLabel.lock()->text(), "(45人评论)");
}

// A first detail that does not come (refused, data that is no record, a
// server error, a cut body, a refusal of a megabyte) says why over the
// table, never a page of zeros in its place; the close bar stays; the
// comments are still asked; "重新加载" loads the detail again.
TEST_F(QXVideo_DetailViewControllerTest, AFirstDetailThatFailsSaysWhyAndLoadsAgainOnRetry) {
    using qd::test::SampleReply;
    // raw builds a reply with a given status and a body sent as is, not encoded from a dictionary.
    auto raw = [](int status, std::string body) {
        SampleReply reply;
        reply.status = status;
        reply.raw = std::move(body);
        return reply;
    };
    std::string longText;
    while (longText.size() < (1u << 20)) longText += "服务维护中请稍后";
    const struct {
        const char* what;
        SampleReply reply;
        std::string shown;
    } cases[] = {
        {"refusal", SampleReply::withBody(fnd::Dictionary{{"respCode", "2004"}, {"respDesc", "视频不存在"}}),
         "视频不存在"},
        {"text data", SampleReply::withBody(fnd::Dictionary{{"data", "501"}}), "网络不给力啊!"},
        {"number data", SampleReply::withBody(fnd::Dictionary{{"data", 501}}), "网络不给力啊!"},
        {"server error", raw(502, "<html>Bad Gateway</html>"), "网络不给力啊!"},
        {"cut body", raw(200, R"({"respCode": "000", "data": {"video": {"vid)"), "网络不给力啊!"},
        {"long refusal", SampleReply::withBody(fnd::Dictionary{{"respCode", "500"}, {"respDesc", longText}}),
         fnd::text::truncatedWithEllipsis(longText, YVKongView::kMostFailureUnits)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted before open; the comments are asked even when the detail fails.
        const std::size_t comments = requestCount("sc/list");
        server().setNextReply("sv/detail", c.reply);
        open("501", "言语理解：逻辑填空的五种技巧");
        // The player view shows even on failure, and with it the close bar.
        ASSERT_TRUE(waitFor([&] { return networkIdle() && !screen->playerController->view()->isHidden(); }));
        // No model is kept from a failed first detail.
        EXPECT_FALSE(screen->model);
        EXPECT_EQ(screen->sections->numberOfSectionsInTableView(table()), 0) << "no rows of zeros";
        auto note = failureNote();
        // The note must be found, and shown as a failure, with the expected text.
        ASSERT_TRUE(note);
        EXPECT_EQ(note->label.lock()->text(), c.shown);
        ASSERT_TRUE(note->showsFailure());
        auto control = screen->playerController->videoControl();
        // The top bar, which holds the close button, stays; the bottom bar and the like button are
        // hidden.
        EXPECT_FALSE(control->topBar->isHidden());
        EXPECT_TRUE(control->bottomBar->isHidden());
        EXPECT_TRUE(control->zanButton->isHidden());
        // One more comment request, the one made for this opening.
        EXPECT_EQ(requestCount("sc/list"), comments + 1);

        // The retry reads the detail again, this time from the server's own sample reply.
        note->retryButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        ASSERT_TRUE(loaded());
        ASSERT_TRUE(screen->model);
        EXPECT_FALSE(failureNote()) << "the note goes once the detail came";
        // With the detail in, all eight sections are there.
        EXPECT_EQ(screen->indexPaths.size(), 8u);
        // Popped to start the next case from a new screen.
        navigation->popViewControllerAnimated(false);
        advance(0.5);
    }
}

// A refresh that fails keeps the record on show and says why for two seconds.
TEST_F(QXVideo_DetailViewControllerTest, ARefreshThatFailsKeepsTheCourseAndSaysWhy) {
    open("501");
    ASSERT_TRUE(loaded());
    // The model on show before the refresh.
    auto shown = screen->model;
    // Only the next detail is refused, with a respDesc that must show in the HUD.
    server().setNextReply("sv/detail", qd::test::SampleReply::withBody(
                                           fnd::Dictionary{{"respCode", "500"}, {"respDesc", "服务维护中请稍后"}}));
    screen->refresHeaderRereshing();
    // Waits for the HUD the failed refresh puts over the screen's view.
    ASSERT_TRUE(waitFor([&] { return networkIdle() && !ui::ProgressHUD::allHUDsForView(screen->view()).empty(); }));
    EXPECT_EQ(ui::ProgressHUD::allHUDsForView(screen->view()).front()->detailsLabelText(), "服务维护中请稍后");
    // The same model object stays, with all eight sections and no failure note.
    EXPECT_EQ(screen->model, shown);
    EXPECT_EQ(screen->indexPaths.size(), 8u);
    EXPECT_FALSE(failureNote());
}

TEST_F(QXVideo_DetailViewControllerTest, ClosingUploadsThePositionAndCountsThePlay) {
    logIn();
    // Collects the play-count notifications posted while the case runs.
    std::vector<fnd::Value> counts;
    auto observer = std::make_shared<fnd::Object>();
    fnd::NotificationCenter::defaultCenter().addObserver(
        observer, "QX_NEED_RELOAD_VIDEO_PLAY_COUNT",
        [&counts](const fnd::Notification& notification) { counts.push_back(notification.userInfo); });
    open("501");
    ASSERT_TRUE(loaded());
    auto movie = screen->playerController->moviePlayer();
    // Waits for a load state other than zero before seeking.
    ASSERT_TRUE(waitFor([&] { return movie->loadState() != 0; }));
    movie->pause();
    // Paused and moved to 25.5 s, the position the upload must carry.
    movie->setCurrentPlaybackTime(25.5);
    // The seek must be done, to within 1e-6 s, before the screen is closed.
    ASSERT_TRUE(waitFor([&] { return std::abs(movie->currentPlaybackTime() - 25.5) < 1e-6; }));
    screen->playerController->videoControl()->closeButton->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    advance(1);  // the close button's fade-out
    // Closing sends exactly one log upload.
    ASSERT_TRUE(waitFor([&] { return networkIdle() && requestCount("log/uploadVideoLog") == 1; }));
    auto sent = lastRequest("log/uploadVideoLog")["data"];
    EXPECT_EQ(sent["videoId"], fnd::Value("501"));
    EXPECT_NEAR(sent["duration"].doubleValue(), 25.5, 1e-6);
    // One play-count notification, for 501.
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0]["videoId"], fnd::Value("501"));
    // The close popped the screen.
    EXPECT_NE(navigation->topViewController(), screen);
}

TEST_F(QXVideo_DetailViewControllerTest, TheWriteButtonOpensANewCommentOrTheOwnOne) {
    // As the demo user, 501 has no own comment and 502 has one.
    logInAsDemoUser();
    struct Case {
        const char* videoId;
        const char* button;
        QXVideo_DetailSubmitCommentViewController::Mode mode;
    } cases[] = {{"501", " 写点评", QXVideo_DetailSubmitCommentViewController::Mode::New},
                 {"502", " 我的点评", QXVideo_DetailSubmitCommentViewController::Mode::Edit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.videoId);
        open(c.videoId);
        ASSERT_TRUE(loaded());
        auto write = writeButton();
        ASSERT_TRUE(write);
        // The title says whether a comment is written anew or the own one opened.
        EXPECT_EQ(write->currentTitle(), c.button);
        write->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        auto editor =
            std::dynamic_pointer_cast<QXVideo_DetailSubmitCommentViewController>(navigation->topViewController());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->mode(), c.mode);
        // The editor gets the detail's own comment, the one the title refers to.
        EXPECT_EQ(editor->commentModel, screen->model->comment);
        // The editor is shown with its navigation bar.
        EXPECT_FALSE(editor->fd_prefersNavigationBarHidden);
        (void)navigation->popToRootViewControllerAnimated(false);
        advance(1);
    }
}

// A detail read before the user's own comment changed holds that comment
// and the count as they were. Landing after the change, it must not become
// what the editor opens with (a 保存 would put the older text back), nor
// bring back a comment deleted and its count.
TEST_F(QXVideo_DetailViewControllerTest, ADetailReadBeforeTheOwnCommentChangedPutsNothingOfItBack) {
    logInAsDemoUser();
    open("502");
    ASSERT_TRUE(loaded());
    // 502's detail holds the demo user's own comment.
    ASSERT_TRUE(screen->model->comment);
    const fnd::Value own = screen->model->comment->commentId;
    // Holds the next detail reply, starts a pull and reports whether its request reached the
    // server.
    auto pullHeld = [&] {
        const std::size_t reads = requestCount("sv/detail");
        qd::test::holdNextReplies(server(), "sv/detail", {qd::test::SampleReply::slow(0)});
        screen->list->header()->beginRefreshing();
        return waitFor([&] { return requestCount("sv/detail") == reads + 1; });
    };
    // Lets the one held detail go and waits until the network is idle and the pull has ended.
    auto released = [&] {
        return waitFor([&] { return qd::test::releaseHeld(server(), "sv/detail") == 1; }) &&
               waitFor([&] { return networkIdle() && !screen->list->header()->isRefreshing(); });
    };

    ASSERT_TRUE(pullHeld());
    // Edited as the editor does: the change answered, then the comments asked again.
    ASSERT_TRUE(
        post("sc/update", fnd::Dictionary{{"commentId", own}, {"content", "改过的点评"}, {"star", 4}})->succeeded);
    fnd::NotificationCenter::defaultCenter().post(QXVideoDetailContent::kReloadCommentNotification);
    // The comment reading has put the new text into the detail's own comment.
    ASSERT_TRUE(waitFor([&] { return screen->model->comment->content.text() == "改过的点评"; })) << "the comments came";
    // The older detail lands after the change.
    ASSERT_TRUE(released());
    writeButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    auto editor = std::dynamic_pointer_cast<QXVideo_DetailSubmitCommentViewController>(navigation->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->mode(), QXVideo_DetailSubmitCommentViewController::Mode::Edit);
    // The editor opens with the changed text, not the one the late detail held.
    EXPECT_EQ(editor->commentModel->content.text(), "改过的点评");
    (void)navigation->popViewControllerAnimated(false);
    advance(1);

    // A second held pull, this time before a delete.
    ASSERT_TRUE(pullHeld());
    const auto& rows = screen->commentModels;
    // The own comment's row, wherever the list has put it.
    auto at = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row->commentId == own; });
    ASSERT_NE(at, rows.end());
    tapComment(at - rows.begin());
    ASSERT_TRUE(choose("删除"));
    // The delete takes the header from 20 comments to 19.
    ASSERT_TRUE(waitFor([&] { return requestCount("sc/del") == 1 && commentsHeader() == "考生点评 (19)"; }));
    ASSERT_TRUE(released());
    // After the late detail lands, no own comment is back: the write button offers a new one and
    // the count stays at 19.
    EXPECT_EQ(writeButton()->currentTitle(), " 写点评");
    EXPECT_EQ(commentsHeader(), "考生点评 (19)");
}

TEST_F(QXVideo_DetailViewControllerTest, OthersCommentsOfferReplyAndReportAndTheReplyCountOpensTheThread) {
    logInAsDemoUser();
    open("501");
    ASSERT_TRUE(loaded());
    tapComment(0);
    // Row 0 is another account's comment, so its sheet offers reply and report.
    EXPECT_EQ(sheetTitles(), (std::vector<std::string>{"回复", "举报", "取消"}));
    ASSERT_TRUE(choose("举报"));
    // Cancelling the reasons sheet sends no report and leaves the screen on top.
    ASSERT_TRUE(choose("取消"));
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(requestCount("report/add"), 0u);

    // The cell may be off screen and then not returned.
    auto row = std::dynamic_pointer_cast<QXVideo_DetailCommentCell>(
        table()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, Section::kCommentSection)));
    if (!row) {
        // Scrolls row 0 into view, lays the table out and asks for the cell again.
        table()->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, Section::kCommentSection),
                                        ui::TableViewScrollPosition::Bottom, false);
        table()->layoutIfNeeded();
        row = std::dynamic_pointer_cast<QXVideo_DetailCommentCell>(
            table()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, Section::kCommentSection)));
    }
    ASSERT_TRUE(row);
    // The reply count button on the cell opens the comment's thread.
    row->commentButton.lock()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    auto thread = std::dynamic_pointer_cast<QXVideo_DetailCommentViewController>(navigation->topViewController());
    ASSERT_TRUE(thread);
    // The thread gets the row's comment and the screen's video model.
    EXPECT_EQ(thread->commentModel, screen->commentModels[0]);
    EXPECT_EQ(thread->videoModel, screen->videoModel);
}

TEST_F(QXVideo_DetailViewControllerTest, DeletingTheOnlyCommentEmptiesTheSectionAndCountsOneLess) {
    logInAsDemoUser();
    // Posted straight to sc/add with type "1", so 504 starts with exactly this one comment.
    ASSERT_TRUE(post("sc/add",
                     fnd::Dictionary{
                         {"content", "第一条点评"}, {"itemId", "504"}, {"type", "1"}, {"star", 5}, {"itemType", "1"}})
                    ->succeeded);
    auto observer = std::make_shared<fnd::Object>();
    std::vector<fnd::Value> counts;
    // Collects the comment-count notifications the delete posts.
    fnd::NotificationCenter::defaultCenter().addObserver(
        observer, "QX_NEED_RELOAD_COMMENT_COUNT",
        [&counts](const fnd::Notification& posted) { counts.push_back(posted.userInfo); });
    open("504");
    ASSERT_TRUE(loaded());
    ASSERT_EQ(screen->commentModels.size(), 1u);
    // The only comment is the own one, so the write button opens it.
    EXPECT_EQ(writeButton()->currentTitle(), " 我的点评");
    EXPECT_EQ(commentsHeader(), "考生点评 (1)");

    tapComment(0);
    // The own comment's sheet offers edit and delete.
    EXPECT_EQ(sheetTitles(), (std::vector<std::string>{"编辑", "删除", "取消"}));
    ASSERT_TRUE(choose("删除"));
    ASSERT_TRUE(waitFor(networkIdle));
    EXPECT_TRUE(screen->commentModels.empty());
    EXPECT_EQ(table()->numberOfRowsInSection(Section::kCommentSection), 0);
    // With the own comment gone the detail holds none, and the write button goes back to " 写点评".
    EXPECT_FALSE(screen->model->comment);
    EXPECT_EQ(writeButton()->currentTitle(), " 写点评");
    EXPECT_EQ(commentsHeader(), "考生点评 (0)");
    ASSERT_EQ(counts.size(), 1u);
    // One notification for 504 with plusCount -1.
    EXPECT_EQ(counts[0], fnd::Value(fnd::Dictionary{{"videoId", "504"}, {"plusCount", -1}}));
    EXPECT_EQ(table()->tableFooterView(), nullptr) << "the no-comment view waits for the next reload";

    // Only the next comment reload brings the no-comment view back as the table footer.
    fnd::NotificationCenter::defaultCenter().post("QX_NEED_RELOAD_COMMENT");
    ASSERT_TRUE(waitFor([&] { return networkIdle() && table()->tableFooterView() == screen->noCommentFooterView; }));
}

TEST_F(QXVideo_DetailViewControllerTest, ADeleteRemovesTheOwnCommentWhereverAReloadMovedIt) {
    logInAsDemoUser();
    ASSERT_TRUE(
        post("sc/add",
             fnd::Dictionary{{"content", "我的点评"}, {"itemId", "501"}, {"type", "1"}, {"star", 4}, {"itemType", "1"}})
            ->succeeded);
    open("501");
    ASSERT_TRUE(loaded());
    // The freshly written own comment comes first on the first page.
    const fnd::Value own = screen->commentModels[0]->commentId;
    // The reload meanwhile puts the own comment third.
    fnd::Array moved = post("sc/list", fnd::Dictionary{{"itemId", "501"}, {"itemType", "1"}, {"page", 1}, {"size", 20}})
                           ->reply["data"]["commentList"]
                           .array();
    // rotate over indices 0 to 2 moves the own comment from index 0 to 2 and shifts rows 1 and 2
    // up to 0 and 1.
    std::rotate(moved.begin(), moved.begin() + 1, moved.begin() + 3);
    // Held while the reload lands, however slow the machine.
    server().setNextReply("sc/del", qd::test::SampleReply::slow(1.5 * qd::test::patience()));
    tapComment(0);
    ASSERT_TRUE(choose("删除"));
    // The reordered page, with a count of 46 (45 others plus the own one).
    server().setNextReply("sc/list", qd::test::SampleReply::withBody(fnd::Dictionary{
                                         {"respCode", "000"},
                                         {"respDesc", "ok"},
                                         {"data", fnd::Dictionary{{"commentList", moved}, {"count", "46"}}}}));
    // The reload posted now is answered with the reordered page.
    fnd::NotificationCenter::defaultCenter().post("QX_NEED_RELOAD_COMMENT");
    // Waits until the reload has put the own comment at row 2 while the delete is still out.
    ASSERT_TRUE(
        waitFor([&] { return screen->commentModels.size() == 20 && screen->commentModels[2]->commentId == own; }));
    // The other nineteen ids in the reloaded order, which is what must be left once the delete
    // lands.
    std::vector<fnd::Value> others;
    for (const auto& comment : screen->commentModels)
        if (comment->commentId != own) others.push_back(comment->commentId);
    ASSERT_TRUE(waitFor(networkIdle));
    std::vector<fnd::Value> left;
    for (const auto& comment : screen->commentModels) left.push_back(comment->commentId);
    EXPECT_EQ(left, others) << "the own comment's row went, wherever it was, and only it";
    EXPECT_EQ(table()->numberOfRowsInSection(Section::kCommentSection), 19);
}

// A comment page read before a change of the comments (a pull whose page the
// server holds) lands after the change was answered. It must not put back the
// own comment deleted since (编辑 on it would hear "评论不存在"), nor take away
// a comment written since: the rows stay as the change left them, and the
// comments are read again when the page is dropped.
TEST_F(QXVideo_DetailViewControllerTest, ACommentPageReadBeforeAChangeOfTheCommentsPutsNothingBack) {
    // As the demo user: 502 holds an own comment, 501 none.
    logInAsDemoUser();
    enum class Change { DeleteOwn, Write };
    const struct {
        const char* what;
        Change change;
        const char* videoId;
        std::size_t rows;
        const char* header;
        const char* write;
    } cases[] = {
        {"the own comment deleted", Change::DeleteOwn, "502", 19, "考生点评 (19)", " 写点评"},
        {"a comment written", Change::Write, "501", 20, "考生点评 (46)", " 我的点评"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.videoId);
        ASSERT_TRUE(loaded());
        // Counted before the pull whose page is held.
        const std::size_t pages = requestCount("sc/list");
        // The next comment page is held until released, so it is read before the change and lands
        // after it.
        qd::test::holdNextReplies(server(), "sc/list", {qd::test::SampleReply::slow(0)});
        screen->list->header()->beginRefreshing();
        // The change is made only once the held page request has reached the server.
        ASSERT_TRUE(waitFor([&] { return requestCount("sc/list") == pages + 1; }));

        fnd::Value changed;
        if (c.change == Change::DeleteOwn) {
            // The own comment is row 0 on 502.
            changed = screen->commentModels.at(0)->commentId;
            tapComment(0);
            ASSERT_TRUE(choose("删除"));
            // The delete's answer has removed its row before the held page lands.
            ASSERT_TRUE(waitFor([&] { return screen->commentModels.size() == c.rows; }));
        } else {
            writeButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
            // Advances the clock so the editor is pushed before it is used.
            advance(0.5);
            auto editor =
                std::dynamic_pointer_cast<QXVideo_DetailSubmitCommentViewController>(navigation->topViewController());
            ASSERT_TRUE(editor && editor->commentTextView.lock());
            // Text is typed through the editor's text view, then sent with its right bar item.
            editor->commentTextView.lock()->becomeFirstResponder();
            editor->commentTextView.lock()->insertText("刚写的点评");
            editor->navigationItem()->rightBarButtonItem()->perform();
            // The comments read after the comment was answered came.
            ASSERT_TRUE(waitFor([&] {
                return navigation->topViewController() == screen && !screen->commentModels.empty() &&
                       screen->commentModels[0]->content.text() == "刚写的点评";
            }));
            // The comment just written, now first in the rows.
            changed = screen->commentModels[0]->commentId;
        }
        // The held page, read before the change, lands only now.
        ASSERT_TRUE(waitFor([&] { return qd::test::releaseHeld(server(), "sc/list") == 1; }));
        ASSERT_TRUE(waitFor([&] { return networkIdle() && !screen->list->header()->isRefreshing(); }));

        const auto& rows = screen->commentModels;
        const bool listed =
            std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row->commentId == changed; });
        // The deleted comment must stay out; the written one must stay in.
        EXPECT_EQ(listed, c.change == Change::Write);
        EXPECT_EQ(rows.size(), c.rows);
        EXPECT_EQ(writeButton()->currentTitle(), c.write) << "what the editor opens";
        EXPECT_EQ(commentsHeader(), c.header);
        // The page held, and one reading after the change: the one the list read again, or the one after the
        // comment was sent.
        EXPECT_EQ(requestCount("sc/list"), pages + 2);
        // close() pops to the root so the next case opens a new screen.
        close();
    }
}

// The login session ends (退出登录) while the screen waits for an answer. The
// answer ends the wait and nothing more: no failure note or empty state, no
// text, no further request, nothing shown changes; a pull asks again and a
// toggle sends again.
TEST_F(QXVideo_DetailViewControllerTest, AnAnswerForAnEndedSessionEndsTheWaitAndShowsNothing) {
    const struct {
        const char* what;
        const char* videoId;
        const char* path;             // held while the session ends
        // For the first two cases nullptr, since the held request is the screen's own reading; the
        // toggles tap once the screen has loaded.
        std::function<void()> wait;   // once the page came; none: the page's own reading waits
        // The checks made once the wait has ended.
        std::function<void()> ended;  // the wait has ended, and nothing changed
    } cases[] = {
        {"the first detail", "501", "sv/detail", nullptr,
         [&] {
             // No model from a first detail answered for an ended session.
             EXPECT_FALSE(screen->model);
             EXPECT_EQ(requestCount("sc/list"), 0u) << "no comments asked after it";
             screen->list->header()->beginRefreshing();
             // A pull reads the detail again and this time loads it.
             ASSERT_TRUE(loaded()) << "a pull asks again";
             // The model is in.
             EXPECT_TRUE(screen->model);
         }},
        {"the comments of a video without any", "504", "sc/list", nullptr,
         [&] {
             EXPECT_TRUE(screen->model);
             EXPECT_EQ(table()->tableFooterView(), nullptr) << "no empty state: the comments did not come";
             screen->list->header()->beginRefreshing();
             // A pull reads the comments again and the no-comment view comes.
             ASSERT_TRUE(waitFor([&] {
                 return networkIdle() && table()->tableFooterView() == screen->noCommentFooterView;
             })) << "a pull asks again";
         }},
        {"the like", "501", "vote/add", [&] { tap(Toggle::Like); },
         [&] {
             // Still the sample state, 326 likes and the like unset.
             EXPECT_EQ(shown(Toggle::Like), "赞 (326)");
             // The gate entry is free, so the like can be sent again.
             EXPECT_FALSE(QXVideoToggleGate::isInFlight("videoVote", "501")) << "a tap sends again";
         }},
        {"the follow", "501", "channelSubscribe/add", [&] { tap(Toggle::Follow); },
         [&] {
             // Still 1203 fans.
             EXPECT_EQ(shown(Toggle::Follow), "1203粉丝");
             // The gate entry is free, so the follow can be sent again.
             EXPECT_FALSE(QXVideoToggleGate::isInFlight("follow", "3001")) << "a tap sends again";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the sample state with a session of its own.
        server().reset();
        logIn();
        // The path's next reply is held until released, so the session can end while it is out.
        qd::test::holdNextReplies(server(), c.path, {qd::test::SampleReply::slow(0)});
        open(c.videoId);
        // The toggle cases wait for the screen to load, then tap.
        if (c.wait) {
            ASSERT_TRUE(loaded());
            c.wait();
        }
        // The held request must have reached the server before the session ends.
        ASSERT_TRUE(waitFor([&] { return requestCount(c.path) == 1; }));
        // Counted after the held request, so any further read of the detail shows.
        const std::size_t details = requestCount("sv/detail");
        // The session ends while the answer is still held.
        logOut();
        // The answer is released only after the logout.
        ASSERT_TRUE(waitFor([&] { return qd::test::releaseHeld(server(), c.path) == 1; }));
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();
        // The wait has ended: the header is no longer refreshing.
        EXPECT_FALSE(screen->list->header()->isRefreshing());
        EXPECT_FALSE(failureNote());
        // Nothing is said, over the screen or the key window.
        EXPECT_TRUE(said().empty()) << testing::PrintToString(said());
        EXPECT_EQ(requestCount("sv/detail"), details) << "nothing read again";
        // Then the case's own checks, which may pull or tap again.
        c.ended();
        close();
    }
}

// The screens that read what they show once, when opened, kept under
// another screen (the login that 重新登录 opens) while the session changes:
// shown again under another login, each reads again, once; nothing is read
// while nobody is logged in, nor while the screen is covered.
TEST_F(QXVideo_DetailViewControllerTest, AScreenShownAgainUnderAnotherLoginReadsWhatItShowsAgain) {
    // The screen the case pushes, read by the check of the third case.
    std::shared_ptr<ui::ViewController> shownScreen;
    const struct {
        const char* what;
        const char* path;  // the screen's reading
        std::function<std::shared_ptr<ui::ViewController>()> make;
        std::function<void()> showsTheNewLogin;
    } cases[] = {
        {"the course page", "sv/detail",
         [&] {
             // Assigned to the fixture's screen as well, so its teardown and the first check can
             // reach it.
             screen = QXVideo_DetailViewController::newThis<QXVideo_DetailViewController>();
             screen->fd_prefersNavigationBarHidden = true;
             screen->setVideoModel(record<QXVideoModel>(R"({"videoId": "502"})"));
             return screen;
         },
         [&] {
             ASSERT_TRUE(screen->model);
             // No own comment of the demo user is kept from the session before.
             EXPECT_FALSE(screen->model->comment) << "the demo user's own comment, from the session before";
         }},
        {"a comment's thread", "sc/replyList",
         [&] {
             auto thread = QXVideo_DetailCommentViewController::newThis<QXVideo_DetailCommentViewController>();
             thread->setVideoModel(record<QXVideoModel>(R"({"videoId": "501"})"));
             thread->setCommentModel(record<QXCommentModel>(R"({"commentId": "600001"})"));
             return thread;
         },
         nullptr},
        {"my comments", "up5/show/comment/list/user",
         [&] { return QXVideo_MyCommentViewController::newThis<QXVideo_MyCommentViewController>(); },
         [&] {
             auto mine = std::dynamic_pointer_cast<QXVideo_MyCommentViewController>(shownScreen);
             // The model list is empty under the new login.
             EXPECT_TRUE(mine->models().empty()) << "the demo user's comments, from the session before";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts as the demo user.
        logInAsDemoUser();
        // Counted before the push; the screen's first read makes it one more.
        const std::size_t before = requestCount(c.path);
        shownScreen = c.make();
        ASSERT_TRUE(shownScreen);
        navigation->pushViewController(shownScreen, false);
        advance(0.5);
        // The first read, when the screen is first shown.
        ASSERT_TRUE(waitFor([&] { return networkIdle() && requestCount(c.path) == before + 1; }));
        // What the login screen would be.
        navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
        advance(0.5);
        logOut();
        logInAnew("newcomer");
        // The stored UserID is set to the new login's.
        fnd::UserDefaults::standard().setObject("10002", "UserID");
        // The main queue is drained and the clock advanced, so any read the session change starts
        // can show.
        drainMainQueue();
        advance(0.5);
        // Covered, the screen has not read again.
        EXPECT_EQ(requestCount(c.path), before + 1) << "read while covered";

        (void)navigation->popViewControllerAnimated(false);
        advance(0.5);
        // Once shown, the screen reads again, once.
        EXPECT_TRUE(waitFor([&] { return networkIdle() && requestCount(c.path) == before + 2; })) << "not read again";
        drainMainQueue();
        advance(0.5);
        ASSERT_TRUE(waitFor(networkIdle));
        // Still only the one extra read after everything has settled.
        EXPECT_EQ(requestCount(c.path), before + 2) << "read once";
        // The second case has no check of what it shows.
        if (c.showsTheNewLogin) c.showsTheNewLogin();
        // close() pops to the root.
        close();
        shownScreen.reset();
        // Logged out so the next case starts with its own demo login.
        logOut();
        drainMainQueue();
    }
}

}  // namespace
