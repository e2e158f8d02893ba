// A row of `maxRate` drawn stars filled from the left by `rate` (3.8 fills
// 1, 1, 1, 0.8, 0). Stars share the width less the margins, but are never
// smaller than `minImageSize` (they overflow to the right in a narrow view).
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"
#include "shell/QXStartView.h"

class QXRateView : public ui::View {
public:
    QXRateView();
    explicit QXRateView(const ui::Rect& frame);

    float rate() const { return rate_; }
    void setRate(float rate);
    int maxRate() const { return maxRate_; }
    // Adds or removes stars at the right end; lays out again.
    void setMaxRate(int count);
    void refresh();
    void layoutSubviews() override;
    void didMoveToSuperview() override { attachStars(); }

    float leftMargin = 0, rightMargin = 0, midMargin = 4.0f;
    ui::Rect minImageSize{0, 0, 6, 6};
    const std::vector<std::shared_ptr<QXStartView>>& rateViews() const { return rateViews_; }

    // The fill of the star at position i for a rating.
    static double fillOfStar(float rate, int index);

private:
    void baseInit();
    void attachStars();

    float rate_ = 0;
    int maxRate_ = 0;
    std::vector<std::shared_ptr<QXStartView>> rateViews_;
};
