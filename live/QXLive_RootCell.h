// A card of the course list: the shared card, then "已报名" in grey for a
// bought course (whatever its price) and the sales state with its numbers
// in orange.
#pragma once

#include "live/LiveCourseCell.h"

class QXLive_RootCell : public LiveCourseCell {
public:
    void setModel(const QXLiveListModelPtr& course) override;
    static void outlets(ui::OutletTable<QXLive_RootCell>& table) { cardOutlets(table); }
};
