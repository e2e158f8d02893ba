// A row of the frequently asked questions (prototype "QXUserCenter_QACell"
// of the storyboard "QXUserCenter"): the question above its whole answer.
// Setting `model` shows the model's attributed question and answer. The
// cell lays the two labels out one under the other at their fitted heights
// and answers its fitting height exactly, so a row grows with its answer.
#pragma once

#include <memory>

#include "account/QXQuestionModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"

class QXUserCenter_QACell : public ui::TableViewCell {
public:
    static constexpr double kMargin = 12;
    static constexpr double kSpacing = 8;

    void setModel(const std::shared_ptr<QXQuestionModel>& model);
    const std::shared_ptr<QXQuestionModel>& model() const { return model_; }

    void layoutSubviews() override;
    ui::Size sizeThatFits(ui::Size size) const override;

    std::weak_ptr<ui::Label> qLabel;
    std::weak_ptr<ui::Label> aLabel;

    static void outlets(ui::OutletTable<QXUserCenter_QACell>& table);

private:
    // The labels' heights at the cell's width less the margins.
    double labelHeight(const std::weak_ptr<ui::Label>& label, double width) const;

    std::shared_ptr<QXQuestionModel> model_;
};
