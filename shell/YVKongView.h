// The empty-state view: one centred label on a blank view, shown instead of
// an empty list or a feature not open yet ("内容为空", "系统消息为空", …).
// Made from the nib "YVKongView".
//
// The same view says why a load failed where nothing is shown yet: the
// failure's text (the server's, or the screen's own wording) and a
// "重新加载" button under it that asks the screen to load again. A list
// shows "empty" only for a well-formed empty answer, never for a failure.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/View.h"

class YVKongView : public ui::View {
public:
    static constexpr const char* kRetryTitle = "重新加载";
    static constexpr const char* kRetryIdentifier = "kongRetry";
    // A failure text longer than this (a server's page of text) is cut, ended by "…".
    static constexpr std::size_t kMostFailureUnits = 120;

    using View::View;

    // The view from its nib, showing the text.
    static std::shared_ptr<YVKongView> loadWithText(const std::string& text);

    // The view kept in `slot`: made from the nib and added to `host` the first
    // time, brought to the front and laid over `frame` each time; nothing
    // when the nib cannot be read.
    static std::shared_ptr<YVKongView> over(std::shared_ptr<YVKongView>& slot, const ui::ViewPtr& host,
                                            const ui::Rect& frame);
    // Hides the view in `slot`, when there is one.
    static void hide(const std::shared_ptr<YVKongView>& slot);

    // The empty state: the text alone.
    void showText(const std::string& text);
    // A failed load: the text and the retry button, which calls `retry` once
    // per tap (bind it to the screen) and hides the view's button until the
    // next failure, so that a second tap cannot ask twice.
    void showFailure(const std::string& text, std::function<void()> retry);
    bool showsFailure() const { return retry_ && !retry_->isHidden(); }
    const std::shared_ptr<ui::Button>& retryButton() const { return retry_; }

    std::weak_ptr<ui::Label> label;

    static void outlets(ui::OutletTable<YVKongView>& table) { table.outlet("label", &YVKongView::label); }

private:
    void retryTapped();

    std::shared_ptr<ui::Button> retry_;
    std::function<void()> onRetry_;
};
