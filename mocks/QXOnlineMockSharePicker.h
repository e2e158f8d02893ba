// The share picker the mock screens open with kOnlineMockUMShareNotification
// {"shareURL", "shareContent", "shareTitle", "presentVC"} (the mock details'
// mediator hears it): the picker over the window; the platform chosen gets
// the link through the share service adapter ("QXUMSocialProxy"), which
// tells how it went. The picker goes when a platform is chosen or it is closed.
// A request while the picker is on show replaces what will be shared and
// keeps the one picker; a body without "shareContent" shares no text.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"
#include "shell/YVShareView.h"

class QXOnlineMockSharePicker : public fnd::Object, public YVShareViewDelegate {
public:
    // Shows the picker for the notification's body; nothing for a body that is not a dictionary.
    void open(const fnd::Value& body);
    void shareWithType(long type) override;
    void shareClose() override;

    const std::shared_ptr<YVShareView>& picker() const { return picker_; }

private:
    void removePicker();

    std::shared_ptr<YVShareView> picker_;
    std::string url_;
    std::string title_;
    std::string content_;
    std::weak_ptr<ui::ViewController> presenter_;
};
