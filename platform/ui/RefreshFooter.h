// The newer pull-up footer. It sits just below the scroll view's content.
// With automaticallyRefresh it starts refreshing by itself when a drag
// brings the end of the content into view; without, the user pulls it up
// its whole height and lets go. Begun by itself, it begins by itself again
// only in a later drag or once the content has grown: a list with nothing
// more to give is asked once a drag, not at every move of the finger.
// While refreshing the content keeps room for
// it below. endRefreshingWithNoMoreData stops it for good (until
// resetNoMoreData). A hidden footer never starts by itself.
#pragma once

#include "platform/ui/RefreshComponent.h"

namespace ui {

class RefreshFooter : public RefreshComponent {
public:
    static constexpr double kHeight = 44;

    RefreshFooter();

    bool automaticallyRefresh = true;

    void beginRefreshing() override;
    void endRefreshing() override;
    void endRefreshingWithNoMoreData();
    void resetNoMoreData();

protected:
    void scrollViewDidScroll(ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ScrollView& scrollView) override;
    void scrollViewContentSizeDidChange(ScrollView& scrollView) override;

private:
    void placeAfterContent(const ScrollView& scrollView);
    // How far the content has been pulled past its end.
    double pulledPastEnd(const ScrollView& scrollView) const;
    void restoreInset();

    double originalBottomInset_ = 0;
    // Begun by itself since the drag began or the content last grew.
    bool begunByItself_ = false;
};

}  // namespace ui
