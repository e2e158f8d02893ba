#include "live/QXChatView.h"

#include <algorithm>

#include "live/LiveCount.h"
#include "live/QXChatCellView.h"
#include "live/QXChatUnreadMsgView.h"
#include "live/QXLive_ViewModel.h"
#include "live/chat/QXLiveChatListViewModel.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Keyboard.h"
#include "shell/PullHeader.h"

QD_REGISTER_CLASS(QXChatView);

namespace {

constexpr double kHeadHeight = 40;
constexpr double kTableTop = 42;
constexpr double kReplayBottom = 5;
constexpr double kInputHeight = 35;
constexpr double kInputInset = 7.5;
constexpr double kEstimatedRowHeight = 30;
constexpr double kNoticeHeight = 24;
constexpr int kScrollRounds = 3;
constexpr const char* kChatCellId = "chatCellId";
constexpr const char* kUnreadCellId = "firstCellId";

ui::Color hex(std::uint32_t rgb) { return ui::Color::hex(rgb); }

}  // namespace

std::shared_ptr<QXChatView> QXChatView::initWithFrame(const ui::Rect& frame, std::optional<Messages> chatList) {
    auto panel = std::make_shared<QXChatView>(frame);
    if (chatList) {
        panel->mIsPlayBackMode = true;
        panel->_mpBackChatArray.assign(chatList->rbegin(), chatList->rend());
    }
    panel->build();
    return panel;
}

void QXChatView::build() {
    setBackgroundColor(hex(0xffffff));
    accessibilityIdentifier = "chatPanel";
    auto title = std::make_shared<ui::Label>(ui::Rect{0, 0, 80, kHeadHeight});
    title->setText("  讨论区");
    title->setTextColor(hex(0x787878));
    addSubview(title);
    auto count = std::make_shared<ui::Label>(ui::Rect{80, 0, 80, kHeadHeight});
    count->setText("(0人)");
    count->setTextColor(hex(0x24acc7));
    count->setHidden(mIsPlayBackMode);
    count->accessibilityIdentifier = "chatMemberCount";
    addSubview(count);
    memberCountLabel = count;
    auto line = std::make_shared<ui::View>(ui::Rect{0, kHeadHeight + 1, bounds().width(), 1});
    line->setBackgroundColor(hex(0xbebebe));
    line->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    addSubview(line);

    auto bar =
        std::make_shared<ui::View>(ui::Rect{0, bounds().height() - kInputBarHeight, bounds().width(), kInputBarHeight});
    bar->setBackgroundColor(hex(0xf5f5f7));
    bar->layer().setBorderWidth(1);
    bar->layer().setBorderColor(hex(0xbebebe));
    bar->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleTopMargin;
    bar->setHidden(mIsPlayBackMode);
    addSubview(bar);
    inputBar = bar;
    auto input = std::make_shared<ui::TextView>(
        ui::Rect{kInputInset, (kInputBarHeight - kInputHeight) / 2, bounds().width() - 2 * kInputInset, kInputHeight});
    input->setBackgroundColor(hex(0xfdfdfe));
    input->layer().setCornerRadius(5);
    input->layer().setBorderWidth(1);
    input->layer().setBorderColor(hex(0xacaeb2));
    input->setFont(ui::Font::systemFontOfSize(14));
    input->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    input->accessibilityIdentifier = "chatInput";
    bar->addSubview(input);
    inputView = input;
    showIdleText();

    auto notice = std::make_shared<ui::Label>(ui::Rect{0, kTableTop, bounds().width(), kNoticeHeight});
    notice->setBackgroundColor(hex(0xfff4dc));
    notice->setTextColor(hex(0xc27c0e));
    notice->setFont(ui::Font::systemFontOfSize(13));
    notice->setTextAlignment(ui::TextAlignment::Center);
    notice->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    notice->accessibilityIdentifier = "chatNotice";
    notice->setHidden(true);
    addSubview(notice);
    noticeLabel = notice;
}

void QXChatView::setConnectionNotice(const std::string& text) {
    auto notice = noticeLabel.lock();
    if (!notice) return;
    notice->setText(text);
    notice->setHidden(text.empty());
    bringSubviewToFront(notice);
}

void QXChatView::showIdleText() {
    if (auto input = inputView.lock()) {
        input->setText(kIdleText);
        input->setTextColor(hex(0xd8d8d8));
    }
}

ui::TableViewPtr QXChatView::ensureTable() {
    if (table_) return table_;
    const double bottom = mIsPlayBackMode ? kReplayBottom : kInputBarHeight;
    table_ = std::make_shared<ui::TableView>(
        ui::Rect{0, kTableTop, bounds().width(), std::max(0.0, bounds().height() - kTableTop - bottom)});
    table_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table_->estimatedRowHeight = kEstimatedRowHeight;
    table_->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    table_->accessibilityIdentifier = "chatTable";
    auto self_ = self<QXChatView>();
    table_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self_));
    table_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self_));
    // The unread row says that older messages are loading; the header stays a blank strip.
    if (!mIsPlayBackMode) {
        header = PullHeader{.showsTitles = false}.putOn(table_,
                                                        fnd::bindToOwner<>(this, &QXChatView::refresHeaderRereshing));
    }
    insertSubviewAtIndex(table_, 0);
    return table_;
}

