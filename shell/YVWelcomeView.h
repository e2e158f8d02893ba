// The welcome advertisement of later starts: the cached picture over the
// whole screen and a skip button whose picture ("tiaoguo.png") carries the
// seconds left in a small label. The view has no timer: its owner counts
// down in timerLable, attaches the button's and the picture's actions, and
// removes the view.
#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class YVWelcomeView : public ui::View {
public:
    using View::View;

    // `initWithFrame:`: a new view of the frame with its subviews built.
    static std::shared_ptr<YVWelcomeView> initWithFrame(const ui::Rect& frame);

    // The picture filling the screen, the skip button at (230, 30, 70, 37)
    // and the label "5" inside the button's image view.
    void creatImageView();

    std::shared_ptr<ui::ImageView> imageView;
    std::shared_ptr<ui::Label> timerLable;
    std::shared_ptr<ui::Button> btn;
};
