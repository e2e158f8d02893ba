// The chat panel: its rows (prefixes and colours by sender and mode), the
// unread row, history paging against the sample server (by "index" and
// "count", nothing asked after page 0), the replay of a stored chat in step
// with the clock, and the return key of the input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "live/QXChatCellView.h"
#include "live/QXChatUnreadMsgView.h"
#include "live/QXChatView.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"
#include "tests/support/ServerAccessTest.h"

namespace {

using Message = QXLiveChatMessageComesModelPtr;

// Builds a message as it is pushed into a live room: sender id, nickname, sender type and content,
// with createTime in milliseconds (0 by default).
Message pushed(const char* userId, const char* name, const char* type, const char* content, long long createTime = 0) {
    return QXLiveChatMessageComesModel::objectWithKeyValues(fnd::Dictionary{{"fromUserId", userId},
                                                                            {"fromNickName", name},
                                                                            {"fromType", type},
                                                                            {"content", content},
                                                                            {"createTime", createTime}});
}

// Builds a stored record for a replay. Its content names its second, so the rows can be told apart
// by `seconds` alone.
Message stored(long long seconds, const char* type = "1", const char* name = "小鱼上岸") {
    return QXLiveChatMessageComesModel::objectWithKeyValues(fnd::Dictionary{
        {"nickname", name}, {"type", type}, {"content", fnd::format("第%lld秒", seconds)}, {"seconds", seconds}});
}

// Keeps, in order, each text the panel hands its delegate to send.
class Sender : public QXChatViewDelegate {
public:
    void didWillSendOneTextMessage(const std::string& text) override { sent.push_back(text); }
    std::vector<std::string> sent;
};

// Fixture with a key window; `make` places a panel on it, and `panel` stays null until then.
class QXChatViewTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        if (HasFatalFailure()) return;
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
    }
    // Cleans up only when a panel was made: keyboard observation is removed and the input resigns.
    // One step lets pending work run before the window hides.
    void TearDown() override {
        if (panel) panel->removeKeyboardObsevertion();
        if (auto input = panel ? panel->inputView.lock() : nullptr) input->resignFirstResponder();
        advance(1);
        window->setHidden(true);
        ServerAccessTest::TearDown();
    }

    // lessonId "30101" is what the history requests send as lessonId 30101. Passing a message
    // list, even an empty one, makes the panel a replay; live panels are made without one.
    std::shared_ptr<QXChatView> make(std::optional<QXChatView::Messages> chat = std::nullopt) {
        panel = QXChatView::initWithFrame({0, 200, 320, 368}, std::move(chat));
        panel->lessonId = "30101";
        window->addSubview(panel);
        return panel;
    }

    // The texts of the rows the table shows, the unread row as its label.
    std::vector<std::string> rows() {
        std::vector<std::string> texts;
        auto table = panel->tableView();
        // No table exists until the panel's first redraw, so an undrawn panel has no rows.
        if (!table) return texts;
        // Laying out first makes the row count follow the data the last redraw set.
        table->layoutIfNeeded();
        for (long row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto cell = table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
            if (auto unread = std::dynamic_pointer_cast<QXChatUnreadMsgView>(cell))
                texts.push_back(unread->label.lock()->text());
            else if (auto message = std::dynamic_pointer_cast<QXChatCellView>(cell))
                texts.push_back(message->messageLabel.lock()->text());
        }
        return texts;
    }

    // Starts a header refresh. The first wait ends when a new history request is recorded or when
    // the refresh has already stopped without asking, as after page 0 or a failure. The second
    // wait then lets the reply be handled.
    void pull() {
        const auto asked = server().requests("chatlog/liveChatLog").count();
        panel->refresHeaderRereshing();
        ASSERT_TRUE(
            waitFor([&] { return !panel->mIsRefreshing || server().requests("chatlog/liveChatLog").count() > asked; }));
        ASSERT_TRUE(waitFor([&] { return !panel->mIsRefreshing && networkIdle(); }));
    }
    // The data of the latest recorded history request; at least one must have been recorded.
    fnd::Value lastAsked() { return server().requests("chatlog/liveChatLog").array().back()["data"]; }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<QXChatView> panel;
};

