// The loading row under a list whose last page was full: a grey spinner and
// "正在载入...", made or reused under the identifier the lists share.
#pragma once

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class YVLoadingRowCell {
public:
    static constexpr const char* kIdentifier = "laodMoreCellIdentifierMore1";
    static constexpr const char* kText = "正在载入...";
    static constexpr double kHeight = 30;

    static ui::TableViewCellPtr dequeue(const std::shared_ptr<ui::TableView>& table);
};
