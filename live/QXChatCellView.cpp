/*
 * A chat row showing the sender's name, with a role prefix and colour, over a wrapping message.
 * initWithStyle builds the two labels into the content view and keeps them only as weak
 * references. setModel fills them and asks for layout, layoutSubviews places them, and
 * sizeThatFits gives the row height from the message text. lookOfType maps the sender type to its
 * prefix and colour.
 */
#include "live/QXChatCellView.h"

#include <algorithm>
#include <cmath>

#include "core/YVAppInfo.h"
#include "platform/foundation/Value.h"

QD_REGISTER_CLASS(QXChatCellView);

namespace {

constexpr double kInset = 5;
constexpr double kNameTop = 8;
constexpr double kNameHeight = 10;
constexpr double kMessageTop = 23;
constexpr double kMessageBottom = 4;
constexpr double kFontSize = 14;
// Shared by the type "1" look and by the fallback for unknown types.
const ui::Color kOtherGrey = ui::Color::rgb255(120, 120, 120);

}  // namespace

std::shared_ptr<QXChatCellView> QXChatCellView::initWithStyle(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QXChatCellView>();
    cell->setReuseIdentifier(reuseIdentifier);
    cell->build();
    return cell;
}

void QXChatCellView::build() {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto name = std::make_shared<ui::Label>();
    name->setFont(ui::Font::systemFontOfSize(kFontSize));
    name->setBackgroundColor(ui::Color::clearColor());
    contentView()->addSubview(name);
    nameLabel = name;
    auto message = std::make_shared<ui::Label>();
    message->setFont(ui::Font::systemFontOfSize(kFontSize));
    message->setTextColor(ui::Color::blackColor());
    message->setBackgroundColor(ui::Color::clearColor());
    message->setNumberOfLines(0);
    message->accessibilityIdentifier = "chatMessage";
    contentView()->addSubview(message);
    messageLabel = message;
}

std::optional<QXChatCellView::SenderLook> QXChatCellView::lookOfType(const std::string& type) {
    const ui::Color mine = ui::Color::rgb255(5, 74, 202);
    // Types "-1" and "0" both show as the current user's own messages.
    if (type == "-1" || type == "0") return SenderLook{"[我]", mine};
    if (type == "1") return SenderLook{"", kOtherGrey};
    if (type == "2") return SenderLook{"[老师]", ui::Color::rgb255(36, 172, 199)};
    if (type == "3") return SenderLook{"[助教]", ui::Color::rgb255(233, 178, 10)};
    return std::nullopt;
}

void QXChatCellView::setModel(const QXLiveChatMessageComesModelPtr& message, bool isPlayBackMode) {
    msgModel = message;
    if (!message) return;
    // Messages carrying a from-user id read the from-fields; others read nickname and type.
    const bool pushed = message->hasFromUserId();
    const std::string& name = pushed ? message->fromNickName : message->nickname;
    std::string type = pushed ? message->fromType : message->type;
    // Live only: a type-1 sender whose non-empty fromUserId equals the current user's id becomes
    // "-1". For example, fromUserId "42" with the current user "42" shows "[我]" in the own colour;
    // playback keeps the plain participant look.
    if (!isPlayBackMode && fnd::Value(type).integerValue() == 1 && !message->fromUserId.empty() &&
        message->fromUserId == YVAppInfo::appInfo()->userId().stringValue())
        type = "-1";
    // An unknown sender type shows the name plainly, as a participant's.
    const auto look = lookOfType(type).value_or(SenderLook{"", kOtherGrey});
    if (auto label = nameLabel.lock()) {
        label->setText(look.prefix + name);
        label->setTextColor(look.colour);
    }
    if (auto label = messageLabel.lock()) label->setText(message->content);
    // The frames follow in layoutSubviews.
    setNeedsLayout();
}

void QXChatCellView::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const ui::Rect bounds = contentView()->bounds();
    if (auto label = nameLabel.lock())
        label->setFrame({kInset, kNameTop, bounds.width() - 2 * kInset, kNameHeight + 6});
    if (auto label = messageLabel.lock())
        label->setFrame({kInset, kMessageTop, bounds.width() - 2 * kInset,
                         std::max(0.0, bounds.height() - kMessageTop - kMessageBottom)});
}

ui::Size QXChatCellView::sizeThatFits(ui::Size size) const {
    auto label = messageLabel.lock();
    const double width = std::max(0.0, size.width - 2 * kInset);
    // Example: width 320 measures the text at 310 wide; a reported 33.2 rounds up to 34, giving 23
    // + 34 + 4 = 61. With no label the height is 27.
    const double text = label ? std::ceil(label->sizeThatFits({width, 0}).height) : 0;
    return {size.width, kMessageTop + text + kMessageBottom};
}
