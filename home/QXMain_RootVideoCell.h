// One row of recommended videos in the home table: prototype
// "QXMain_RootVideoOneCell" holds one video, "QXMain_RootVideoDoubleCell"
// two. Each view outlet is a collection with one element per video
// position. Filling position i from video i sets the screenshot (the
// placeholder when there is none), title, comments, rating ("%0.1f"),
// duration, plays ("N次") and hangs the video on tap area i, which the home
// screen wires to its open-video action. The cell wires no action itself.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"
#include "shell/QXUControl.h"
#include "video/QXVideoModel.h"

class QXMain_RootVideoCell : public ui::TableViewCell {
public:
    static constexpr const char* kPlaceholderImage = "默认图_视频图";

    void setData(const std::vector<QXVideoModelPtr>& videos);

    std::vector<std::weak_ptr<ui::ImageView>> iconView;
    std::vector<std::weak_ptr<ui::Label>> titleLabel;
    std::vector<std::weak_ptr<ui::Label>> durationLabel;
    std::vector<std::weak_ptr<ui::Label>> voteLabel;
    std::vector<std::weak_ptr<ui::Label>> commentLabel;
    std::vector<std::weak_ptr<ui::Label>> evaluateLabel;
    std::vector<std::weak_ptr<QXUControl>> controlView;
    std::vector<QXVideoModelPtr> models;

    static void outlets(ui::OutletTable<QXMain_RootVideoCell>& table);

private:
    void fill(std::size_t position, QXVideoModel& video);
};
