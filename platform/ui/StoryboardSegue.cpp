/*
 * Holds a segue's identifier, source, destination and kind, and shows the destination on perform.
 * A push goes onto the source's navigation controller; with no navigation controller, or for any
 * other kind, the destination is presented from the source.
 */
#include "platform/ui/StoryboardSegue.h"

#include "platform/ui/NavigationController.h"

namespace ui {

StoryboardSegue::StoryboardSegue(std::string identifier, std::shared_ptr<ViewController> source,
                                 std::shared_ptr<ViewController> destination, SegueKind kind)
    : identifier_(std::move(identifier)),
      source_(std::move(source)),
      destination_(std::move(destination)),
      kind_(kind) {}

void StoryboardSegue::perform() {
    // A missing source or destination makes perform do nothing.
    if (!source_ || !destination_) return;
    if (kind_ == SegueKind::Push) {
        if (auto navigation = source_->navigationController()) {
            navigation->pushViewController(destination_, true);
            return;
        }
    }
    source_->presentViewController(destination_, true);
}

}  // namespace ui
