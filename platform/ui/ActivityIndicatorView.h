// A spinner: shown while animating (unless hidesWhenStopped is off).
#pragma once

#include "platform/ui/View.h"

namespace ui {

// WhiteLarge gives a 37 by 37 frame; White and Gray both give 20 by 20.
enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
public:
    ActivityIndicatorView();
    // Places the frame at the origin with the style's size, hidden and not taking touches; the
    // default constructor uses White.
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style);

    ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
    const std::optional<Color>& color() const { return color_; }
    void setColor(std::optional<Color> value) { setDrawn(color_, std::move(value)); }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool value) { setDrawn(hidesWhenStopped_, value); }

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // Returns the style's fixed size whatever size is proposed.
    Size sizeThatFits(Size size) const override;

private:
    std::optional<Color> color_;
    // On by default, so a new indicator hides again when stopAnimating is called.
    bool hidesWhenStopped_ = true;
    ActivityIndicatorViewStyle style_ = ActivityIndicatorViewStyle::White;
    // Set by startAnimating and cleared by stopAnimating; visibility changes through setHidden
    // alongside it rather than through this flag.
    bool animating_ = false;
};

}  // namespace ui