TEST_F(QXChatViewTest, RowsShowTheSendersPrefixAndColourByMode) {
    // Messages whose sender id matches the stored UserID count as the user's own. In the cases
    // below, own messages get "[我]" and the blue colour only outside replay, and sender type "0"
    // gets them whatever the id. Type 2 gets "[老师]" and type 3 "[助教]", in replay too; any other
    // type shows the bare name in grey.
    fnd::UserDefaults::standard().setObject("10001", "UserID");
    struct Case {
        Message message;
        bool playback;
        std::string name;
        ui::Color colour;
    };
    const ui::Color mine = ui::Color::rgb255(5, 74, 202), grey = ui::Color::rgb255(120, 120, 120);
    const Case cases[] = {
        {pushed("10001", "小考", "1", "老师好"), false, "[我]小考", mine},
        {pushed("10001", "小考", "1", "老师好"), true, "小考", grey},
        {pushed("20011", "小鱼上岸", "1", "1"), false, "小鱼上岸", grey},
        {pushed("t1", "陈立新", "2", "大家好"), false, "[老师]陈立新", ui::Color::rgb255(36, 172, 199)},
        {pushed("30001", "助教小周", "3", "讲义在群文件里"), false, "[助教]助教小周", ui::Color::rgb255(233, 178, 10)},
        {pushed("20012", "旁听", "0", "嗯"), false, "[我]旁听", mine},
        {stored(4, "2", "陈立新"), true, "[老师]陈立新", ui::Color::rgb255(36, 172, 199)},
        {stored(4, "9", "来宾"), true, "来宾", grey},
    };
    // One cell is reused for every case, so each setModel must reset both the name and the colour
    // left by the case before.
    auto cell = QXChatCellView::initWithStyle("chatCellId");
    for (const auto& c : cases) {
        cell->setModel(c.message, c.playback);
        EXPECT_EQ(cell->nameLabel.lock()->text(), c.name);
        EXPECT_EQ(cell->nameLabel.lock()->textColor(), c.colour) << c.name;
    }
}

TEST_F(QXChatViewTest, TheNewestMessagesAtEntryStandUnderTheUnreadRow) {
    make();
    panel->setChatSize(35);
    EXPECT_EQ(panel->memberCountLabel.lock()->text(), "(35人)");
    for (const char* text : {"老师好", "签到", "1"}) panel->newAddOneMessage(pushed("20011", "小鱼上岸", "1", text));
    // Messages added within one run-loop turn are drawn together afterwards, which is why no table
    // exists before advance(0).
    EXPECT_FALSE(panel->tableView()) << "the messages of one turn are drawn together after it";
    advance(0);
    // An unread count set after a redraw is only shown at the next redraw, as the row above the
    // messages.
    panel->setUnReadMessageCount(12);
    EXPECT_EQ(panel->tableView()->numberOfRowsInSection(0), 3) << "the unread row waits for the next redraw";
    panel->newAddOneMessage(pushed("t1", "陈立新", "2", "我们开始上课"));
    advance(0);
    EXPECT_EQ(rows(), (std::vector<std::string>{" 12条未读消息", "老师好", "签到", "1", "我们开始上课"}));
}

// Three pulls walk the 45 older messages. The first omits "page" and sends the newest row's
// createTime: index 2 holds 5, unread 45 − 5 = 40, list 1 + 5 = 6. The second asks page 1 (unread
// 20), the third page 0 (unread 0, list 46). A fourth pull asks nothing.
TEST_F(QXChatViewTest, PullsLoadTheHistoryByIndexAndStopAfterPageZero) {
    make();
    panel->newAddOneMessage(pushed("20011", "小鱼上岸", "1", "最新的一条", 1765000000000));
    panel->setUnReadMessageCount(12);

    pull();  // 45 older messages: the newest page (index 2) holds 5
    EXPECT_EQ(lastAsked(), fnd::json::parse(R"({"lessonId":30101,"milliseconds":1765000000000,"size":20})"));
    EXPECT_EQ(panel->mCurrentPageNo, 2);
    EXPECT_EQ(panel->mUnReadMsgCount, 40) << "\"count\" 45 less the 5 received";
    EXPECT_EQ(panel->chatArray.size(), 6u);
    EXPECT_EQ(panel->chatArray.back()->content, "最新的一条");

    pull();
    EXPECT_EQ(lastAsked(), fnd::json::parse(R"({"lessonId":30101,"milliseconds":1765000000000,"page":1,"size":20})"));
    EXPECT_EQ(panel->mUnReadMsgCount, 20);
    pull();
    EXPECT_EQ(lastAsked()["page"], fnd::Value(0));
    EXPECT_EQ(panel->mUnReadMsgCount, 0);
    EXPECT_EQ(panel->chatArray.size(), 46u);
    panel->tableView()->layoutIfNeeded();
    // With unread at 0 there is no unread row, so the 46 messages are all the rows.
    EXPECT_EQ(panel->tableView()->numberOfRowsInSection(0), 46) << "the unread row goes at 0";

    const auto asked = server().requests("chatlog/liveChatLog").count();
    panel->refresHeaderRereshing();
    EXPECT_FALSE(panel->mIsRefreshing);
    EXPECT_EQ(server().requests("chatlog/liveChatLog").count(), asked) << "nothing older than page 0";
    EXPECT_EQ(panel->chatArray.size(), 46u);
}

