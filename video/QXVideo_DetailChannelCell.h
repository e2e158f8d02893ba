// The teacher channel's row: picture, name, followers ("1203粉丝", the
// full unsigned count) and the follow button, selected while the user
// follows. The button follows or unfollows through the video service, one
// request at a time; a valid reply flips the detail record's state and moves
// the followers by one, a refused one shows its text on the key window.
// A refusal (but a session one) means the record's state was stale (a
// follow changed on another device): the video's detail is read again and
// the state and the followers taken from it, unless a follow answered
// meanwhile (the button is free again once the refusal is handled) or a
// newer reading of the detail came first: `readings`, by video id, which
// the screen shares with its own readings of the detail. A tap asks
// `detailFirst` before anything goes.
#pragma once

#include <functional>

#include "core/ReadingOrder.h"
#include "core/ServerAnswer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"
#include "video/QXVideoDetailModel.h"
#include "video/QXVideoToggleGate.h"

class QXVideo_DetailChannelCell : public ui::TableViewCell {
public:
    static constexpr const char* kAvatarPlaceholder = "默认图_头像";

    void setData(const QXVideoDetailModelPtr& detail);
    void onSubscribe(const fnd::ObjectPtr& sender);

    QXVideoDetailModelPtr model;
    // Asked before a follow goes; true: the record is not the video shown's, which its screen reads first,
    // and nothing is sent.
    std::function<bool()> detailFirst;
    // The order of the readings of the record's video.
    std::shared_ptr<ReadingOrder> readings = std::make_shared<ReadingOrder>();
    std::weak_ptr<ui::ImageView> iconView;
    std::weak_ptr<ui::Label> titleLabel;
    std::weak_ptr<ui::Label> introLabel;
    std::weak_ptr<ui::Label> fansLabel;
    std::weak_ptr<ui::Button> subscibeButton;

    static void outlets(ui::OutletTable<QXVideo_DetailChannelCell>& table) {
        table.outlet("iconView", &QXVideo_DetailChannelCell::iconView)
            .outlet("titleLabel", &QXVideo_DetailChannelCell::titleLabel)
            .outlet("introLabel", &QXVideo_DetailChannelCell::introLabel)
            .outlet("fansLabel", &QXVideo_DetailChannelCell::fansLabel)
            .outlet("subscibeButton", &QXVideo_DetailChannelCell::subscibeButton);
    }

private:
    void subscribeAnswered(const QXVideoDetailModelPtr& detail, const QXVideoToggleGate::TicketPtr& ticket,
                           const ServerAnswer& answer);
    void readStateAgain(const QXVideoDetailModelPtr& detail);
};
