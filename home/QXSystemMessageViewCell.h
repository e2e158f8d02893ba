// A row of the system messages (prototype "QXSystemMessageViewCell" of the
// storyboard "QXSystemMsgMain"): the title with "【】" shown as "[" and "] ",
// the day it came ("yyyy-MM-dd" from milliseconds) and the unread dot.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"

class QXSystemMessageViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "QXSystemMessageViewCell";
    static constexpr double kMargin = 12;
    static constexpr double kTitleLeft = 30;
    static constexpr double kDateHeight = 16;

    void setDictModel(const fnd::Value& message);

    static std::string titleText(const std::string& title);
    static std::string dayText(const fnd::Value& createTime);

    void layoutSubviews() override;
    ui::Size sizeThatFits(ui::Size size) const override;

    std::weak_ptr<ui::ImageView> _mpUnreadIcon;
    std::weak_ptr<ui::Label> _mpTitleLabel;
    std::weak_ptr<ui::Label> _mpTimeLabel;

    static void outlets(ui::OutletTable<QXSystemMessageViewCell>& table);

private:
    double titleHeight(double width) const;
};
