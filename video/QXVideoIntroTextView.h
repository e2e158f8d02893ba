// The scrolling text of the intro panel: a read-only multi-line label in a
// scroll view, the content as high as the text needs at the view's width.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class QXVideoIntroTextView : public ui::ScrollView {
public:
    static constexpr double kMargin = 12;

    QXVideoIntroTextView();

    const std::string& text() const { return label_->text(); }
    void setText(std::string text);
    void layoutSubviews() override;

private:
    void attachLabel();
    std::shared_ptr<ui::Label> label_;
};
