// The important-news banner at the top of a news column (nib
// "YVTableHeaderView"): a CycleScrollView that advances every 3 s and wraps
// around, the current item's title and page dots following it, a drag that
// pauses it until 3 s after the finger lifts, and taps reported by the item
// the tapped picture was made for. The carousel always holds its three
// slots, so two items wrap both ways; a single item stands still.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/netimage/URLImage.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"
#include "shell/CycleScrollView.h"

class YVTableHeaderViewDelegate {
public:
    virtual ~YVTableHeaderViewDelegate() = default;
    virtual void egoClick(const fnd::Value& item) = 0;
};

class YVTableHeaderView : public ui::View, public ui::ScrollViewDelegate {
public:
    static constexpr double kAnimationDuration = 3.0;
    static constexpr const char* kPlaceholder = "image_advert_default-640.png";

    using View::View;
    // The first object of the nib "YVTableHeaderView".
    static std::shared_ptr<YVTableHeaderView> fromNib();

    void createUIForYVTableHeaderView(const fnd::Array& items);
    void egoClick(const std::shared_ptr<ui::Button>& button);
    void pageChange(const std::shared_ptr<ui::Control>& sender);

    void scrollViewWillBeginDragging(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void scrollViewDidEndDragging_willDecelerate(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                 bool decelerate) override;
    void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void scrollViewDidEndDecelerating(const std::shared_ptr<ui::ScrollView>& scrollView) override;

    std::shared_ptr<ui::Label> titleLabel;
    std::shared_ptr<ui::PageControl> pageControl;
    std::shared_ptr<CycleScrollView> cycle;
    fnd::Array array;
    std::shared_ptr<netimage::URLImageButton> ego;
    std::weak_ptr<YVTableHeaderViewDelegate> delegate;

    static void outlets(ui::OutletTable<YVTableHeaderView>& table);

private:
    std::shared_ptr<ui::View> pictureAt(long index);
    void showCurrent();
};
