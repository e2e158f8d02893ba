// The teacher's row of an analysis page: the teacher's picture and the
// analysis text beside it.
#pragma once

#include <memory>

#include "mocks/analysis/QXMocksReferenceAnalyzeViewRowCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class QXMocksReferenceAnalyzeViewTeacherCell : public QXMocksReferenceAnalyzeViewRowCell {
public:
    static constexpr const char* kReuseIdentifier = "QXMocksReferenceAnalyzeViewTeacherCellID";
    static constexpr double kHeadSize = 40;

    QXMocksReferenceAnalyzeViewTeacherCell();
    void setRow(const QXMocksReferenceAnalyzeViewCellModel& row) override;

    std::shared_ptr<ui::ImageView> headImageView;
    std::shared_ptr<ui::Label> teacherAnalysisLabel;

protected:
    double layoutForWidth(double width) const override;
};
