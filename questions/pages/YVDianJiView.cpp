/*
 * Shows one picture full screen and sends it back to its page place when closed. `showOnWindow`
 * loads the viewer from its nib, lays it over the key window and calls `setValueWithImgPath`. That
 * calls `open`, which installs the tap and pinch recognizers, puts the picture at its page place
 * and starts an animated zoom. While that zoom runs, `scrollViewDidZoom` moves the picture from
 * the page place toward the centre in step with the scale. A single tap calls `close`, which
 * animates the picture home, and `closed` then hands the viewer to the delegate's `remove`.
 * `closing_` makes gestures arriving after the close starts do nothing.
 */
#include "questions/pages/YVDianJiView.h"

#include <algorithm>

#include "platform/netimage/PictureCache.h"
#include "platform/netimage/URLImage.h"
#include "platform/ui/Application.h"
#include "platform/ui/Nib.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "questions/pages/YVQuestionPicture.h"

QD_REGISTER_UI_CLASS(YVDianJiView);

// The default takes the viewer off its superview; a null viewer is ignored.
void YVDianJiViewDelegate::remove(const std::shared_ptr<YVDianJiView>& viewer) {
    if (viewer) viewer->removeFromSuperview();
}

void YVDianJiView::outlets(ui::OutletTable<YVDianJiView>& table) {
    table.outlet("scrollView", &YVDianJiView::scrollView)
        .outlet("ego", &YVDianJiView::ego)
        .outlet("control", &YVDianJiView::control)
        .action("controlClick:", &YVDianJiView::controlClick);
}

std::shared_ptr<YVDianJiView> YVDianJiView::showOnWindow(const std::string& url, float y,
                                                         const std::weak_ptr<YVDianJiViewDelegate>& delegate) {
    auto objects = ui::Nib::loadNibNamed("YVDianJiView", nullptr);
    // The nib's first top-level object must be a `YVDianJiView`; anything else gives no viewer.
    auto viewer = objects.empty() ? nullptr : std::dynamic_pointer_cast<YVDianJiView>(objects.front());
    auto window = ui::Application::sharedApplication()->keyWindow();
    if (!viewer || !window) return nullptr;
    viewer->delegate = delegate;
    viewer->setFrame({0, 0, window->bounds().size.width, window->bounds().size.height});
    window->addSubview(viewer);
    viewer->setValueWithImgPath(url, y);
    return viewer;
}

void YVDianJiView::openOnTap(const std::shared_ptr<netimage::URLImageButton>& picture,
                             const std::weak_ptr<YVDianJiViewDelegate>& delegate) {
    // A null button is ignored.
    if (!picture) return;
    // Scripts and tests find a page's pictures by this name.
    if (picture->accessibilityIdentifier.empty()) picture->accessibilityIdentifier = "questionPicture";
    picture->addTarget(ui::TargetAction::block([delegate](const fnd::ObjectPtr& sender) {
                           auto button = std::dynamic_pointer_cast<netimage::URLImageButton>(sender);
                           auto superview = button ? button->superview() : nullptr;
                           // A button off screen or without an address opens nothing.
                           if (!superview || button->imageURL().empty()) return;
                           // Where the picture stands on screen, whatever the page's scroll offset.
                           const ui::Rect inWindow = superview->convertRectToView(button->frame(), nullptr);
                           // The top is measured from the page's visible top: a button at window y
                           // 200 gives y 136, and `pagePlace` adds the 64 back.
                           showOnWindow(button->imageURL(), static_cast<float>(inWindow.origin.y - kPageTop), delegate);
                       }),
                       ui::ControlEvent::TouchUpInside);
}

void YVDianJiView::setValueWithImgPath(const std::string& url, float y) {
    imageURL = url;
    // The picture the page shows is kept decoded, so the viewer opens on it
    // at once; else it opens on the slot and the picture shows when the
    // picture cache has it (decoded off the UI thread).
    auto kept = url.empty() ? nullptr : netimage::PictureCache::shared()->keptPicture(url);
    auto picture = ego.lock();
    // The download is started only when the cache has no decoded copy; `open` then gets a null
    // picture and uses the slot size.
    if (picture && !kept) netimage::setImageWithURL(picture, url, nullptr);
    open(kept, y);
}