// The list starts at 6 messages. Adding 1200 makes 1206, and keeping the newest 500 drops 706: the
// first 6 and flood messages 1 to 700. That leaves number 701 first and adds 706 to the unread 40,
// making 746.
TEST_F(QXChatViewTest, AFloodIsDrawnOnceAndKeepsTheNewestFiveHundred) {
    make();
    panel->newAddOneMessage(pushed("20011", "小鱼上岸", "1", "最新的一条", 1765000000000));
    panel->setUnReadMessageCount(12);
    pull();  // a page loaded: the paging has an index now
    ASSERT_EQ(panel->mCurrentPageNo, 2);
    const std::size_t before = panel->chatArray.size();

    for (int i = 1; i <= 1200; ++i)
        panel->newAddOneMessage(
            pushed("20012", "刷屏的同学", "1", fnd::format("刷屏第%d条", i).c_str(), 1765000001000 + i));
    EXPECT_EQ(fnd::RunLoop::main().timerCount(), 0u) << "no scroll waits per message";
    EXPECT_EQ(panel->chatArray.size(), QXChatView::kMostShownMessages);
    EXPECT_EQ(panel->chatArray.front()->content, "刷屏第701条");
    EXPECT_EQ(panel->mUnReadMsgCount, 40 + static_cast<long long>(before + 1200 - 500))
        << "those that left the top count with the older messages";
    EXPECT_EQ(panel->mCurrentPageNo, -1) << "the next pull starts from the first row shown";

    advance(0);
    auto table = panel->tableView();
    // 501 rows: the 500 messages under the unread row, so the newest message is row 500.
    EXPECT_EQ(table->numberOfRowsInSection(0), 501);
    auto last = table->cellForRowAtIndexPath(ui::IndexPath::forRow(500, 0));
    ASSERT_TRUE(last) << "the newest row is on screen with the turn that brought it";
    EXPECT_EQ(std::dynamic_pointer_cast<QXChatCellView>(last)->messageLabel.lock()->text(), "刷屏第1200条");

    // Messages passed over before the panel saw them count too; the pull asks
    // the history for those older than the first row shown.
    panel->addPassedOverMessages(300);
    EXPECT_EQ(panel->mUnReadMsgCount, 40 + static_cast<long long>(before + 1200 - 500) + 300);
    pull();
    // The pull sends the createTime of the first row shown, flood message 701: 1765000001000 +
    // 701.
    EXPECT_EQ(lastAsked()["milliseconds"], fnd::Value(1765000001701LL));
    EXPECT_TRUE(lastAsked()["page"].isNil()) << "the newest page before it, its index and count learnt again";
    EXPECT_GT(panel->chatArray.size(), QXChatView::kMostShownMessages) << "a page of them above the rows";
}

// Three messages and the unread row come first, so the list outgrows the table after a few more.
// Every third message is longer.
TEST_F(QXChatViewTest, EachNewMessageIsInViewAfterItsTurn) {
    make();
    // The room at entry, then messages of one and two lines: the list
    // outgrows the table after a few of them.
    panel->newAddOneMessage(pushed("t1", "陈立新", "2", "先看一道例题：甲单独做12天完成，乙单独做15天完成。"));
    panel->newAddOneMessage(pushed("t1", "陈立新", "2", "两人合作，需要几天？大家先自己算一下。"));
    panel->newAddOneMessage(pushed("20012", "李思雨", "1", "6天多一点？"));
    panel->setUnReadMessageCount(12);
    advance(0);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        const std::string text = i % 3 == 0
                                     ? fnd::format("第%d条：工作总量设为12和15的最小公倍数60，甲每天做5，乙每天做4", i)
                                     : fnd::format("基准消息第%d条：工作总量设为60", i);
        panel->newAddOneMessage(pushed("t1", "陈立新", "2", text.c_str()));
        advance(0);
        auto table = panel->tableView();
        table->layoutIfNeeded();
        const long rows = table->numberOfRowsInSection(0);
        const ui::Rect newest = table->rectForRowAtIndexPath(ui::IndexPath::forRow(rows - 1, 0));
        // The newest row must lie within the visible part of the table, allowing half a point for
        // rounding.
        EXPECT_LE(newest.maxY(), table->contentOffset().y + table->bounds().height() + 0.5);
        EXPECT_GE(newest.minY(), table->contentOffset().y - 0.5);
    }
}

