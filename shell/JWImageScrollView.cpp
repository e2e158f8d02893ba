/*
 * Runs a looping picture banner on a scroll view three pages wide. setUpInit makes the three image
 * views; wireToSelf adds them and makes the banner its own delegate once a shared pointer owns it;
 * the first layout places them side by side and puts the offset on the middle page. reloadData
 * reads the count from the data source, and reloadImage fills the middle view with currentPage and
 * its neighbours with the wrapped previous and next indices. Every move, whether a drag or the
 * timer's animated slide, ends in settle, which steps currentPage by the page the offset rests on,
 * refills the views and jumps back to the middle. The window and drag callbacks start and stop the
 * timer, which reaches the banner through a JWTimerWeakTarget forwarder.
 */
#include "shell/JWImageScrollView.h"

#include <algorithm>

#include "core/JWTimerWeakTarget.h"
#include "platform/ui/TapGestureRecognizer.h"

QD_REGISTER_UI_CLASS(JWImageScrollView);

void JWImageScrollView::outlets(ui::OutletTable<JWImageScrollView>& table) {
    table.outlet("pageControl", &JWImageScrollView::pageControl);
}

JWImageScrollView::JWImageScrollView() { setUpInit(); }

JWImageScrollView::JWImageScrollView(const ui::Rect& frame) : ui::ScrollView(frame) { setUpInit(); }

JWImageScrollView::~JWImageScrollView() { stopAutoScrollTimer(); }

void JWImageScrollView::setUpInit() {
    pagingEnabled = true;
    showsHorizontalScrollIndicator = false;
    showsVerticalScrollIndicator = false;
    // The slot pointers let one loop keep each strong pointer in _imageViews and also set the
    // matching public weak member.
    std::weak_ptr<ui::ImageView>* slots[] = {&imageView1, &imageView2, &imageView3};
    for (std::size_t i = 0; i < _imageViews.size(); ++i) {
        // Each view starts at the banner's current size; placeImageViews later gives them their
        // real frames.
        auto view = std::make_shared<ui::ImageView>(bounds());
        view->setContentMode(ui::ContentMode::ScaleAspectFill);
        view->setClipsToBounds(true);
        _imageViews[i] = view;
        *slots[i] = view;
    }
    // Only the middle view takes touches, because the tap recognizer is put on it alone.
    _imageViews[1]->userInteractionEnabled = true;
}

// The image views join the banner, and the banner becomes its own delegate,
// once it lives in a shared pointer (not yet while it is being constructed).
void JWImageScrollView::wireToSelf() {
    // weak_from_this is expired during construction and whenever no shared pointer owns the
    // banner. _wired makes the wiring happen once, although several callbacks call this.
    if (_wired || weak_from_this().expired()) return;
    _wired = true;
    for (const auto& view : _imageViews) addSubview(view);
    auto me = self<JWImageScrollView>();
    setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(me));
    if (auto middle = imageView2.lock()) {
        auto tap = std::make_shared<ui::TapGestureRecognizer>();
        tap->addTarget(me, &JWImageScrollView::imageViewTapped);
        middle->addGestureRecognizer(tap);
    }
}

void JWImageScrollView::didMoveToSuperview() {
    ui::ScrollView::didMoveToSuperview();
    wireToSelf();
}

void JWImageScrollView::setjwScrollDataSource(const std::shared_ptr<JWImageScrollViewDatasource>& dataSource) {
    jwScrollDataSource = dataSource;
    reloadData();
}

void JWImageScrollView::reloadData() {
    auto dataSource = jwScrollDataSource.lock();
    // With no data source the count is 0.
    std::size_t count = dataSource ? dataSource->numberOfImageInScrollView(*this) : 0;
    numberOfImage = count;
    // Unsigned on purpose: with no pictures count − 1 is the largest value,
    // so the page stays where it was.
    if (currentPage > count - 1) currentPage = count - 1;
    if (auto dots = pageControl.lock()) dots->setNumberOfPages(static_cast<long>(count));
    reloadImage();
}

void JWImageScrollView::reloadImage() {
    if (auto dots = pageControl.lock()) dots->setCurrentPage(static_cast<long>(currentPage));
    const std::size_t n = numberOfImage;
    // With no pictures nothing is filled and the delegate hears nothing.
    if (n == 0) return;
    wireToSelf();
    const std::size_t c = currentPage;
    fill(c, imageView2);
    // With n = 4 and c = 3 the right view gets 0 and the left view gets 2. With c = 0 the left
    // view gets (4) − 1 = 3. With n = 1 all three views show index 0.
    fill(c == n - 1 ? 0 : c + 1, imageView3);
    fill((c == 0 ? n : c) - 1, imageView1);
    if (auto delegate = jwScrollDelegate.lock()) delegate->scrollView_didDidScrollToPage(*this, c);
}

