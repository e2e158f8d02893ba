// The button a bar or an alert box shows (bar button items, the back
// button, tabs, alert buttons): a control with a title label or an image
// that sends its tap (touch up inside) to its owner's handler.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Control.h"

namespace ui {

class Image;
class Label;

class BarItemView : public Control {
public:
    BarItemView(std::string title, std::shared_ptr<Image> image, std::function<void()> onTap);

    const std::string& title() const { return title_; }
    std::shared_ptr<Label> titleLabel() const { return label_; }
    std::shared_ptr<Image> image() const { return image_; }
    std::string visibleText() const override { return title_; }
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

    // Adds the label and the tap action; called once by make().
    void setUp();
    static std::shared_ptr<BarItemView> make(std::string title, std::shared_ptr<Image> image,
                                             std::function<void()> onTap);

private:
    void tapped();

    std::string title_;
    std::shared_ptr<Image> image_;
    std::function<void()> onTap_;
    std::shared_ptr<Label> label_;
};

}  // namespace ui
