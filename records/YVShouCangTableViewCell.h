// One row of the candidate's favourites (the review centre's favourites and
// the list of one folder), laid out by the nib "YVShouCangTableViewCell"
// (its first object) and reused under "chousangcellIdentifier": an icon or
// a picture, and the title. The lists decide what it shows.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class YVShouCangTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kNibName = "YVShouCangTableViewCell";
    static constexpr const char* kReuseIdentifier = "chousangcellIdentifier";

    using TableViewCell::TableViewCell;

    // A new cell from the nib; nothing when its first object is no such cell.
    static std::shared_ptr<YVShouCangTableViewCell> loadFromNib();
    // A free cell of the table, or a new one from the nib.
    static std::shared_ptr<YVShouCangTableViewCell> dequeueFrom(const std::shared_ptr<ui::TableView>& table);

    // The icon image of that name.
    void showIcon(const std::string& imageName);
    // The picture at the address, with the placeholder until it arrives;
    // the placeholder alone without an address.
    void showPicture(const std::string& address, const std::string& placeholderName);

    std::weak_ptr<ui::ImageView> imgView;  // the kind's icon, or the entry's picture
    std::weak_ptr<ui::Label> name;         // the folder's or the entry's title

    static void outlets(ui::OutletTable<YVShouCangTableViewCell>& outletTable);
};
