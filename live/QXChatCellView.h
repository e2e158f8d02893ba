// A message row of the chat panel: the sender's name after the prefix of
// the sender type ("[我]", "[老师]", "[助教]", none for a participant) in
// the type's colour, the message below it over as many lines as it needs.
// A pushed or history message reads its sender from fromNickName/fromType,
// a stored entry from nickname/type; in live mode the user's own
// participant messages read as type "-1".
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "live/chat/QXLiveChatMessageComesModel.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class QXChatCellView : public ui::TableViewCell {
public:
    static std::shared_ptr<QXChatCellView> initWithStyle(const std::string& reuseIdentifier);

    void setModel(const QXLiveChatMessageComesModelPtr& message, bool isPlayBackMode);

    // The prefix and colour of a sender type; nothing for a type outside "-1" to "3".
    struct SenderLook {
        std::string prefix;
        ui::Color colour;
    };
    static std::optional<SenderLook> lookOfType(const std::string& type);

    QXLiveChatMessageComesModelPtr msgModel;
    std::weak_ptr<ui::Label> nameLabel;
    std::weak_ptr<ui::Label> messageLabel;

    void layoutSubviews() override;
    ui::Size sizeThatFits(ui::Size size) const override;

private:
    void build();
};
