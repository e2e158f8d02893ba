// A row of videos in the detail: "QXVideo_DetailVideoListCell" holds one
// (recommended videos), "QXVideo_DetailVideoDoubleCell" two (related
// videos). Per video: cover (the placeholder at once; no download without
// an address), title, duration, plays ("%@次"), rating ("%0.1f") and
// comments ("(%@人评论)"); its half, a QXUControl, carries the video. A
// one-video row of the two-video prototype hides its second half.
#pragma once

#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"
#include "shell/QXUControl.h"
#include "video/QXVideoModel.h"

class QXVideo_DetailVideoCell : public ui::TableViewCell {
public:
    static constexpr const char* kCoverPlaceholder = "默认图_视频图";

    void setData(const std::vector<QXVideoModelPtr>& videos);

    std::vector<QXVideoModelPtr> models;
    std::vector<std::weak_ptr<ui::ImageView>> iconView;
    std::vector<std::weak_ptr<ui::Label>> titleLabel;
    std::vector<std::weak_ptr<ui::Label>> durationLabel;
    std::vector<std::weak_ptr<ui::Label>> voteLabel;
    std::vector<std::weak_ptr<ui::Label>> commentLabel;
    std::vector<std::weak_ptr<ui::Label>> evaluateLabel;
    std::vector<std::weak_ptr<QXUControl>> controlView;

    static void outlets(ui::OutletTable<QXVideo_DetailVideoCell>& table) {
        table.outlet("iconView", &QXVideo_DetailVideoCell::iconView)
            .outlet("titleLabel", &QXVideo_DetailVideoCell::titleLabel)
            .outlet("durationLabel", &QXVideo_DetailVideoCell::durationLabel)
            .outlet("voteLabel", &QXVideo_DetailVideoCell::voteLabel)
            .outlet("commentLabel", &QXVideo_DetailVideoCell::commentLabel)
            .outlet("evaluateLabel", &QXVideo_DetailVideoCell::evaluateLabel)
            .outlet("controlView", &QXVideo_DetailVideoCell::controlView);
    }
};