// A failed pull leaves the paging index at -1, the unread count at 12, the one message in the
// list, and the header no longer refreshing.
TEST_F(QXChatViewTest, AFailedPullLeavesTheListAndCounts) {
    make();
    panel->newAddOneMessage(pushed("20011", "小鱼上岸", "1", "在吗", 1765000000000));
    panel->setUnReadMessageCount(12);
    server().setNextReply("chatlog/liveChatLog", serverDown());
    pull();
    EXPECT_EQ(panel->mCurrentPageNo, -1);
    EXPECT_EQ(panel->mUnReadMsgCount, 12);
    EXPECT_EQ(panel->chatArray.size(), 1u);
    EXPECT_FALSE(panel->header.lock()->isRefreshing());
}

// The records are given newest first. The panel shows, oldest first, those whose second is below
// the clock: clock 5 shows {3}, 6 adds both 5s, 9 still leaves 9 out, and 10 adds it. Moving back
// to 5 or 2 removes rows again.
TEST_F(QXChatViewTest, AReplayFollowsTheClockBothWays) {
    make(QXChatView::Messages{stored(9), stored(5), stored(5), stored(3)});  // newest first, as stored
    EXPECT_TRUE(panel->memberCountLabel.lock()->isHidden());
    EXPECT_TRUE(panel->inputBar.lock()->isHidden());
    panel->setCurChatList(0);
    EXPECT_FALSE(panel->tableView()) << "clock 0 on an empty panel changes nothing";
    struct Step {
        long long clock;
        std::vector<long long> shown;
    };
    for (const Step& step : {Step{5, {3}}, Step{6, {3, 5, 5}}, Step{9, {3, 5, 5}}, Step{10, {3, 5, 5, 9}},
                             Step{5, {3, 5, 5}}, Step{2, {}}}) {
        panel->setCurChatList(step.clock);
        std::vector<long long> seconds;
        for (const auto& message : panel->chatArray) seconds.push_back(message->seconds);
        EXPECT_EQ(seconds, step.shown) << "clock " << step.clock;
    }
    EXPECT_FALSE(panel->header.lock()) << "a replay offers no pull";

    // An empty stored list still puts the panel in replay mode, and any clock leaves it empty.
    auto empty = QXChatView::initWithFrame({0, 0, 320, 300}, QXChatView::Messages{});
    empty->setCurChatList(100);
    EXPECT_TRUE(empty->chatArray.empty());
    EXPECT_TRUE(empty->mIsPlayBackMode);
}

TEST_F(QXChatViewTest, TheReturnKeySendsWhatWasTypedAndClosesTheKeyboard) {
    make();
    auto sender = std::make_shared<Sender>();
    panel->delegate = sender;
    panel->addKeyboardObeservation();
    auto input = panel->inputView.lock();
    // While the input is idle it shows kIdleText; taking the keyboard empties it and lifts the
    // input bar by the keyboard's height.
    EXPECT_EQ(input->text(), QXChatView::kIdleText);

    ASSERT_TRUE(input->becomeFirstResponder());
    EXPECT_EQ(input->text(), "") << "the keyboard empties the input";
    EXPECT_EQ(panel->inputBar.lock()->frame().maxY(), panel->bounds().height() - ui::Keyboard::kHeight);
    input->insertText("\n");
    EXPECT_TRUE(sender->sent.empty()) << "an empty input sends nothing";
    EXPECT_FALSE(input->isFirstResponder());
    EXPECT_EQ(input->text(), QXChatView::kIdleText);
    EXPECT_EQ(panel->inputBar.lock()->frame().maxY(), panel->bounds().height());

    // A lone space is sent as typed, so the text is not trimmed before it reaches the delegate.
    for (const char* typed : {" ", "老师好"}) {
        ASSERT_TRUE(input->becomeFirstResponder());
        input->insertText(typed);
        input->insertText("\n");
    }
    EXPECT_EQ(sender->sent, (std::vector<std::string>{" ", "老师好"}));
}

}  // namespace
