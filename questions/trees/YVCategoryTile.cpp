/*
 * Fills a tile through the part accessors each subclass names. Every part is checked before use,
 * so a nib that lacks an outlet leaves that part untouched. The numbers come from
 * `YVCategoryFigures`, and the tile's own figure is left to the subclass.
 */
#include "questions/trees/YVCategoryTile.h"

#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"
#include "questions/trees/YVCategoryFigures.h"
#include "shell/HexColor.h"

std::shared_ptr<YVCategoryTile> YVCategoryTile::loadFromNib(const std::string& nibName) {
    auto objects = ui::Nib::loadNibNamed(nibName, nullptr);
    // If the first object of the nib is not a `YVCategoryTile`, the cast also gives nothing.
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<YVCategoryTile>(objects.front());
}

void YVCategoryTile::setValueWithYVXingCeCategory(const YVXingCeCategory& node) {
    // A missing name shows as empty text.
    if (auto label = nameLabelPart()) label->setText(node.name.isNil() ? std::string() : node.name.stringValue());
    if (auto bar = progressBar()) {
        bar->setProgress(YVCategoryFigures::progress(node));
        bar->setProgressTintColor(BgColor::hexStringToColor("#21C7C6"));
        bar->setTrackTintColor(BgColor::hexStringToColor("#E6E6E6"));
    }
    if (auto label = answeredLabel()) label->setText(YVCategoryFigures::answeredOfTotal(node));
    // The subclass figure is set after the common parts are filled.
    showOwnFigure(node);
}

void YVCategoryTile::SetWithImageName(const std::string& imageName, bool shangHidden, bool xiaHidden) {
    if (auto icon = levelIcon()) icon->setImage(ui::Image::imageNamed(imageName));
    if (auto line = upperLine()) line->setHidden(shangHidden);
    if (auto line = lowerLine()) line->setHidden(xiaHidden);
}

void YVCategoryTile::placeLines(const ui::Rect& upper, const ui::Rect& lower) {
    if (auto line = upperLine()) line->setFrame(upper);
    // The lower frame goes through `placeLowerLine`, so both paths place that line the same way.
    placeLowerLine(lower);
}

void YVCategoryTile::placeLowerLine(const ui::Rect& lower) {
    if (auto line = lowerLine()) line->setFrame(lower);
}

void YVCategoryTile::setBottomShown(bool shown) {
    // The bottom image's hidden flag is the opposite of `shown`.
    if (auto bottom = bottomImage()) bottom->setHidden(!shown);
}
