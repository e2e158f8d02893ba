/*
 * Each frame setter reads the frame, changes one part through changeFrame and writes the whole
 * frame back, so every other part keeps its value. The centre setters keep the other centre
 * coordinate instead. setZeroOrigin is setPoint at (0, 0).
 */
#include "shell/UIViewAdditions.h"

namespace {
template <class Change>
void changeFrame(ui::View& view, Change change) {
    ui::Rect frame = view.frame();
    change(frame);
    view.setFrame(frame);
}
}  // namespace

void setZeroOrigin(ui::View& view) { setPoint(view, {0, 0}); }
void setFrameX(ui::View& view, double x) {
    changeFrame(view, [&](ui::Rect& f) { f.origin.x = x; });
}
void setFrameY(ui::View& view, double y) {
    changeFrame(view, [&](ui::Rect& f) { f.origin.y = y; });
}
void setFrameWidth(ui::View& view, double width) {
    changeFrame(view, [&](ui::Rect& f) { f.size.width = width; });
}
void setFrameHeight(ui::View& view, double height) {
    changeFrame(view, [&](ui::Rect& f) { f.size.height = height; });
}
void setSize(ui::View& view, ui::Size size) {
    changeFrame(view, [&](ui::Rect& f) { f.size = size; });
}
void setPoint(ui::View& view, ui::Point point) {
    changeFrame(view, [&](ui::Rect& f) { f.origin = point; });
}
void setCenterX(ui::View& view, double x) { view.setCenter({x, view.center().y}); }
void setCenterY(ui::View& view, double y) { view.setCenter({view.center().x, y}); }
