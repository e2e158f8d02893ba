// A table row of video tiles, one tile a video: the home feed's video rows
// (home/QXMain_RootVideoCell) and the course page's recommended and related
// rows (QXVideo_DetailVideoCell). Each view outlet is a collection with one
// element per tile. Filling tile i from video i sets the cover (the
// placeholder at once; no download without an address), title, duration,
// plays ("%@次"), rating ("%0.1f") and comments (as the row writes them), and
// hangs the video on the tile's tap area, a QXUControl, which the screen
// wires to its action. The cell wires no action itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"
#include "shell/QXUControl.h"
#include "video/QXVideoModel.h"

class QXVideoTilesCell : public ui::TableViewCell {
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

    static void outlets(ui::OutletTable<QXVideoTilesCell>& table) {
        table.outlet("iconView", &QXVideoTilesCell::iconView)
            .outlet("titleLabel", &QXVideoTilesCell::titleLabel)
            .outlet("durationLabel", &QXVideoTilesCell::durationLabel)
            .outlet("voteLabel", &QXVideoTilesCell::voteLabel)
            .outlet("commentLabel", &QXVideoTilesCell::commentLabel)
            .outlet("evaluateLabel", &QXVideoTilesCell::evaluateLabel)
            .outlet("controlView", &QXVideoTilesCell::controlView);
    }

protected:
    // The video's comment count as this row writes it.
    virtual std::string commentText(const QXVideoModel& video) const = 0;
    // Once every tile is filled: a row may hide the tiles its videos leave empty.
    virtual void tilesFilled() {}

private:
    void fill(std::size_t position, const QXVideoModelPtr& video);
};
