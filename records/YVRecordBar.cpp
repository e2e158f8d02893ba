/*
 * Builds the bottom record bar from its nib, places it under a host view, switches its note and
 * favourite items between lit and unlit, and turns button taps into delegate actions. `make`
 * stores the weak delegate and draws both items unlit, so what shows matches the stored flags. A
 * tap goes through `bottomClick`, which checks the delegate and reachability first and only then
 * maps the button's tag with `actionForTag`.
 */
#include "records/YVRecordBar.h"

#include "platform/net/ReachabilityManager.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "shell/HexColor.h"

QD_REGISTER_UI_CLASS(YVRecordBar);

std::shared_ptr<YVRecordBar> YVRecordBar::make(const std::shared_ptr<YVRecordBarDelegate>& delegate) {
    auto objects = ui::Nib::loadNibNamed("YVRecordBar", nullptr);
    // Gives nothing when the nib yields no objects or its first object is not a YVRecordBar.
    auto bar = objects.empty() ? nullptr : std::dynamic_pointer_cast<YVRecordBar>(objects.front());
    if (!bar) return nullptr;
    bar->delegate = delegate;
    // Draws both items explicitly, so the icons and captions match the false flags whatever the
    // nib itself showed.
    bar->setNoteLit(false);
    bar->setFavouriteLit(false);
    return bar;
}

void YVRecordBar::placeAlongBottom(const ui::ViewPtr& view) {
    if (!view) return;
    const ui::Rect bounds = view->bounds();
    // For a host 320 wide and 568 high, the frame is x 0, y 568 - 50 = 518, width 320, height 50.
    setFrame(ui::Rect{0, bounds.size.height - kHeight, bounds.size.width, kHeight});
    // The width follows the host and the top margin absorbs height changes, so the bar stays flush
    // with the bottom edge.
    autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleTopMargin;
    view->addSubview(self<YVRecordBar>());
}

YVRecordBar::Action YVRecordBar::actionForTag(long tag) {
    switch (tag) {
    case kNoteTag: return Action::Note;
    case kFavouriteTag: return Action::Favourite;
    case kShareTag: return Action::Share;
    // Every tag other than 1 to 3 falls here, including 0 on a button left untagged.
    default: return Action::ErrorReport;
    }
}

void YVRecordBar::setNoteLit(bool lit) {
    noteLit_ = lit;
    light(kNoteIconTag, kNoteCaptionTag, "footer_笔记", lit);
}

void YVRecordBar::setFavouriteLit(bool lit) {
    favouriteLit_ = lit;
    light(kFavouriteIconTag, kFavouriteCaptionTag, "footer_收藏", lit);
}

// A tag with no subview, or with a view of another type, is skipped, so the icon and the caption
// are updated independently of each other.
void YVRecordBar::light(long iconTag, long captionTag, const char* icon, bool lit) {
    if (auto image = std::dynamic_pointer_cast<ui::ImageView>(viewWithTag(iconTag)))
        image->setImage(ui::Image::imageNamed(std::string(icon) + (lit ? "_pressed.png" : ".png")));
    if (auto caption = std::dynamic_pointer_cast<ui::Label>(viewWithTag(captionTag)))
        caption->setTextColor(lit ? BgColor::hexStringToColor(kLitColour) : ui::Color::blackColor());
}

std::shared_ptr<ui::Button> YVRecordBar::buttonWithTag(long tag) {
    return std::dynamic_pointer_cast<ui::Button>(viewWithTag(tag));
}

void YVRecordBar::bottomClick(const std::shared_ptr<ui::Button>& sender) {
    // Once the screen owning the delegate is gone, the lock yields null and the tap does nothing.
    auto listener = delegate.lock();
    // The item check runs before reachability, so a screen with no item never shows the offline
    // alert.
    if (!sender || !listener || !listener->recordBarHasItem(*this)) return;
    if (!net::ReachabilityManager::sharedManager()->isReachable()) {
        // The alert only informs: none of its buttons does anything.
        ui::AlertView::make("", kOfflineMessage, nullptr, kOfflineButton)->show();
        return;
    }
    listener->recordBar_didChooseAction(*this, actionForTag(sender->tag));
}
