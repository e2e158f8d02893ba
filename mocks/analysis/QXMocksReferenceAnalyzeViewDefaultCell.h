// A text row of an analysis page: the caption ("用时  ") and the text, or
// styled text alone (the title, a stem part, an analysis without a
// teacher's picture); grey behind the "题目解析" header.
#pragma once

#include <memory>

#include "mocks/analysis/QXMocksReferenceAnalyzeViewRowCell.h"
#include "platform/ui/Label.h"

class QXMocksReferenceAnalyzeViewDefaultCell : public QXMocksReferenceAnalyzeViewRowCell {
public:
    static constexpr const char* kReuseIdentifier = "QXMocksReferenceAnalyzeViewDefaultCellID";

    QXMocksReferenceAnalyzeViewDefaultCell();
    void setRow(const QXMocksReferenceAnalyzeViewCellModel& row) override;

    std::shared_ptr<ui::Label> defaultLabel;
    std::shared_ptr<ui::Label> headLabel;

protected:
    double layoutForWidth(double width) const override;
};
