/*
 * Binds a question model to two stacked labels. Layout and sizeThatFits measure with the same
 * margin, spacing and rounding, so the height the table asks for matches the frames that get laid
 * out.
 */
#include "account/QXUserCenter_QACell.h"

#include <algorithm>
#include <cmath>

QD_REGISTER_UI_CLASS(QXUserCenter_QACell);

void QXUserCenter_QACell::outlets(ui::OutletTable<QXUserCenter_QACell>& table) {
    table.outlet("qLabel", &QXUserCenter_QACell::qLabel).outlet("aLabel", &QXUserCenter_QACell::aLabel);
}

void QXUserCenter_QACell::setModel(const std::shared_ptr<QXQuestionModel>& model) {
    model_ = model;
    if (auto label = qLabel.lock()) {
        // A null model clears both labels, so a reused cell keeps nothing of its previous
        // question.
        label->setAttributedText(model ? model->questionAttributedString() : ui::AttributedString());
    }
    if (auto label = aLabel.lock()) {
        label->setAttributedText(model ? model->anwerAttributedString() : ui::AttributedString());
    }
    setNeedsLayout();
}

double QXUserCenter_QACell::labelHeight(const std::weak_ptr<ui::Label>& label, double width) const {
    auto strong = label.lock();
    // The height is rounded up to whole points, so 40.2 becomes 41; a released label counts as 0.
    return strong ? std::ceil(strong->sizeThatFits({width, 0}).height) : 0;
}

void QXUserCenter_QACell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    // Clamped at zero, so a cell narrower than the two margins (24) never gets a negative label
    // width.
    double width = std::max(0.0, bounds().width() - 2 * kMargin);
    double y = kMargin;
    for (const auto* outlet : {&qLabel, &aLabel}) {
        auto label = outlet->lock();
        if (!label) continue;
        double height = labelHeight(*outlet, width);
        label->setFrame({kMargin, y, width, height});
        y += height + kSpacing;
    }
}

ui::Size QXUserCenter_QACell::sizeThatFits(ui::Size size) const {
    double width = std::max(0.0, size.width - 2 * kMargin);
    // The height is margin + question + spacing + answer + margin. Labels of 20 and 60 give
    // 12+20+8+60+12 = 112.
    return {size.width, kMargin + labelHeight(qLabel, width) + kSpacing + labelHeight(aLabel, width) + kMargin};
}