void QXChatView::setChatSize(long long size) {
    if (auto label = memberCountLabel.lock()) label->setText(fnd::format("(%ld人)", static_cast<long>(size)));
}

void QXChatView::newAddOneMessage(const QXLiveChatMessageComesModelPtr& message) {
    if (!message) return;
    chatArray.push_back(message);
    if (!mIsPlayBackMode) keepBound();
    redraw();
}

void QXChatView::setUnReadMessageCount(long long count) { mUnReadMsgCount = count; }

void QXChatView::addPassedOverMessages(long long count) {
    if (count <= 0) return;
    addOlderMessages(count);
    redraw();
}

void QXChatView::keepBound() {
    if (chatArray.size() <= kMostShownMessages) return;
    const std::size_t leaving = chatArray.size() - kMostShownMessages;
    chatArray.erase(chatArray.begin(), chatArray.begin() + static_cast<std::ptrdiff_t>(leaving));
    addOlderMessages(static_cast<long long>(leaving));
}

void QXChatView::addOlderMessages(long long count) {
    mUnReadMsgCount = std::max(0LL, mUnReadMsgCount) + count;
    // The pages loaded so far lie before a gap now: the next pull starts
    // again from the first row shown, and learns the count from the server.
    mCurrentPageNo = -1;
    mWillChangedPageNo = -1;
}

void QXChatView::setCurChatList(long long seconds) {
    if (!mIsPlayBackMode) return;
    std::size_t shown = chatArray.size();
    const long long last = chatArray.empty() ? 0 : chatArray.back()->seconds;
    bool changed = false;
    if (last < seconds) {
        while (shown < _mpBackChatArray.size() && _mpBackChatArray[shown]->seconds < seconds) {
            chatArray.push_back(_mpBackChatArray[shown++]);
            changed = true;
        }
    } else {
        while (!chatArray.empty() && chatArray.back()->seconds > seconds) {
            chatArray.pop_back();
            changed = true;
        }
    }
    if (changed) redraw();
}

void QXChatView::redraw() {
    if (redrawQueued_) return;
    redrawQueued_ = true;
    // After the rest of this turn's messages.
    fnd::dispatchAsyncMain(this, &QXChatView::redrawNow);
}

void QXChatView::redrawNow() {
    redrawQueued_ = false;
    auto table = ensureTable();
    table->reloadData();
    scrollToBottom();
}

void QXChatView::scrollToBottom() {
    if (!table_) return;
    long last = static_cast<long>(chatArray.size());
    if (mUnReadMsgCount < 1) last -= 1;
    if (last < 0 || last >= table_->numberOfRowsInSection(0)) return;
    const ui::IndexPath newest = ui::IndexPath::forRow(last, 0);
    // Rows stand at their estimated height until built: a scroll that finds
    // the offset unchanged builds nothing, and rows measured afterwards may
    // push the newest below the edge. So the rows in view are built and
    // measured, and the scroll is made again until the newest row is in view.
    for (int round = 0; round < kScrollRounds; ++round) {
        table_->setNeedsLayout();
        table_->layoutIfNeeded();
        table_->scrollToRowAtIndexPath(newest, ui::TableViewScrollPosition::Bottom, false);
        table_->layoutIfNeeded();
        const ui::Rect row = table_->rectForRowAtIndexPath(newest);
        if (row.maxY() <= table_->contentOffset().y + table_->bounds().height() + 0.5) break;
    }
}

void QXChatView::refresHeaderRereshing() {
    mIsRefreshing = true;
    ensureTable()->reloadData();
    if (mCurrentPageNo == 0) {
        // Everything older has been loaded: nothing to ask for.
        endRefreshing();
        return;
    }
    if (mCurrentPageNo - 1 >= 0) mWillChangedPageNo = mCurrentPageNo - 1;
    if (mCurrentPageNo < 0) mLastCreateTime = chatArray.empty() ? 0 : chatArray.front()->createTime;
    const bool withoutPage = mWillChangedPageNo < 0;
    QXLive_ViewModel::sharedViewModel()->requestChatList(
        fnd::Value(lessonId).integerValue(), mLastCreateTime, mWillChangedPageNo, kPageSize,
        fnd::bindToOwner<const ServerAnswer&>(
            this, [this, withoutPage](const ServerAnswer& answer) { pageArrived(withoutPage, answer); }));
}

void QXChatView::pageArrived(bool askedWithoutPage, const ServerAnswer& answer) {
    if (answer) {
        const fnd::Value data = answer->data();
        mCurrentPageNo = data["index"].integerValue();
        const Messages page = QXLive_ViewModel::chatLogMessages(data);
        chatArray.insert(chatArray.begin(), page.begin(), page.end());
        // A count that is none (negative, out of range) leaves the one shown.
        if (askedWithoutPage) mUnReadMsgCount = liveCount(data["count"]).value_or(mUnReadMsgCount);
        mUnReadMsgCount = std::max(0LL, mUnReadMsgCount - static_cast<long long>(page.size()));
    }
    endRefreshing();
}

