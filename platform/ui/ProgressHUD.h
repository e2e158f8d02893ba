// The progress overlay laid over a view: a dark rounded box in the middle of
// it with a spinner (indeterminate mode) or text alone (text mode), a main
// label and a smaller multi-line details label. Each show makes a fresh
// overlay; overlays are found again through the view they cover.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/ui/View.h"

namespace ui {

class ActivityIndicatorView;
class Label;

class ProgressHUD : public View {
public:
    enum class Mode { Indeterminate, Text };

    // A new overlay over the whole of `view`, shown at once.
    static std::shared_ptr<ProgressHUD> showHUDAddedTo(const ViewPtr& view, bool animated);
    // Hides the topmost overlay on the view; false when there was none.
    static bool hideHUDForView(const ViewPtr& view, bool animated);
    // Hides every overlay on the view; gives how many there were.
    static std::size_t hideAllHUDsForView(const ViewPtr& view, bool animated);
    static std::vector<std::shared_ptr<ProgressHUD>> allHUDsForView(const ViewPtr& view);

    ProgressHUD();

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    const std::string& labelText() const;
    void setLabelText(std::string text);
    const std::string& detailsLabelText() const;
    void setDetailsLabelText(std::string text);
    bool removeFromSuperViewOnHide = true;

    void show(bool animated);
    void hide(bool animated);
    // Hides after the delay on the run loop's clock (in every mode).
    void hide(bool animated, double afterDelay);
    bool isShowing() const { return showing_; }

    void layoutSubviews() override;
    std::string visibleText() const override;

private:
    void build();

    Mode mode_ = Mode::Indeterminate;
    bool showing_ = false;
    std::shared_ptr<View> box_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<Label> detailsLabel_;
    std::shared_ptr<fnd::Timer> hideTimer_;
};

}  // namespace ui
