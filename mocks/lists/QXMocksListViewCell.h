// One paper of the past-paper and mock-paper pages of the mock main screen,
// from the nib "QXMocksListViewCell": the paper's title, the candidate's
// best score on it and the rank among those who sat it.
#pragma once

#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"
#include "questions/records/YVKaoshi.h"

class QXMocksListViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "QXMocksListViewCell";

    using TableViewCell::TableViewCell;

    // Title, "%@分" of the score and "%@/%@" of rank and candidates (an
    // absent figure reads 0); the flag stays hidden.
    void setModel(const YVKaoshi& paper);

    std::weak_ptr<ui::Label> nameLabel;
    std::weak_ptr<ui::Label> zuihaochengji;  // best score
    std::weak_ptr<ui::Label> paiming;        // rank
    std::weak_ptr<ui::Label> _mpFlagLabel;

    static void outlets(ui::OutletTable<QXMocksListViewCell>& table);
};
