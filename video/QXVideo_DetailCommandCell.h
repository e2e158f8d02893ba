// The action bar of the detail: like, favourite, comment and share, each a
// button with its caption. It has no behaviour of its own: the detail screen
// sets the captions and states and wires the buttons each time it fills the
// row.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"
#include "shell/QXUButton.h"
#include "video/QXVideoDetailModel.h"

class QXVideo_DetailCommandCell : public ui::TableViewCell {
public:
    QXVideoDetailModelPtr model;  // declared, never set
    std::weak_ptr<QXUButton> zanView;
    std::weak_ptr<QXUButton> favView;
    std::weak_ptr<QXUButton> commentView;
    std::weak_ptr<QXUButton> shareView;
    std::weak_ptr<ui::Label> zanTitleView;
    std::weak_ptr<ui::Label> favTitleView;
    std::weak_ptr<ui::Label> commentTitleView;
    std::weak_ptr<ui::Label> shareTitleView;

    static void outlets(ui::OutletTable<QXVideo_DetailCommandCell>& table) {
        table.outlet("zanView", &QXVideo_DetailCommandCell::zanView)
            .outlet("favView", &QXVideo_DetailCommandCell::favView)
            .outlet("commentView", &QXVideo_DetailCommandCell::commentView)
            .outlet("shareView", &QXVideo_DetailCommandCell::shareView)
            .outlet("zanTitleView", &QXVideo_DetailCommandCell::zanTitleView)
            .outlet("favTitleView", &QXVideo_DetailCommandCell::favTitleView)
            .outlet("commentTitleView", &QXVideo_DetailCommandCell::commentTitleView)
            .outlet("shareTitleView", &QXVideo_DetailCommandCell::shareTitleView);
    }
};
