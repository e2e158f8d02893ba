// An option row of an analysis page: the mark (right, wrong, not chosen)
// and the option's text, or its letter and picture; right options in green,
// wrong ones in red.
#pragma once

#include <memory>

#include "mocks/analysis/QXMocksReferenceAnalyzeViewRowCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class QXMocksReferenceAnalyzeViewSelectCell : public QXMocksReferenceAnalyzeViewRowCell {
public:
    static constexpr const char* kReuseIdentifier = "QXMocksReferenceAnalyzeViewSelectCellID";
    static constexpr double kMarkSize = 18;

    QXMocksReferenceAnalyzeViewSelectCell();
    void setRow(const QXMocksReferenceAnalyzeViewCellModel& row) override;

    std::shared_ptr<ui::Label> selectDetailLabel;           // the option's text
    std::shared_ptr<ui::ImageView> selectDetailImageView;   // the mark
    std::shared_ptr<ui::Label> selectDefaultLabel;          // the letter beside a picture
    std::shared_ptr<ui::ImageView> selectDefaultImageView;  // the option's picture

    // The colour of an option's text by its mark: green right, red wrong, none otherwise.
    static std::optional<ui::Color> colorOfMark(const std::string& imageName);

protected:
    double layoutForWidth(double width) const override;
};
