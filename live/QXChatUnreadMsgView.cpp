#include "live/QXChatUnreadMsgView.h"

#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"

QD_REGISTER_CLASS(QXChatUnreadMsgView);

namespace {

constexpr double kIconSize = 20;
constexpr double kUnreadIconOffset = 40;  // left of the row's centre

}  // namespace

std::shared_ptr<QXChatUnreadMsgView> QXChatUnreadMsgView::initWithStyle(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QXChatUnreadMsgView>();
    cell->setReuseIdentifier(reuseIdentifier);
    cell->build();
    return cell;
}

void QXChatUnreadMsgView::build() {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto unread = std::make_shared<ui::ImageView>(ui::Image::imageNamed("msg_unread.png"));
    contentView()->addSubview(unread);
    unreadIcon = unread;
    auto loading = std::make_shared<ui::ImageView>(ui::Image::imageNamed("msg_refresh.png"));
    contentView()->addSubview(loading);
    loadingIcon = loading;
    auto text = std::make_shared<ui::Label>();
    text->setTextColor(ui::Color::hex(0x787878));
    text->accessibilityIdentifier = "chatUnread";
    contentView()->addSubview(text);
    label = text;
}

std::string QXChatUnreadMsgView::unreadText(long long count) {
    return fnd::format("%3ld条未读消息", static_cast<long>(count));
}

void QXChatUnreadMsgView::setUnreadMsgCount(long long count, bool isRefreshing) {
    auto unread = unreadIcon.lock();
    auto loading = loadingIcon.lock();
    auto text = label.lock();
    if (unread) unread->setHidden(isRefreshing);
    if (text) {
        text->setHidden(isRefreshing);
        text->setText(unreadText(count));
    }
    if (loading) loading->setHidden(!isRefreshing);
}

void QXChatUnreadMsgView::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const ui::Rect bounds = contentView()->bounds();
    const double centreX = bounds.width() / 2;
    const double top = (bounds.height() - kIconSize) / 2;
    const double unreadLeft = centreX - kUnreadIconOffset - kIconSize / 2;
    if (auto view = unreadIcon.lock()) view->setFrame({unreadLeft, top, kIconSize, kIconSize});
    if (auto view = loadingIcon.lock()) view->setFrame({centreX - kIconSize / 2, top, kIconSize, kIconSize});
    if (auto view = label.lock())
        view->setFrame({unreadLeft + kIconSize, 0, bounds.width() - unreadLeft - kIconSize, bounds.height()});
}
