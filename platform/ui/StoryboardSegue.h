// A segue on its way: the source, the destination made from the storyboard,
// and how it is shown. The source's prepareForSegue sees it before perform.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/InterfaceDescription.h"

namespace ui {

class ViewController;

class StoryboardSegue : public fnd::Object {
public:
    StoryboardSegue(std::string identifier, std::shared_ptr<ViewController> source,
                    std::shared_ptr<ViewController> destination, SegueKind kind);

    const std::string& identifier() const { return identifier_; }
    std::shared_ptr<ViewController> sourceViewController() const { return source_; }
    std::shared_ptr<ViewController> destinationViewController() const { return destination_; }
    SegueKind kind() const { return kind_; }

    // Push: onto the source's navigation controller (presented when there is
    // none, as the platform's "show" does). Modal: presented from the source.
    virtual void perform();

private:
    std::string identifier_;
    std::shared_ptr<ViewController> source_;
    std::shared_ptr<ViewController> destination_;
    SegueKind kind_;
};

}  // namespace ui
