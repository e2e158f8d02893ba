// A picture row of an analysis page: a picture of the stem or of the
// teacher's analysis (the latter no wider than 270 points).
#pragma once

#include <memory>
#include <string>

#include "mocks/analysis/QXMocksReferenceAnalyzeViewRowCell.h"
#include "platform/ui/ImageView.h"

class QXMocksReferenceAnalyzeViewImageViewCell : public QXMocksReferenceAnalyzeViewRowCell {
public:
    static constexpr const char* kReuseIdentifier = "QXMocksReferenceAnalyzeViewImageViewCell";

    QXMocksReferenceAnalyzeViewImageViewCell();
    void setRow(const QXMocksReferenceAnalyzeViewCellModel& row) override;

    std::shared_ptr<ui::ImageView> titleImageView;

protected:
    double layoutForWidth(double width) const override;

private:
    double maxWidth_ = 0;
};
