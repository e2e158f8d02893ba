// The box alerts and action sheets show over a dimmed screen: a title, a
// message and a column of buttons, each known by its index. The box fills
// its overlay's bounds with a dimming view so that, while it is up, taps
// anywhere land on it and never reach what lies below.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

class BarItemView;
class Label;

enum class AlertBoxStyle { Alert, Sheet };

class AlertBoxView : public View {
public:
    struct Button {
        std::string title;
        long index = 0;
        bool destructive = false;
    };

    AlertBoxView(AlertBoxStyle style, std::string title, std::string message, std::vector<Button> buttons,
                 std::function<void(long index)> onTap);
    // Makes the labels and buttons; called once by make().
    void setUp();
    static std::shared_ptr<AlertBoxView> make(AlertBoxStyle style, std::string title, std::string message,
                                              std::vector<Button> buttons, std::function<void(long index)> onTap);

    // The button of the index / of the title, or nothing.
    std::shared_ptr<BarItemView> buttonAtIndex(long index) const;
    std::shared_ptr<BarItemView> buttonWithTitle(const std::string& title) const;
    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }

    void layoutSubviews() override;

private:
    AlertBoxStyle style_;
    std::string title_;
    std::string message_;
    std::vector<Button> buttons_;
    std::function<void(long)> onTap_;
    std::shared_ptr<View> box_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> messageLabel_;
    std::vector<std::shared_ptr<BarItemView>> buttonViews_;
};

}  // namespace ui
