// The row above the chat telling how many older messages are not shown
// ("%3ld条未读消息"), or, while a history page loads, only the loading icon.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class QXChatUnreadMsgView : public ui::TableViewCell {
public:
    static std::shared_ptr<QXChatUnreadMsgView> initWithStyle(const std::string& reuseIdentifier);

    void setUnreadMsgCount(long long count, bool isRefreshing);
    static std::string unreadText(long long count);

    std::weak_ptr<ui::ImageView> unreadIcon;
    std::weak_ptr<ui::ImageView> loadingIcon;
    std::weak_ptr<ui::Label> label;

    void layoutSubviews() override;

private:
    void build();
};
