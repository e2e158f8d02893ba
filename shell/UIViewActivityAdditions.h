// Busy boxes over any view, each kind at most once per view: asking for a
// box the view already shows does not stack a second one. Code without a
// screen of its own puts the loading box on the navigation controller's view
// while a request runs; players put the animated box on their view while
// the stream buffers. The boxes take their look from the toast style
// (ui::ToastStyle::shared()); toasts and boxes are subviews of the covered
// view, stacked in the order added, and know nothing of each other.
//
// A box is remembered on the view it covers (an associated object), so
// freeing the view frees the box. A box that fades out stays remembered until
// the fade has ended, so a new request for it meanwhile is ignored.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

// `makeLoadingActivity:` — a 90 × 90 box with a spinner and the text under
// it (no label for nothing), faded in; nothing when the view has one. Until
// it is hidden the box takes every touch on the view it covers (a masked
// busy box), so the control that started the work cannot start it again.
// Over a view that holds the screen on top (a navigation controller's) the
// box belongs to that screen: hidden while another screen lies over it, it
// takes no touch there, and it goes when that screen leaves for good.
void makeLoadingActivity(const ui::ViewPtr& view, const std::optional<std::string>& text);
// `hideLoadingActivity` — fades the loading box out, then removes it.
void hideLoadingActivity(const ui::ViewPtr& view);

// `makeActivityAnimation:imageArray:` — a 140 × 100 box playing the images
// (0.6 s a round, for ever) over the text, shown at once. When the view has
// one already, only its text changes (and, on a view taller than wide, it is
// centred again); the images stay. The box.
ui::ViewPtr makeActivityAnimation(const ui::ViewPtr& view, const std::optional<std::string>& text,
                                  const std::vector<ui::ImagePtr>& images);
// `hideActivityAnimation` — stops the animation and removes the box at once.
void hideActivityAnimation(const ui::ViewPtr& view);

// `makeTextActivity:title:` — a toast's message and title beside a spinner,
// faded in; nothing when the view has one.
void makeTextActivity(const ui::ViewPtr& view, const std::string& message, const std::string& title);
// `hideTextActivity` — fades the text box out, then removes it.
void hideTextActivity(const ui::ViewPtr& view);

// The boxes the view shows now, or nothing (for the screens' tests).
ui::ViewPtr loadingActivityOfView(const ui::ViewPtr& view);
ui::ViewPtr activityAnimationOfView(const ui::ViewPtr& view);
ui::ViewPtr textActivityOfView(const ui::ViewPtr& view);
