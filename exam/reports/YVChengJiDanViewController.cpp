#include "exam/reports/YVChengJiDanViewController.h"

#include "platform/foundation/Format.h"
#include "platform/ui/OutletTable.h"

QD_REGISTER_UI_CLASS(YVChengJiDanViewController);

void YVChengJiDanViewController::addRows(YVScoreFigures::Rows& rows) const {
    for (auto& row : YVScoreFigures::categoryRowsOf(chengJiDic.isDictionary() ? chengJiDic["categorys"] : fnd::Value()))
        rows.push_back(std::move(row));
    if (loaded.isArray()) rows.emplace_back("试卷部分", fnd::format("%ld个", static_cast<long>(loaded.array().size())));
}
