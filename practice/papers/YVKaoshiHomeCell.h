// One row of the paper list (prototype "YVKaoshiHomeCell" of the storyboard
// "Main"): the paper's title, the user's best score and the rank among those
// who took it. The list fills it with `showPaper`.
#pragma once

#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"
#include "questions/records/YVKaoshi.h"

class YVKaoshiHomeCell : public ui::TableViewCell {
public:
    std::weak_ptr<ui::Label> nameLabel;
    std::weak_ptr<ui::Label> zuihaochengji;  // best score
    std::weak_ptr<ui::Label> paiming;        // rank

    // Title, "%@分" of the score and "%@/%@" of rank and candidates; a value
    // the reply left out reads as 0.
    void showPaper(const YVKaoshi& paper);

    static void outlets(ui::OutletTable<YVKaoshiHomeCell>& outletTable);
};
