// The first-run guide: one tall page scrolled downwards in which six features
// (a picture and a caption each) zoom and slide in one after another, a start
// button that blinks every 0.2 s, and the login and register buttons, which
// are the only ways out. Made from the nib "YVYinDaoTuView"; the owner frames
// it below the status bar, adds it to the window, sends createScroll and
// gives loginBtn and registBtn their actions.
//
// Placement follows the scroll offset y alone: page i starts at its threshold
// T (330, 418, … 770; 88 apart) and is full 72 points later. While y > T its
// picture grows about its fixed centre from nothing to 72 × 72 and its caption
// slides in from its side; at y ≤ T the picture has zero bounds and the
// caption waits just off screen (a page once shown is not hidden again).
//
// The blink timer runs in the default run-loop mode only, so it pauses while
// the person drags or the page decelerates; the timer holds the view weakly
// and stops when the view goes.
#pragma once

#include <array>
#include <memory>

#include "core/UQTimer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

class YVYinDaoTuView : public ui::View, public ui::ScrollViewDelegate {
public:
    using View::View;
    ~YVYinDaoTuView() override;

    // A new guide from its nib (nothing when the nib is missing or holds no guide).
    static std::shared_ptr<YVYinDaoTuView> loadMainNib();

    // Starts the blinking once.
    void awakeFromNib() override;
    // The scrolling height: 1710 points whatever the screen.
    void createScroll();
    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;

    static constexpr double kContentHeight = 1710;
    static constexpr double kBlinkInterval = 0.2;

    std::shared_ptr<UQTimer> mBFTimer;
    std::weak_ptr<ui::Button> startBtn;
    std::weak_ptr<ui::ScrollView> bgScrollView;
    std::weak_ptr<ui::ImageView> img1, img2, img3, img4, img5, img6;
    std::weak_ptr<ui::Label> label1, label2, label3, label4, label5, label6;
    std::weak_ptr<ui::Button> loginBtn;
    std::weak_ptr<ui::Button> registBtn;

    static void outlets(ui::OutletTable<YVYinDaoTuView>& table);

private:
    struct Page;
    void placePage(const Page& page, const std::shared_ptr<ui::ImageView>& picture,
                   const std::shared_ptr<ui::Label>& caption, double offset) const;
    void blink();
    fnd::ObjectPtr loginButton() const { return loginBtn.lock(); }
    fnd::ObjectPtr registButton() const { return registBtn.lock(); }
};
