// A row of the channel's teachers, one or two: picture, name and signature
// ("他很有个性，没有签名" for none) per half. Each half is a QXUControl
// carrying its teacher; a one-teacher row hides the second half.
#pragma once

#include <vector>

#include "account/QXUserModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"
#include "shell/QXUControl.h"

class QXVideo_DetailChannelUserCell : public ui::TableViewCell {
public:
    static constexpr const char* kAvatarPlaceholder = "默认图_头像";
    static constexpr const char* kNoSignature = "他很有个性，没有签名";

    void setData(const std::vector<std::shared_ptr<QXUserModel>>& users);

    std::vector<std::shared_ptr<QXUserModel>> models;
    std::vector<std::weak_ptr<ui::ImageView>> iconView;
    std::vector<std::weak_ptr<ui::Label>> titleLabel;
    std::vector<std::weak_ptr<ui::Label>> introLabel;
    std::vector<std::weak_ptr<ui::Label>> fansLabel;
    std::vector<std::weak_ptr<QXUControl>> controlView;

    static void outlets(ui::OutletTable<QXVideo_DetailChannelUserCell>& table) {
        table.outlet("iconView", &QXVideo_DetailChannelUserCell::iconView)
            .outlet("titleLabel", &QXVideo_DetailChannelUserCell::titleLabel)
            .outlet("introLabel", &QXVideo_DetailChannelUserCell::introLabel)
            .outlet("fansLabel", &QXVideo_DetailChannelUserCell::fansLabel)
            .outlet("controlView", &QXVideo_DetailChannelUserCell::controlView);
    }
};
