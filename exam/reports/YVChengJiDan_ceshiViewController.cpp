#include "exam/reports/YVChengJiDan_ceshiViewController.h"

#include "platform/foundation/Format.h"
#include "platform/ui/OutletTable.h"

QD_REGISTER_UI_CLASS(YVChengJiDan_ceshiViewController);

std::string YVChengJiDan_ceshiViewController::heading() const {
    return questionSubjectTitle.empty() ? std::string("测试成绩") : questionSubjectTitle + " 测试成绩";
}

void YVChengJiDan_ceshiViewController::addRows(YVScoreFigures::Rows& rows) const {
    if (loaded.isArray()) rows.emplace_back("已交题目", fnd::format("%ld道", static_cast<long>(loaded.array().size())));
}
