// The older pull-to-refresh header: a view placed one table height above a
// scroll view's content that shows one of three states — pull ("下拉可以刷新..."),
// release ("松开即可刷新...") and loading ("加载中...") — and the time of
// the last update. Its owner forwards two scroll events to it:
//   refreshScrollViewDidScroll        flips between pull and release while
//                                     dragging (and keeps the loading inset);
//   refreshScrollViewDidEndDragging   pulled past the threshold and not
//                                     already loading: asks the delegate to
//                                     refresh, shows loading and holds the
//                                     content below the header;
// and calls refreshScrollViewDataSourceDidFinishedLoading when the data has
// come, which scrolls the content back and shows the pull state again.
// The delegate (held weakly) answers whether its data is loading and when it
// was last updated.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/View.h"

namespace ui {

class Label;
class ScrollView;
class PullRefreshHeaderView;

enum class PullRefreshState { Pulling = 0, Normal = 1, Loading = 2 };

class PullRefreshHeaderViewDelegate {
public:
    virtual ~PullRefreshHeaderViewDelegate() = default;
    virtual void pullRefreshTableHeaderDidTriggerRefresh(const std::shared_ptr<PullRefreshHeaderView>& header) = 0;
    virtual bool pullRefreshTableHeaderDataSourceIsLoading(const std::shared_ptr<PullRefreshHeaderView>& header) = 0;
    virtual fnd::Date pullRefreshTableHeaderDataSourceLastUpdated(
        const std::shared_ptr<PullRefreshHeaderView>& header) {
        (void)header;
        return fnd::Date::now();
    }
};

class PullRefreshHeaderView : public View {
public:
    // How far above the content's top the content must be pulled to refresh,
    // and the space the loading header keeps open.
    static constexpr double kTriggerDistance = 65;
    static constexpr double kLoadingInset = 60;

    explicit PullRefreshHeaderView(const Rect& frame);

    std::weak_ptr<PullRefreshHeaderViewDelegate> delegate;

    PullRefreshState state() const { return state_; }
    void setState(PullRefreshState state);
    // Asks the delegate for the last-updated date and shows it.
    void refreshLastUpdatedDate();

    void refreshScrollViewDidScroll(const std::shared_ptr<ScrollView>& scrollView);
    void refreshScrollViewDidEndDragging(const std::shared_ptr<ScrollView>& scrollView);
    void refreshScrollViewDataSourceDidFinishedLoading(const std::shared_ptr<ScrollView>& scrollView);

    std::shared_ptr<Label> statusLabel();
    std::shared_ptr<Label> lastUpdatedLabel();
    void layoutSubviews() override;

private:
    bool delegateIsLoading();
    std::shared_ptr<PullRefreshHeaderView> selfHeader();

    PullRefreshState state_ = PullRefreshState::Normal;
    std::shared_ptr<Label> statusLabel_;
    std::shared_ptr<Label> lastUpdatedLabel_;
};

}  // namespace ui