void YVDianJiView::setValueWithImg(const ui::ImagePtr& image, float y) { open(image, y); }

void YVDianJiView::open(const ui::ImagePtr& image, float y) {
    auto scroll = scrollView.lock();
    auto picture = ego.lock();
    if (!scroll || !picture) return;
    auto me = self<YVDianJiView>();

    // Each opening makes its own recognizers; both taps share one action and are told apart by
    // identity in `handleSingleFingerEvent`.
    auto single = std::make_shared<ui::TapGestureRecognizer>();
    single->numberOfTapsRequired = 1;
    auto twice = std::make_shared<ui::TapGestureRecognizer>();
    twice->numberOfTapsRequired = 2;
    for (const auto& tap : {single, twice}) {
        tap->numberOfTouchesRequired = 1;
        tap->delegate = me;
        tap->addTarget(me, &YVDianJiView::handleSingleFingerEvent);
    }
    // The single tap waits for the double tap to fail, so a double tap only zooms and does not
    // also close.
    single->requireGestureRecognizerToFail(twice);
    picture->userInteractionEnabled = true;
    // The single tap sits on the picture and the double tap on the whole viewer, which is why taps
    // beside the picture only zoom.
    picture->addGestureRecognizer(single);
    addGestureRecognizer(twice);
    singleTap_ = single;
    doubleTap_ = twice;
    auto pinch = std::make_shared<ui::PinchGestureRecognizer>();
    pinch->addTarget(me, &YVDianJiView::pinchHandler);
    addGestureRecognizer(pinch);

    if (image) picture->setImage(image);
    const ui::Size size = YVQuestionPicture::displaySize(image);
    // `height` keeps the page top so `close` can send the picture back to the same place.
    height = y;
    picture->setTransform(ui::AffineTransform::identity());
    picture->setBounds({0, 0, size.width, size.height});
    // The picture's place on the page, in the scroll view (which starts at the window's top).
    flyFrom_ = convertPointToView(pagePlace(y, size), scroll);
    picture->setCenter(flyFrom_);

    const ui::Size area = scroll->bounds().size;
    // The smallest zoom fits the whole picture: a 320 × 568 area and a 300 × 120 picture give
    // min(1.067, 4.73) = 1.067.
    scroll->minimumZoomScale = std::min(area.width / size.width, area.height / size.height);
    scroll->maximumZoomScale = kMaximumZoomScale;
    flyingIn_ = true;
    flyFromScale_ = scroll->zoomScale();
    // The flight ends at 1 brought into the zoom range; with the 1.067 minimum above it ends at
    // 1.067.
    flyToScale_ = std::clamp(1.0, scroll->minimumZoomScale, std::max(scroll->minimumZoomScale, kMaximumZoomScale));
    scroll->setZoomScale(1, true);
    // If the scale is already where it lands, no zoom callbacks would come, so the picture is
    // centred here.
    if (!scroll->isZooming()) {
        // Already at its scale: nothing to fly, only to centre.
        flyingIn_ = false;
        scrollViewDidZoom(scroll);
    }
}

ui::Point YVDianJiView::pagePlace(float y, ui::Size size) {
    // Example: y 136 and a picture 120 high give a centre at y 136 + 64 + 60 = 260.
    return {YVQuestionPicture::kCentreX, y + kPageTop + size.height / 2};
}

double YVDianJiView::doubleTapScale(double scale) {
    // Example: 1 → 2, 1.5 → 3, 2 → 3, 2.5 → 1.
    if (scale <= 1) return 2;
    if (scale <= 2) return 3;
    return 1;
}

void YVDianJiView::handleSingleFingerEvent(const std::shared_ptr<ui::GestureRecognizer>& recognizer) {
    if (closing_ || !recognizer) return;
    if (recognizer == doubleTap_) stepZoom();
    else if (recognizer == singleTap_) close();
}

