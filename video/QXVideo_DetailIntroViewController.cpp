/*
 * Shows a video's description as a panel. showInController adds it to a host one frame height
 * below the target frame and slides it up, and onDismiss slides it down by its height before
 * slidAway removes it. Both slides use below() for the off-screen frame.
 */
#include "video/QXVideo_DetailIntroViewController.h"

#include "core/TextFields.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/OwnerBound.h"

QD_REGISTER_SCREEN(QXVideo_DetailIntroViewController);
QD_REGISTER_OUTLETS(QXVideo_DetailIntroViewController);

namespace {

ui::Rect below(const ui::Rect& frame) {
    // The same size, one height lower: (0, 100, 320, 400) gives (0, 500, 320, 400).
    return {frame.origin.x, frame.origin.y + frame.height(), frame.width(), frame.height()};
}

}  // namespace

void QXVideo_DetailIntroViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    // With no video the text is empty.
    if (auto text = textView.lock()) text->setText(videoModel ? textfields::textOrEmpty(videoModel->videoIntro) : "");
    // A long description opens at its first line, once the text has been laid out.
    fnd::dispatchAfter(kScrollToTopDelay, this, &QXVideo_DetailIntroViewController::scrollTextToTop);
}

void QXVideo_DetailIntroViewController::scrollTextToTop() {
    if (auto text = textView.lock()) text->setContentOffset({0, 0}, false);
}

void QXVideo_DetailIntroViewController::showInController(const std::shared_ptr<ui::ViewController>& host,
                                                         const ui::Rect& frame) {
    if (!host) return;
    auto panel = view();
    panel->setFrame(below(frame));
    panel->setNeedsLayout();
    // The child is added, then its view, then it is told of the move, all before the slide starts.
    host->addChildViewController(self<QXVideo_DetailIntroViewController>());
    host->view()->addSubview(panel);
    didMoveToParentViewController(host);
    ui::View::animateWithDuration(kSlideDuration, [panel, frame] { panel->setFrame(frame); });
}

void QXVideo_DetailIntroViewController::onDismiss(const fnd::ObjectPtr&) {
    auto panel = view();
    const ui::Rect away = below(panel->frame());
    ui::View::animateWithDuration(
        kSlideDuration, [panel, away] { panel->setFrame(away); },
        fnd::bindToOwner<bool>(this, [this](bool) { slidAway(); }));
}

void QXVideo_DetailIntroViewController::slidAway() {
    // The view leaves its superview before the controller leaves its parent.
    view()->removeFromSuperview();
    removeFromParentViewController();
}
