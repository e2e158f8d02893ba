// What a view's layout does for it: measure the view's content and place
// the views it arranges. A view with a layout (Layout::install) asks it for
// its fitting size and lets it place the arranged subviews at the start of
// each layout pass, before the view's own layoutSubviews; an arranged
// subview whose size changes, or that is shown or hidden, marks the view,
// and every view with a layout around it, for another pass. The layout is
// held as the view's associated object, as a category adds state to a
// platform class, so any view can have one.
#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/ui/Geometry.h"

namespace ui {

class View;

class Layout : public fnd::Object {
public:
    // Gives the view (living in a shared pointer) its layout; nothing removes it.
    static void install(const std::shared_ptr<View>& view, const std::shared_ptr<Layout>& layout);
    // The view's layout, or nothing.
    static std::shared_ptr<Layout> of(const View& view);

    // The size the container needs within `size` (a zero width: the container's own).
    virtual Size sizeThatFits(const View& container, Size size) const = 0;
    // Places the arranged views inside the container (the view's layout pass calls this).
    void applyTo(View& container);
    // True while the layout places its views: their changes need no further pass.
    bool isApplying() const { return applying_; }

protected:
    virtual void apply(View& container) = 0;
    // Told which view the layout now serves.
    virtual void containerDidChange(const std::shared_ptr<View>& container) { (void)container; }

private:
    bool applying_ = false;
};

}  // namespace ui