void YVDianJiView::pinchHandler(const std::shared_ptr<ui::GestureRecognizer>& recognizer) {
    auto pinch = std::dynamic_pointer_cast<ui::PinchGestureRecognizer>(recognizer);
    auto scroll = scrollView.lock();
    if (!pinch || !scroll || closing_) return;
    // A pinch stops the opening flight and zooms from the scale it found: a start of 2 and a pinch
    // of 1.5 give 3.
    if (pinch->state() == ui::GestureRecognizerState::Began) {
        flyingIn_ = false;
        pinchStartScale_ = scroll->zoomScale();
    }
    if (pinch->isActive()) scroll->setZoomScale(pinchStartScale_ * pinch->scale());
}

void YVDianJiView::stepZoom() {
    auto scroll = scrollView.lock();
    if (!scroll) return;
    // Stops the opening flight, so the picture is centred from now on and not interpolated.
    flyingIn_ = false;
    scroll->setZoomScale(doubleTapScale(scroll->zoomScale()), true);
}

ui::Size YVDianJiView::pictureSize() const {
    auto picture = ego.lock();
    auto image = picture ? picture->image() : nullptr;
    // Until the picture view has an image, the cache's decoded copy decides the size; with
    // neither, the slot size is used.
    if (!image && !imageURL.empty()) image = netimage::PictureCache::shared()->keptPicture(imageURL);
    return YVQuestionPicture::displaySize(image);
}

void YVDianJiView::close() {
    auto scroll = scrollView.lock();
    auto picture = ego.lock();
    if (!scroll || !picture) return;
    // Set before the animation, so taps and pinches during the 0.3 s do nothing.
    closing_ = true;
    flyingIn_ = false;
    const ui::Size size = pictureSize();
    // The zoom is set without animation to the picture's width over the viewer's width (300 / 320
    // = 0.9375) before the place is computed.
    scroll->setZoomScale(size.width / bounds().size.width, false);
    const ui::Point home = convertPointToView(pagePlace(height, size), scroll);
    ui::View::animateWithDuration(
        kCloseDuration,
        [picture, home, size] {
            picture->setCenter(home);
            picture->setBounds({0, 0, size.width, size.height});
        },
        fnd::bindToOwner<bool>(this, &YVDianJiView::closed));
}

void YVDianJiView::closed() {
    auto me = self<YVDianJiView>();
    if (auto opener = delegate.lock()) opener->remove(me);
    else removeFromSuperview();
}

std::shared_ptr<ui::View> YVDianJiView::viewForZoomingInScrollView(const std::shared_ptr<ui::ScrollView>&) {
    // Zooming scales the picture view.
    return ego.lock();
}

ui::Point YVDianJiView::centredPlace(const ui::ScrollView& scroll) const {
    const ui::Size area = scroll.bounds().size;
    const ui::Size content = scroll.contentSize();
    // Content narrower than the area is offset by half the gap: area 320 and content 300 give dx
    // 10 and a centre x of 160.
    const double dx = area.width > content.width ? (area.width - content.width) / 2 : 0;
    const double dy = area.height > content.height ? (area.height - content.height) / 2 : 0;
    return {content.width / 2 + dx, content.height / 2 + dy};
}

void YVDianJiView::scrollViewDidZoom(const std::shared_ptr<ui::ScrollView>& scroll) {
    auto picture = ego.lock();
    if (!scroll || !picture) return;
    ui::Point centre = centredPlace(*scroll);
    const double span = flyToScale_ - flyFromScale_;
    // Checking the span first keeps the progress from dividing by zero when the start and end
    // scales match.
    if (flyingIn_ && span != 0) {
        // Example: flying from 1 to 1.067, a scale of 1.03 is about 0.45 of the way to the centre.
        const double progress = std::clamp((scroll->zoomScale() - flyFromScale_) / span, 0.0, 1.0);
        centre = {flyFrom_.x + (centre.x - flyFrom_.x) * progress, flyFrom_.y + (centre.y - flyFrom_.y) * progress};
    }
    picture->setCenter(centre);
}

void YVDianJiView::scrollViewDidEndZooming_withView_atScale(const std::shared_ptr<ui::ScrollView>& scroll,
                                                            const std::shared_ptr<ui::View>&, double) {
    // Once any zoom ends, the flight is over and the picture is centred.
    flyingIn_ = false;
    scrollViewDidZoom(scroll);
}
