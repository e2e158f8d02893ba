/*
 * Loads, reuses and fills the favourites row cell. `dequeueFrom` prefers a free cell from the
 * table and otherwise falls back to `loadFromNib`. New cells get the reuse identifier, so the
 * table can hand them back later. The nib fills the two weak outlets through `outlets`. The show
 * methods do nothing once the image view is gone.
 */
#include "records/YVShouCangTableViewCell.h"

#include "platform/netimage/URLImage.h"
#include "platform/ui/Image.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TableView.h"

QD_REGISTER_UI_CLASS(YVShouCangTableViewCell);

std::shared_ptr<YVShouCangTableViewCell> YVShouCangTableViewCell::loadFromNib() {
    auto objects = ui::Nib::loadNibNamed(kNibName, nullptr);
    auto cell = objects.empty() ? nullptr : std::dynamic_pointer_cast<YVShouCangTableViewCell>(objects.front());
    // Without the identifier, a new cell would never come back from a later dequeue.
    if (cell) cell->setReuseIdentifier(kReuseIdentifier);
    return cell;
}

std::shared_ptr<YVShouCangTableViewCell> YVShouCangTableViewCell::dequeueFrom(
    const std::shared_ptr<ui::TableView>& table) {
    auto free = std::dynamic_pointer_cast<YVShouCangTableViewCell>(
        table ? table->dequeueReusableCellWithIdentifier(kReuseIdentifier) : nullptr);
    return free ? free : loadFromNib();
}

void YVShouCangTableViewCell::showIcon(const std::string& imageName) {
    if (auto icon = imgView.lock()) icon->setImage(ui::Image::imageNamed(imageName));
}

void YVShouCangTableViewCell::showPicture(const std::string& address, const std::string& placeholderName) {
    auto icon = imgView.lock();
    if (!icon) return;
    // The loaded picture replaces the placeholder when it arrives.
    netimage::setImageWithURL(icon, address, ui::Image::imageNamed(placeholderName));
}

void YVShouCangTableViewCell::outlets(ui::OutletTable<YVShouCangTableViewCell>& outletTable) {
    // These names must match the outlet names in the nib, or the outlets stay empty.
    outletTable.outlet("imgView", &YVShouCangTableViewCell::imgView).outlet("name", &YVShouCangTableViewCell::name);
}
