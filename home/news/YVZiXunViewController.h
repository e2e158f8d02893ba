// The news screen, the scene "YVZiXunViewController" of the storyboard
// "Main", opened by the home screen (a feature tile, or a column button
// with the column's id). For now the least screen: titled "资讯", naming the
// column it was asked for; the column tabs and lists come with the news
// feature. The class lives here because every scene of "Main" must be
// linked wherever "Main" loads.
#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/ViewController.h"

class YVZiXunViewController : public ui::ViewController {
public:
    // The column to show first (its id); nothing = the first column.
    void setPageSelectedId(const fnd::Value& columnId) { pageSelectedId = columnId; }
    void viewDidLoad() override;

    fnd::Value pageSelectedId;
    std::weak_ptr<ui::Label> columnLabel;

    static void outlets(ui::OutletTable<YVZiXunViewController>& table);
};
