// One tile of a category tree: a control 105 points high showing a
// category's name, level icon with its connector lines, progress bar, two
// figures and the run button. The practice and test trees use their own
// nib and outlet names (YVCateCellView, YVXingCeCellView); this base fills
// and arranges a tile through the parts each of them names.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "questions/records/YVXingCeCategory.h"
#include "shell/YVButton.h"

class YVCategoryTile : public ui::Control {
public:
    using Control::Control;

    static constexpr double kHeight = 105;

    // The tile of a nib (its first object), or nothing when the nib is missing.
    static std::shared_ptr<YVCategoryTile> loadFromNib(const std::string& nibName);

    // Name, progress (tint "#21C7C6"), answered/total and the tile's own figure.
    void setValueWithYVXingCeCategory(const YVXingCeCategory& node);
    // The level icon by image name, and which connector lines show.
    void SetWithImageName(const std::string& imageName, bool shangHidden, bool xiaHidden);
    void placeLines(const ui::Rect& upper, const ui::Rect& lower);
    void placeLowerLine(const ui::Rect& lower);
    void setBottomShown(bool shown);

    virtual std::shared_ptr<ui::Label> nameLabelPart() const = 0;
    virtual std::shared_ptr<ui::ImageView> levelIcon() const = 0;
    virtual std::shared_ptr<ui::ImageView> upperLine() const = 0;
    virtual std::shared_ptr<ui::ImageView> lowerLine() const = 0;
    virtual std::shared_ptr<ui::ImageView> bottomImage() const = 0;
    virtual std::shared_ptr<ui::ProgressView> progressBar() const = 0;
    virtual std::shared_ptr<ui::Label> answeredLabel() const = 0;
    virtual std::shared_ptr<YVButton> runButton() const = 0;

protected:
    // The right rate (practice) or the ranking (test).
    virtual void showOwnFigure(const YVXingCeCategory& node) = 0;
};

using YVCategoryTilePtr = std::shared_ptr<YVCategoryTile>;
