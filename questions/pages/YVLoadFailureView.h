// The note a question screen shows where its pages would be when there is
// nothing to page through: a line of grey text, and, when loading failed, a
// "重新加载" button under it that asks the screen to try again. Hidden while
// the pages show, so that it takes no touch from them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class YVLoadFailureView : public ui::View {
public:
    static constexpr const char* kRetryTitle = "重新加载";
    static constexpr const char* kRetryIdentifier = "loadFailureRetry";

    using ui::View::View;

    // A hidden note as wide as the frame.
    static std::shared_ptr<YVLoadFailureView> make(const ui::Rect& frame);

    // What the retry button does (bind it to the screen that shows the note).
    std::function<void()> onRetry;

    // A note without a way to try again (nothing to load).
    void showNote(const std::string& text);
    // A failed load: the text and the retry button.
    void showFailure(const std::string& text);
    void hide();

    const std::shared_ptr<ui::Label>& label() const { return label_; }
    const std::shared_ptr<ui::Button>& retryButton() const { return retry_; }

    void layoutSubviews() override;

private:
    void show(const std::string& text, bool retry);
    void retryTapped();

    std::shared_ptr<ui::Label> label_;
    std::shared_ptr<ui::Button> retry_;
};