void JWImageScrollView::fill(std::size_t index, const std::weak_ptr<ui::ImageView>& view) {
    auto dataSource = jwScrollDataSource.lock();
    auto imageView = view.lock();
    // Does nothing when either the data source or the view has gone.
    if (dataSource && imageView) dataSource->scrollView_imageAtIndex_forImageView(*this, index, imageView);
}

void JWImageScrollView::setAutoScrollInterval(double interval) {
    // For example, 0.3 becomes 1.0.
    _autoScrollInterval = std::max(interval, kMinimumAutoScrollInterval);
}

void JWImageScrollView::layoutSubviews() {
    wireToSelf();
    if (!_didFirstLayout) {
        placeImageViews();
        // An offset of one width brings the middle view into sight.
        setContentOffset({bounds().width(), 0});
        reloadImage();
        _didFirstLayout = true;
    } else if (bounds().size != _placedSize) {
        // A banner resized after its first layout keeps the three pages its own size.
        placeImageViews();
        setContentOffset({bounds().width(), 0});
    }
    ui::ScrollView::layoutSubviews();
}

void JWImageScrollView::placeImageViews() {
    const double w = bounds().width();
    const double h = bounds().height();
    double x = 0;
    // The frames fall at x = 0, w and 2w.
    for (const auto& slot : {imageView1, imageView2, imageView3}) {
        if (auto view = slot.lock()) view->setFrame({x, 0, w, h});
        x += w;
    }
    setContentSize({3 * w, h});
    _placedSize = bounds().size;
}

void JWImageScrollView::didMoveToWindow() {
    ui::ScrollView::didMoveToWindow();
    wireToSelf();
    if (!window()) {
        // Off screen nothing needs to turn; coming back starts it again.
        stopAutoScrollTimer();
        return;
    }
    if (shouldAutoScroll) setUpAutoScrollTimer();
}

void JWImageScrollView::setUpAutoScrollTimer() {
    // A valid timer keeps running, so repeated calls never stack timers.
    if (autoScrollTimer && autoScrollTimer->isValid()) return;
    auto forwarder = JWTimerWeakTarget::withTarget(self<JWImageScrollView>(), &JWImageScrollView::autoScrollTimerFired);
    autoScrollTimer =
        fnd::Timer::make(_autoScrollInterval, true, [forwarder](fnd::Timer& timer) { forwarder->timerDidFire(timer); });
    fnd::RunLoop::main().addTimer(autoScrollTimer, fnd::RunLoopModes::common());
}

void JWImageScrollView::stopAutoScrollTimer() {
    if (autoScrollTimer) autoScrollTimer->invalidate();
}

void JWImageScrollView::autoScrollTimerFired(fnd::Timer&) {
    const double w = bounds().width();
    // Slides to the right view (offset 2w). The completion is bound to a weak reference of the
    // banner, and it runs settle, which turns the slide into a page step.
    ui::View::animateWithDuration(
        kAdvanceDuration,
        [this, w] {
            setContentOffset({2 * w, 0});
        },
        fnd::bindToOwner<bool>(weakSelf<JWImageScrollView>(), [this](bool) { settle(); }));
}

void JWImageScrollView::imageViewTapped() {
    if (auto delegate = jwScrollDelegate.lock()) delegate->scrollView_didTappedImageAtIndex(*this, currentPage);
}

void JWImageScrollView::settle() {
    const double w = frame().width();
    // The quotient is truncated: offset 2w gives 2, w gives 1 and 0 gives 0. A zero width counts
    // as the middle page, so nothing steps.
    const long p = w > 0 ? static_cast<long>(contentOffset().x / w) : 1;
    const std::size_t n = numberOfImage;
    // With n = 3 and currentPage 2, resting on page 2 wraps to 0.
    if (n > 0 && p == 2) currentPage = currentPage == n - 1 ? 0 : currentPage + 1;
    // With currentPage 0, resting on page 0 wraps to n − 1.
    if (n > 0 && p == 0) currentPage = currentPage == 0 ? n - 1 : currentPage - 1;
    // The refill happens before the offset jump, so the middle view already shows the new page
    // when it comes back into sight.
    reloadImage();
    setContentOffset({bounds().width(), 0});
}

// Stops the timer so it cannot slide the banner while a finger holds it.
void JWImageScrollView::scrollViewWillBeginDragging(const std::shared_ptr<ui::ScrollView>&) { stopAutoScrollTimer(); }

void JWImageScrollView::scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>&,
                                                                bool decelerate) {
    // A drag let go exactly on a page does not decelerate; it must settle too,
    // or the banner would rest off the middle page.
    if (!decelerate) settle();
    if (shouldAutoScroll) setUpAutoScrollTimer();
}

// A drag that decelerates settles here instead of in the drag-end callback.
void JWImageScrollView::scrollViewDidEndDecelerating(const std::shared_ptr<ui::ScrollView>&) { settle(); }
