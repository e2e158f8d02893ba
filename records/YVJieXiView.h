// The row of the exam-point lesson tree (nib "YVJieXiView", 56 points high):
// the node's name, its level icon with the connector lines, the bottom line
// of a section's last row and the "查看" button whose `detail` carries the
// node. It fills its parts only; the tree places it and wires its taps.
#pragma once

#include <memory>

#include "platform/ui/OutletTable.h"
#include "questions/trees/YVCategoryTile.h"

class YVJieXiView : public YVCategoryTile {
public:
    using YVCategoryTile::YVCategoryTile;

    static constexpr double kHeight = 56;

    std::weak_ptr<ui::Label> name;
    std::weak_ptr<ui::ImageView> img;
    std::weak_ptr<ui::ImageView> shang;
    std::weak_ptr<ui::ImageView> xia;
    std::weak_ptr<ui::ImageView> bottom;
    std::weak_ptr<YVButton> jiexiBtn;

    std::shared_ptr<ui::Label> nameLabelPart() const override { return name.lock(); }
    std::shared_ptr<ui::ImageView> levelIcon() const override { return img.lock(); }
    std::shared_ptr<ui::ImageView> upperLine() const override { return shang.lock(); }
    std::shared_ptr<ui::ImageView> lowerLine() const override { return xia.lock(); }
    std::shared_ptr<ui::ImageView> bottomImage() const override { return bottom.lock(); }
    // A lesson row shows no figures.
    std::shared_ptr<ui::ProgressView> progressBar() const override { return nullptr; }
    std::shared_ptr<ui::Label> answeredLabel() const override { return nullptr; }
    std::shared_ptr<YVButton> runButton() const override { return jiexiBtn.lock(); }

    static void outlets(ui::OutletTable<YVJieXiView>& table);

protected:
    void showOwnFigure(const YVXingCeCategory&) override {}
};
