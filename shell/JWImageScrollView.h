// A paging picture banner that shows any number of pictures with three image
// views: the middle one holds the current picture, its neighbours the
// previous and the next. After every move it refills the three views and
// jumps back to the middle without animation, so at rest its content offset
// is always (width, 0) and the content is three pages wide.
//
// A data source gives the count and fills an image view for an index; a
// delegate hears taps on the middle picture and every refill; a page-dot
// control (outlet) is told the count and the current page. While
// `shouldAutoScroll` is on, a repeating timer (common modes, so it also runs
// while another view is dragged) advances one page every
// `autoScrollInterval` seconds. The timer starts when the banner enters a
// window or a drag ends; it stops when a drag begins, when the banner leaves
// its window and when the banner goes away. It never keeps the banner alive.
//
// The banner is its own scroll-view delegate.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "platform/foundation/Timer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/OutletTable.h"
#include "shell/JWStyledPageControl.h"
#include "platform/ui/ScrollView.h"
#include "shell/JWImageScrollViewDatasource.h"
#include "shell/JWImageScrollViewDelegate.h"

class JWImageScrollView : public ui::ScrollView, public ui::ScrollViewDelegate {
public:
    static constexpr double kDefaultAutoScrollInterval = 5.0;
    static constexpr double kMinimumAutoScrollInterval = 1.0;
    static constexpr double kAdvanceDuration = 0.5;

    JWImageScrollView();
    explicit JWImageScrollView(const ui::Rect& frame);
    ~JWImageScrollView() override;

    // Stores the data source (weakly) and reloads. Assigning the member
    // `jwScrollDataSource` only stores it.
    void setjwScrollDataSource(const std::shared_ptr<JWImageScrollViewDatasource>& dataSource);
    // Asks the count again, keeps `currentPage` inside it (a count of 0
    // keeps it as it was), tells the page dots and refills.
    void reloadData();
    // Tells the page dots the current page, then fills the middle, right and
    // left views (in this order) and tells the delegate the page.
    void reloadImage();

    double autoScrollInterval() const { return _autoScrollInterval; }
    // Never below kMinimumAutoScrollInterval.
    void setAutoScrollInterval(double interval);
    // Starts the advance timer unless a valid one runs.
    void setUpAutoScrollTimer();
    // One automatic step: slides to the right picture, then settles.
    void autoScrollTimerFired(fnd::Timer& timer);
    // A tap on the middle picture: the delegate hears `currentPage`.
    void imageViewTapped();

    void layoutSubviews() override;
    void didMoveToWindow() override;
    void didMoveToSuperview() override;

    void scrollViewWillBeginDragging(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                 bool decelerate) override;
    void scrollViewDidEndDecelerating(const std::shared_ptr<ui::ScrollView>& scrollView) override;

    std::weak_ptr<JWImageScrollViewDatasource> jwScrollDataSource;
    std::weak_ptr<JWImageScrollViewDelegate> jwScrollDelegate;
    std::weak_ptr<JWStyledPageControl> pageControl;
    // Read when the banner enters a window and when a drag ends; setting it
    // starts or stops nothing by itself.
    bool shouldAutoScroll = true;
    std::weak_ptr<ui::ImageView> imageView1;
    std::weak_ptr<ui::ImageView> imageView2;
    std::weak_ptr<ui::ImageView> imageView3;
    // The picture in the middle view; refilled only by the next reloadImage.
    std::size_t currentPage = 0;
    std::shared_ptr<fnd::Timer> autoScrollTimer;
    std::size_t numberOfImage = 1;

    static void outlets(ui::OutletTable<JWImageScrollView>& table);

private:
    void setUpInit();
    // Becomes its own delegate and wires the tap, once it lives in a shared pointer.
    void wireToSelf();
    void placeImageViews();
    // After a move: the page it came to rest on becomes current, the views
    // are refilled and the offset goes back to the middle.
    void settle();
    void stopAutoScrollTimer();
    void fill(std::size_t index, const std::weak_ptr<ui::ImageView>& view);

    // Holds the image views until they join the banner's subviews.
    std::array<std::shared_ptr<ui::ImageView>, 3> _imageViews;
    double _autoScrollInterval = kDefaultAutoScrollInterval;
    bool _didFirstLayout = false;
    bool _wired = false;
    ui::Size _placedSize;
};
