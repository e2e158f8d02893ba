// The title row of the video detail: the video's title; a tap on the row
// opens the intro panel (the screen's doing).
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"
#include "video/QXVideoModel.h"

class QXVideo_DetailTitleCell : public ui::TableViewCell {
public:
    void setData(const QXVideoModelPtr& video);

    QXVideoModelPtr model;
    std::weak_ptr<ui::Label> titleLabel;

    static void outlets(ui::OutletTable<QXVideo_DetailTitleCell>& table) {
        table.outlet("titleLabel", &QXVideo_DetailTitleCell::titleLabel);
    }
};
