// The overlay's invisible touch strip: turns a finger's position into a
// fraction of its width while the finger moves and when it lifts. The
// fraction is kept within 0..1: a finger past either end seeks to that end.
#pragma once

#include <memory>

#include "platform/ui/View.h"

class SeekBarViewDelegate {
public:
    virtual ~SeekBarViewDelegate() = default;
    virtual void didWillSetSeekTo(double fraction) = 0;
    virtual void didSeekTo(double fraction) = 0;
};

class SeekBarView : public ui::View {
public:
    SeekBarView();
    std::string className() const override { return "SeekBarView"; }

    bool touchStarted = false;
    std::weak_ptr<SeekBarViewDelegate> delegate;

    void touchesBegan(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;
    void touchesMoved(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;
    void touchesEnded(const ui::TouchSet& touches, const std::shared_ptr<ui::Event>& event) override;

    // The fraction of the strip's width at x (in the strip), within 0..1.
    double fractionAt(double x) const;

private:
    double fractionOf(const ui::TouchSet& touches);
};
