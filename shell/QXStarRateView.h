// The star bar of comments: five stars side by side, filled from the left
// by `scorePercent` (0…1; 0.7 fills three stars and half the fourth). Each
// star is drawn like QXStartView, a grey star under a golden one clipped to
// its filled part, so the bar stays sharp at any scale. Made from an
// interface description or in code it starts full (1.0).
//
// A tap sets whole stars: the star under the finger and those left of it
// (`allowIncompleteStar` keeps the exact fraction instead). Every change
// of the percentage, by tap or by code, is told to the delegate.
#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

class QXStarRateView;

class QXStarRateViewDelegate {
public:
    virtual ~QXStarRateViewDelegate() = default;
    virtual void starRateView_scroePercentDidChange(QXStarRateView& starRateView, double newScorePercent) = 0;
};

class QXStarRateView : public ui::View {
public:
    static constexpr int kNumberOfStars = 5;

    QXStarRateView();
    explicit QXStarRateView(const ui::Rect& frame);

    double scorePercent() const { return scorePercent_; }
    // Clamped to 0…1; tells the delegate and redraws.
    void setScorePercent(double percent);
    // The percentage a tap at x gives (whole stars unless allowIncompleteStar).
    double percentForTapAt(double x) const;

    bool allowIncompleteStar = false;
    std::weak_ptr<QXStarRateViewDelegate> delegate;
    ui::Color foregroundStarColor;
    ui::Color backgroundStarColor;

    bool drawsContent() const override { return true; }
    void drawRect(const ui::Rect& rect) override;
    void touchesEnded(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;

private:
    double starWidth() const { return bounds().width() / kNumberOfStars; }
    double scorePercent_ = 1.0;
};
