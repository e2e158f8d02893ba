// The chat panel of the live room, in one of two modes fixed when it is made:
//   - live (no chat list): the messages the lesson's chat session pushes
//     (the panel is the session's listener), the room's size "(35人)", a row
//     " 12条未读消息" while older messages are not shown, a pull-down that
//     loads them page by page (20 a page, newest page first, then the page
//     before the last loaded, by the server's "index"; pages go above the
//     rows, so the panel counts them itself and puts a `PullHeader` of
//     its own rather than a PagedList, which appends), and an input bar
//     whose return key hands the typed text to the delegate (the session);
//   - replay (a stored chat, even an empty one): the stored messages shown
//     up to the recording's clock; no input bar, no size, no pull.
// Changes of the shown messages are taken together: the list is reloaded
// and scrolled to the bottom once per turn of the UI thread, however many
// messages came in it, and at once rather than 0.1 s later (a new row is on
// screen with the turn that brought it).
//
// The live list is bounded: it holds the newest kMostShownMessages; older
// ones leave the top and are counted with the older messages of the unread
// row, whose pull loads them again from the history (from the newest page
// older than the first row shown, as a first pull does).
//
// A notice under the title says what keeps the chat from working (the
// connection lost and being taken up again); an empty text takes it away.
//
// On purpose: once page 0 has been
// loaded a pull asks nothing (the same page would only come again), and a
// replay panel offers no pull (server history would break the replay).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ServerAnswer.h"
#include "live/QXChatViewDelegate.h"
#include "live/chat/QXLiveChatListViewModelDelegate.h"
#include "live/chat/QXLiveChatMessageComesModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "shell/ListSource.h"

class QXLiveChatListViewModel;

class QXChatView : public ui::View,
                   public ListSource<>,
                   public ui::TextViewDelegate,
                   public QXLiveChatListViewModelDelegate {
public:
    using Messages = std::vector<QXLiveChatMessageComesModelPtr>;
    static constexpr unsigned kPageSize = 20;
    static constexpr double kInputBarHeight = 50;
    static constexpr const char* kIdleText = "快来参与讨论吧!";
    static constexpr const char* kChatInterruptedText = "聊天连接中断，正在重连…";
    static constexpr std::size_t kMostShownMessages = 500;

    // No list: live mode; a list (newest first, as stored): replay mode.
    static std::shared_ptr<QXChatView> initWithFrame(const ui::Rect& frame, std::optional<Messages> chatList);
    QXChatView() = default;
    explicit QXChatView(const ui::Rect& frame) : ui::View(frame) {}

    void setChatSize(long long size);
    void newAddOneMessage(const QXLiveChatMessageComesModelPtr& message);
    void setUnReadMessageCount(long long count);
    // Messages passed over without being shown: older messages now.
    void addPassedOverMessages(long long count);
    // The notice under the title; empty: none.
    void setConnectionNotice(const std::string& text);
    // Replay mode: the stored messages up to the clock's whole second.
    void setCurChatList(long long seconds);
    void addKeyboardObeservation();
    void removeKeyboardObsevertion();

    // Live mode: the panel hears the lesson's chat session itself and hands
    // it the texts typed; `lessonEnded` is told when the lesson ends.
    void joinSession(const std::shared_ptr<QXLiveChatListViewModel>& session, std::function<void()> lessonEnded);

    // --- the chat session
    void didNewMessageComes(const QXLiveChatMessageComesModelPtr& message) override;
    void didRoomSizeChanged(long long size) override;
    void didDisConnect() override;
    void didRoomLastMessageComes_leftMsgCount(const fnd::Array& messages, long long leftMsgCount) override;
    void didFinishedClass() override;
    void didEnterRoomSuccess() override;
    void didChatInterrupted() override;
    void didPassOverMessages(long long count) override;

    // The pull's start: asks for a history page (live mode).
    void refresHeaderRereshing();

    // --- input
    bool textView_shouldChangeTextInRange_replacementText(const std::shared_ptr<ui::TextView>& textView,
                                                          ui::Range range, const std::string& text) override;

    Messages chatArray;
    Messages _mpBackChatArray;  // replay order (ascending seconds)
    bool mIsPlayBackMode = false;
    bool mIsRefreshing = false;
    long long mCurrentPageNo = -1;
    long long mWillChangedPageNo = -1;
    long long mLastCreateTime = 0;
    long long mUnReadMsgCount = 0;
    std::string lessonId;
    std::weak_ptr<QXChatViewDelegate> delegate;

    std::weak_ptr<ui::Label> memberCountLabel;
    std::weak_ptr<ui::View> inputBar;
    std::weak_ptr<ui::TextView> inputView;
    std::weak_ptr<ui::RefreshHeader> header;
    std::weak_ptr<ui::Label> noticeLabel;
    // The table, made at the first redraw.
    ui::TableViewPtr tableView() const { return table_; }
    ui::TableViewPtr ensureTable();

protected:
    // --- table: the unread row (while older messages are not shown) above the messages
    long rowCount() override;
    ui::TableViewCellPtr cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    double heightAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;

private:
    void build();
    // Asks for the redraw of this turn (one however often asked).
    void redraw();
    void redrawNow();
    // Older rows leave the top beyond the bound; they count as older messages.
    void keepBound();
    void addOlderMessages(long long count);
    void scrollToBottom();
    // A history page came: its messages go above the rows.
    void pageArrived(bool askedWithoutPage, const ServerAnswer& answer);
    // The pull is over, with or without a page.
    void endRefreshing();
    void keyboardWillShow(const fnd::Notification& notification);
    void keyboardWillHide(const fnd::Notification& notification);
    void showIdleText();

    ui::TableViewPtr table_;
    bool redrawQueued_ = false;
    std::function<void()> lessonEnded_;
};
