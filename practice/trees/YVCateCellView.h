// The practice tree's tile (nib "YVCateCellView"): the right rate and the
// answered/total figures, and the "练习" run button.
#pragma once

#include "platform/ui/OutletTable.h"
#include "questions/trees/YVCategoryTile.h"

// A YVCategoryTile whose parts are the nib outlets below; the base tile reaches them only through
// the accessor overrides.
class YVCateCellView : public YVCategoryTile {
public:
    using YVCategoryTile::YVCategoryTile;

    // Every outlet is weak: the tile does not own its subviews, and each accessor below locks its
    // member and can hand back null.
    std::weak_ptr<ui::Label> nameLabel;
    std::weak_ptr<ui::ImageView> imgView;
    std::weak_ptr<ui::ImageView> shangImg;
    std::weak_ptr<ui::ImageView> xiaImg;
    std::weak_ptr<ui::ImageView> bottomImg;
    std::weak_ptr<ui::ProgressView> progress;
    std::weak_ptr<ui::Label> baifenbi;    // right rate
    std::weak_ptr<ui::Label> daduiLabel;  // answered / total
    std::weak_ptr<YVButton> lianxiBtn;

    // Each override locks one outlet for the base tile, so callers of these parts must allow for a
    // null result.
    std::shared_ptr<ui::Label> nameLabelPart() const override { return nameLabel.lock(); }
    std::shared_ptr<ui::ImageView> levelIcon() const override { return imgView.lock(); }
    std::shared_ptr<ui::ImageView> upperLine() const override { return shangImg.lock(); }
    std::shared_ptr<ui::ImageView> lowerLine() const override { return xiaImg.lock(); }
    std::shared_ptr<ui::ImageView> bottomImage() const override { return bottomImg.lock(); }
    std::shared_ptr<ui::ProgressView> progressBar() const override { return progress.lock(); }
    std::shared_ptr<ui::Label> answeredLabel() const override { return daduiLabel.lock(); }
    std::shared_ptr<YVButton> runButton() const override { return lianxiBtn.lock(); }

    // Lists the outlet names that bind this nib's views to the members above.
    static void outlets(ui::OutletTable<YVCateCellView>& table);

protected:
    // Writes only the right rate, into baifenbi; the other parts are filled through the base tile.
    void showOwnFigure(const YVXingCeCategory& node) override;
};
