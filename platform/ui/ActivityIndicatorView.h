// A spinner: shown while animating (unless hidesWhenStopped is off).
#pragma once

#include "platform/ui/View.h"

namespace ui {

enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
public:
    ActivityIndicatorView();
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style);

    ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
    std::optional<Color> color;
    bool hidesWhenStopped = true;

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    Size sizeThatFits(Size size) const override;

private:
    ActivityIndicatorViewStyle style_ = ActivityIndicatorViewStyle::White;
    bool animating_ = false;
};

}  // namespace ui
