// The test tree's tile (nib "YVXingCeCellView"): the ranking and the
// answered/total figures, and the "测试" run button.
#pragma once

#include "platform/ui/OutletTable.h"
#include "questions/trees/YVCategoryTile.h"

class YVXingCeCellView : public YVCategoryTile {
public:
    using YVCategoryTile::YVCategoryTile;

    // Weak references: the tile's view hierarchy owns these subviews, and `outlets` connects them
    // from the nib.
    std::weak_ptr<ui::Label> nameLabel;
    std::weak_ptr<ui::ImageView> img;
    std::weak_ptr<ui::ImageView> shang;
    std::weak_ptr<ui::ImageView> xia;
    std::weak_ptr<ui::ImageView> bottom;
    std::weak_ptr<ui::ProgressView> pro;
    std::weak_ptr<ui::Label> zonghe;  // ranking
    std::weak_ptr<ui::Label> bili;    // answered / total
    std::weak_ptr<YVButton> ceshiBtn;

    // These overrides give the base tile's roles to this nib's outlets. Each one returns null once
    // the outlet is released or if it was never connected, so callers must check the result.
    std::shared_ptr<ui::Label> nameLabelPart() const override { return nameLabel.lock(); }
    std::shared_ptr<ui::ImageView> levelIcon() const override { return img.lock(); }
    std::shared_ptr<ui::ImageView> upperLine() const override { return shang.lock(); }
    std::shared_ptr<ui::ImageView> lowerLine() const override { return xia.lock(); }
    std::shared_ptr<ui::ImageView> bottomImage() const override { return bottom.lock(); }
    std::shared_ptr<ui::ProgressView> progressBar() const override { return pro.lock(); }
    std::shared_ptr<ui::Label> answeredLabel() const override { return bili.lock(); }
    std::shared_ptr<YVButton> runButton() const override { return ceshiBtn.lock(); }

    // Called with the registration table to map nib outlet names to the members above.
    static void outlets(ui::OutletTable<YVXingCeCellView>& table);

protected:
    // Writes the ranking into `zonghe`, while the answered/total figure goes through
    // `answeredLabel`.
    void showOwnFigure(const YVXingCeCategory& node) override;
};