void QXChatView::endRefreshing() {
    mIsRefreshing = false;
    if (auto pull = header.lock()) pull->endRefreshing();
    ensureTable()->reloadData();
}

// ---- the chat session -----------------------------------------------------------------------

void QXChatView::joinSession(const std::shared_ptr<QXLiveChatListViewModel>& session,
                             std::function<void()> lessonEnded) {
    lessonEnded_ = std::move(lessonEnded);
    delegate = std::static_pointer_cast<QXChatViewDelegate>(session);
    session->delegate = std::static_pointer_cast<QXLiveChatListViewModelDelegate>(self<QXChatView>());
}

void QXChatView::didNewMessageComes(const QXLiveChatMessageComesModelPtr& message) { newAddOneMessage(message); }

void QXChatView::didRoomSizeChanged(long long size) { setChatSize(size); }

void QXChatView::didEnterRoomSuccess() { setConnectionNotice(""); }

void QXChatView::didChatInterrupted() { setConnectionNotice(kChatInterruptedText); }

void QXChatView::didPassOverMessages(long long count) { addPassedOverMessages(count); }

void QXChatView::didDisConnect() {
    // The session takes the connection up again by itself, with its back-off.
}

void QXChatView::didRoomLastMessageComes_leftMsgCount(const fnd::Array& messages, long long leftMsgCount) {
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        newAddOneMessage(QXLiveChatMessageComesModel::objectWithKeyValues(*it));
    setUnReadMessageCount(leftMsgCount);
}

void QXChatView::didFinishedClass() {
    if (lessonEnded_) lessonEnded_();
}

// ---- the table ------------------------------------------------------------------------------

long QXChatView::rowCount() { return static_cast<long>(chatArray.size()) + (mUnReadMsgCount >= 1 ? 1 : 0); }

ui::TableViewCellPtr QXChatView::cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) {
    const bool unreadRow = mUnReadMsgCount >= 1;
    const long row = rowAt(at);
    if (unreadRow && row == 0) {
        auto cell =
            std::dynamic_pointer_cast<QXChatUnreadMsgView>(table->dequeueReusableCellWithIdentifier(kUnreadCellId));
        if (!cell) cell = QXChatUnreadMsgView::initWithStyle(kUnreadCellId);
        cell->setUnreadMsgCount(mUnReadMsgCount, mIsRefreshing);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<QXChatCellView>(table->dequeueReusableCellWithIdentifier(kChatCellId));
    if (!cell) cell = QXChatCellView::initWithStyle(kChatCellId);
    cell->setModel(chatArray.at(static_cast<std::size_t>(row - (unreadRow ? 1 : 0))), mIsPlayBackMode);
    return cell;
}

double QXChatView::heightAt(const ui::TableViewPtr&, const ui::IndexPath&) { return ui::TableView::automaticDimension; }

bool QXChatView::textView_shouldChangeTextInRange_replacementText(const std::shared_ptr<ui::TextView>& textView,
                                                                  ui::Range, const std::string& text) {
    if (text != "\n") return true;
    const std::string typed = textView->text();
    if (!typed.empty()) {
        if (auto listener = delegate.lock()) listener->didWillSendOneTextMessage(typed);
    }
    textView->setText("");
    textView->resignFirstResponder();
    return false;
}

void QXChatView::addKeyboardObeservation() {
    if (auto input = inputView.lock())
        input->delegate = std::static_pointer_cast<ui::TextViewDelegate>(self<QXChatView>());
    auto& center = fnd::NotificationCenter::defaultCenter();
    center.addObserver(self<QXChatView>(), ui::Keyboard::kWillShowNotification, &QXChatView::keyboardWillShow);
    center.addObserver(self<QXChatView>(), ui::Keyboard::kWillHideNotification, &QXChatView::keyboardWillHide);
}

void QXChatView::removeKeyboardObsevertion() {
    auto& center = fnd::NotificationCenter::defaultCenter();
    center.removeObserver(this, ui::Keyboard::kWillShowNotification);
    center.removeObserver(this, ui::Keyboard::kWillHideNotification);
}

void QXChatView::keyboardWillShow(const fnd::Notification& notification) {
    const double keyboard =
        ui::Keyboard::rectFromValue(notification.userInfo[ui::Keyboard::kFrameEndUserInfoKey]).height();
    if (auto bar = inputBar.lock()) {
        bringSubviewToFront(bar);
        bar->setFrame({0, bounds().height() - keyboard - kInputBarHeight, bounds().width(), kInputBarHeight});
    }
    if (auto input = inputView.lock()) {
        input->setText("");
        input->setTextColor(hex(0x3c3c3c));
    }
}

void QXChatView::keyboardWillHide(const fnd::Notification&) {
    if (auto bar = inputBar.lock())
        bar->setFrame({0, bounds().height() - kInputBarHeight, bounds().width(), kInputBarHeight});
    showIdleText();
}
