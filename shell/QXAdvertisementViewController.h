// The launch advertisement: a full-screen screen from its nib with a picture
// and a skip button. Once it appears, a non-blocking 1 s timer counts down
// from 5 on the skip button ("跳过4" … "跳过0"); at 0, or at a tap on skip, the
// screen closes itself without animation and then runs its callback, if one
// was given. Leaving the screen shuts the timer down, so no tick follows a
// close.
#pragma once

#include <functional>
#include <memory>

#include "core/UQTimer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/ViewController.h"

class QXAdvertisementViewController : public ui::ViewController {
public:
    ~QXAdvertisementViewController() override;

    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Closes the screen, then runs the callback.
    void onSKip(const fnd::ObjectPtr& sender);
    // The block run once the screen has closed.
    void dismissCallback(std::function<void()> block) { mCallback = std::move(block); }

    static constexpr int kCountdownStart = 5;

    std::shared_ptr<UQTimer> mBFTimer;
    std::weak_ptr<ui::Button> _mpSkipBtn;
    std::weak_ptr<ui::ImageView> _mpAdvertisementImageView;
    std::function<void()> mCallback;

    static void outlets(ui::OutletTable<QXAdvertisementViewController>& table);

private:
    void startCountdown();
    void stopCountdown();
};
