// The newer pull-to-refresh controls' common part: a strip added to a scroll
// view (a table) that watches it, moves through idle → pulling →
// refreshing, runs its refreshing action (target-action or block) when it
// starts refreshing, and goes back to idle when told that the work is done.
// With automaticallyChangeAlpha it fades in as it is pulled. A hidden
// control never starts refreshing by itself.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TargetAction.h"
#include "platform/ui/View.h"

namespace ui {

class Label;
class ScrollView;

enum class RefreshState { Idle = 1, Pulling = 2, Refreshing = 3, WillRefresh = 4, NoMoreData = 5 };

class RefreshComponent : public View {
public:
    explicit RefreshComponent(double height);

    // The refreshing action: a target and member function, or a block.
    template <class Target, class C>
    void setRefreshingTarget(const std::shared_ptr<Target>& target, void (C::*method)()) {
        action_ = TargetAction::member(target, method);
    }
    void setRefreshingBlock(std::function<void()> block);

    RefreshState state() const { return state_; }
    bool isRefreshing() const { return state_ == RefreshState::Refreshing || state_ == RefreshState::WillRefresh; }
    // Starts refreshing (showing the control) and runs the action at once.
    virtual void beginRefreshing() = 0;
    virtual void endRefreshing() = 0;

    bool automaticallyChangeAlpha() const { return automaticallyChangeAlpha_; }
    void setAutomaticallyChangeAlpha(bool value);
    // How far the control has been pulled into view, 1 = all of it.
    double pullingPercent() const { return pullingPercent_; }

    std::shared_ptr<Label> stateLabel();
    void setTitle(const std::string& title, RefreshState state);
    std::string title(RefreshState state) const;

    std::shared_ptr<ScrollView> scrollView() const { return scrollView_.lock(); }
    void didMoveToSuperview() override;
    void layoutSubviews() override;

protected:
    virtual void scrollViewDidScroll(ScrollView& scrollView) = 0;
    // A finger starts a drag; by default the same as a scroll.
    virtual void scrollViewWillBeginDragging(ScrollView& scrollView) { scrollViewDidScroll(scrollView); }
    virtual void scrollViewDidEndDragging(ScrollView& scrollView) = 0;
    virtual void scrollViewContentSizeDidChange(ScrollView& scrollView) { (void)scrollView; }
    void setState(RefreshState state);
    void setPullingPercent(double percent);
    // While dragging: pulled past the height arms the control, back under it disarms.
    void followDrag(double pulled, double height);
    void executeRefreshingCallback();

private:
    RefreshState state_ = RefreshState::Idle;
    bool automaticallyChangeAlpha_ = false;
    double pullingPercent_ = 0;
    std::weak_ptr<ScrollView> scrollView_;
    std::optional<TargetAction> action_;
    std::function<void()> block_;
    std::shared_ptr<Label> stateLabel_;
    std::map<RefreshState, std::string> titles_;
};

}  // namespace ui
