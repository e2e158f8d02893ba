// A row of the question search (prototype "QXSearch_RootCell" of the
// storyboard "QXSearch"): the hit's title above its source, both as the
// record's attributed text. The two labels stand in a vertical stack and
// the row is as high as they need, so a long title pushes the source down.
#pragma once

#include <memory>

#include "home/QXSearchModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"

class QXSearch_RootCell : public ui::TableViewCell {
public:
    static constexpr double kMargin = 12;
    static constexpr double kSpacing = 6;

    void setModel(const QXSearchModelPtr& model);
    const QXSearchModelPtr& model() const { return model_; }

    void awakeFromNib() override;
    ui::Size sizeThatFits(ui::Size size) const override;

    std::weak_ptr<ui::Label> titleLabel;
    std::weak_ptr<ui::Label> sourceLabel;

    static void outlets(ui::OutletTable<QXSearch_RootCell>& table);

private:
    QXSearchModelPtr model_;
    // The content view holding the stack, once the labels are connected.
    std::weak_ptr<ui::View> stacked_;
};
