// What the four row cells of an analysis page share: the row they show, the
// page's text face, the margins, and an exact fitting height (automatic row
// heights ask the cell, which lays itself out for the width first).
#pragma once

#include <functional>

#include "mocks/analysis/QXMocksReferenceAnalyzeViewCellModel.h"
#include "platform/ui/TableViewCell.h"

class QXMocksReferenceAnalyzeViewRowCell : public ui::TableViewCell {
public:
    static constexpr double kMargin = 15;
    static constexpr double kGap = 8;

    QXMocksReferenceAnalyzeViewRowCell();

    virtual void setRow(const QXMocksReferenceAnalyzeViewCellModel& row) = 0;
    // Told when a picture arrived and the row's height changed.
    std::function<void()> onHeightChanged;

    ui::Size sizeThatFits(ui::Size size) const override;
    void layoutSubviews() override;

protected:
    // Places the subviews for the width; returns the height they take.
    virtual double layoutForWidth(double width) const = 0;
    static ui::Font face();
};
