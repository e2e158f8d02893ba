// The alert-style controller: a screen presented over the current one with
// a title, a message and actions. Choosing an action dismisses the
// controller and then runs the action's handler.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace ui {

class AlertBoxView;

enum class AlertActionStyle { Default, Cancel, Destructive };
enum class AlertControllerStyle { ActionSheet, Alert };

class AlertAction : public fnd::Object {
public:
    using Handler = std::function<void(const std::shared_ptr<AlertAction>& action)>;
    static std::shared_ptr<AlertAction> make(std::string title, AlertActionStyle style, Handler handler = nullptr);

    std::string title;
    AlertActionStyle style = AlertActionStyle::Default;
    bool enabled = true;
    Handler handler;
};

class AlertController : public ViewController {
public:
    static std::shared_ptr<AlertController> make(std::string title, std::string message, AlertControllerStyle style);

    std::string message;
    AlertControllerStyle preferredStyle = AlertControllerStyle::Alert;

    void addAction(const std::shared_ptr<AlertAction>& action);
    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
    std::shared_ptr<AlertBoxView> box() const { return box_; }

    void loadView() override;
    // What a tap on the action's button does.
    void actionTapped(std::size_t index);

private:
    std::vector<std::shared_ptr<AlertAction>> actions_;
    std::shared_ptr<AlertBoxView> box_;
    bool chosen_ = false;
};

}  // namespace ui
