/*
 * Runs the advertisement's countdown. Appearing starts a timer whose tick counts down a counter
 * only it holds, updates the skip button and closes the screen at zero. Disappearing or
 * destruction shuts the timer down, so the next appearance starts again from 5.
 */
#include "shell/QXAdvertisementViewController.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"

QD_REGISTER_UI_CLASS(QXAdvertisementViewController);

void QXAdvertisementViewController::outlets(ui::OutletTable<QXAdvertisementViewController>& table) {
    table.outlet("_mpSkipBtn", &QXAdvertisementViewController::_mpSkipBtn)
        .outlet("_mpAdvertisementImageView", &QXAdvertisementViewController::_mpAdvertisementImageView)
        .action("onSKip:", &QXAdvertisementViewController::onSKip);
}

QXAdvertisementViewController::~QXAdvertisementViewController() { stopCountdown(); }

void QXAdvertisementViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The check stops a second appearance, with no disappearance in between, from starting a
    // second timer.
    if (!mBFTimer) startCountdown();
}

void QXAdvertisementViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    stopCountdown();
}

void QXAdvertisementViewController::startCountdown() {
    // Each countdown gets a fresh counter, so a restart does not carry over the old count.
    auto counter = std::make_shared<int>(kCountdownStart);
    mBFTimer = std::make_shared<UQTimer>();
    mBFTimer->powerUp(1.0, fnd::bindToOwner<const fnd::Value&>(this, [this, counter] {
                          --*counter;
                          if (auto skip = _mpSkipBtn.lock())
                              skip->setTitle(fnd::format("跳过%d", *counter), ui::ControlState::Normal);
                          // The first tick shows 4; the fifth brings the counter to 0 and closes
                          // the screen.
                          if (*counter < 1) onSKip(nullptr);
                      }));
    mBFTimer->nonbloking(true);
}

void QXAdvertisementViewController::stopCountdown() {
    if (!mBFTimer) return;
    mBFTimer->shutDown();
    mBFTimer.reset();
}

void QXAdvertisementViewController::onSKip(const fnd::ObjectPtr&) {
    // The block travels with the close: the screen may be gone when it is done.
    dismissViewControllerAnimated(false, [callback = mCallback] {
        if (callback) callback();
    });
}
