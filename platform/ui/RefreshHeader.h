// The newer pull-down refresh header. It sits just above the scroll view's
// content; pulled down its whole height while dragging it shows "pulling",
// and let go then it starts refreshing: the content stays pushed down by
// its height while it refreshes and the refreshing action runs. Code can
// start it too (beginRefreshing scrolls it into view). endRefreshing gives
// the space back. The last-updated time label can be hidden.
#pragma once

#include <memory>

#include "platform/ui/RefreshComponent.h"

namespace ui {

class RefreshHeader : public RefreshComponent {
public:
    static constexpr double kHeight = 54;

    RefreshHeader();

    void beginRefreshing() override;
    void endRefreshing() override;

    std::shared_ptr<Label> lastUpdatedTimeLabel();
    void layoutSubviews() override;

protected:
    void scrollViewDidScroll(ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ScrollView& scrollView) override;

private:
    double originalTopInset_ = 0;
    // beginRefreshing scrolled the header into view and no finger has moved the content since.
    bool scrollingToHeader_ = false;
    std::shared_ptr<Label> lastUpdatedTimeLabel_;
};

}  // namespace ui
