/*
 * A row or column of equal buttons, where each slot is an icon above a caption with a button on
 * top that takes the taps. make lays the slots out at the fixed kButtonWidth by kButtonHeight, and
 * makeAcross divides a given frame evenly; addSlot builds each slot's views and wires its touches.
 * A slot looks lit when setLit or setLitAt has marked it, or while it is held if litWhilePressed_
 * is set. show picks the lit or plain icon and caption from the slot's item and runs after every
 * change to a slot. Slots are found by key through slotFor or by place in slots_, in the order
 * they were added.
 */
#include "questions/toolbar/YVButtonBar.h"

#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Image.h"
#include "platform/ui/TargetAction.h"
#include "shell/HexColor.h"

namespace {

// Caption colour of a lit slot; unlit captions use unlitCaptionColour_.
constexpr const char* kLitColour = "#23ACC4";

}  // namespace

YVButtonBar::YVButtonBar(const ui::Rect& frame) : ui::View(frame) {}

std::shared_ptr<YVButtonBar> YVButtonBar::make(std::vector<YVBarItem> items, Axis axis) {
    // Example: three horizontal items give a bar three button-widths wide and one button-height
    // high; vertical items give the reverse.
    const double count = static_cast<double>(items.size());
    const ui::Size size = axis == Axis::Horizontal ? ui::Size{kButtonWidth * count, kButtonHeight}
                                                   : ui::Size{kButtonWidth, kButtonHeight * count};
    auto bar = std::make_shared<YVButtonBar>(ui::Rect{{0, 0}, size});
    ui::Point origin{0, 0};
    // Each slot starts where the previous one ended, moving only along the chosen axis.
    for (auto& item : items) {
        bar->addSlot(std::move(item), ui::Rect{origin, {kButtonWidth, kButtonHeight}});
        if (axis == Axis::Horizontal) origin.x += kButtonWidth;
        else origin.y += kButtonHeight;
    }
    return bar;
}

std::shared_ptr<YVButtonBar> YVButtonBar::makeAcross(std::vector<YVBarItem> items, const ui::Rect& frame) {
    auto bar = std::make_shared<YVButtonBar>(frame);
    // Example: a 300-wide frame with four items gives slots 75 wide at x 0, 75, 150 and 225; with
    // no items the width is 0 and there is no division.
    const double width = items.empty() ? 0 : frame.size.width / static_cast<double>(items.size());
    double x = 0;
    for (auto& item : items) {
        bar->addSlot(std::move(item), ui::Rect{x, 0, width, frame.size.height});
        x += width;
    }
    return bar;
}

void YVButtonBar::addSlot(YVBarItem item, const ui::Rect& frame) {
    const ui::Point origin = frame.origin;
    const double width = frame.size.width;
    Slot slot;
    // A 24-point icon centred across the slot and 5 below its top: in a 60-wide slot it sits 18 in
    // from the slot's left edge.
    slot.icon = std::make_shared<ui::ImageView>(ui::Rect{origin.x + (width - 24) / 2, origin.y + 5, 24, 24});
    // The caption is inset 11 on each side, sits 33 below the slot's top and is 12 high;
    // setCaptionInset can later change the inset.
    slot.caption = std::make_shared<ui::Label>(ui::Rect{origin.x + 11, origin.y + 33, width - 22, 12});
    slot.caption->setBackgroundColor(ui::Color::clearColor());
    slot.caption->setFont(ui::Font::systemFontOfSize(11));
    slot.caption->setTextAlignment(ui::TextAlignment::Center);
    slot.button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    slot.button->setFrame(frame);
    slot.button->accessibilityIdentifier = item.identifier;
    // The item's own action runs only on a touch-up inside; an item with no action still gets the
    // pressed look below.
    if (item.action) {
        slot.button->addTarget(ui::TargetAction::block([action = item.action](const fnd::ObjectPtr&) { action(); }),
                               ui::ControlEvent::TouchUpInside);
    }
    // The key is copied here because the handlers must keep their own string after the item is
    // moved into the slot.
    const std::string key = item.key;
    // A touch-down draws the slot as held, and every way a touch can end draws it released; both
    // go through pressed, which does nothing unless litWhilePressed_ is set.
    slot.button->addTarget(ui::TargetAction::block(fnd::bindToOwner<const fnd::ObjectPtr&>(
                               this, [this, key](const fnd::ObjectPtr&) { pressed(key, true); })),
                           ui::ControlEvent::TouchDown);
    slot.button->addTarget(
        ui::TargetAction::block(
            fnd::bindToOwner<const fnd::ObjectPtr&>(this, [this, key](const fnd::ObjectPtr&) { pressed(key, false); })),
        ui::ControlEvent::TouchUpInside | ui::ControlEvent::TouchCancel | ui::ControlEvent::TouchUpOutside);
    // The item is moved in only after the handlers have taken what they need; show then draws the
    // slot's first look from it.
    slot.item = std::move(item);
    show(slot);
    addSubview(slot.icon);
    addSubview(slot.caption);
    addSubview(slot.button);  // on top, so that it takes the taps over its icon and caption
    // Slots keep the order they were added in, and that order is the place used by setLitAt,
    // isLitAt and buttonAt.
    slots_.push_back(std::move(slot));
}

void YVButtonBar::pressed(const std::string& key, bool down) {
    if (!litWhilePressed_) return;
    // Holding only changes the drawing; slot.lit stays as it was set, so a release brings back the
    // marked look.
    if (const Slot* slot = slotFor(key)) show(*slot, down);
}

void YVButtonBar::show(const Slot& slot, bool pressed) {
    // Example: a slot marked lit shows its lit look whether or not it is held, while an unmarked
    // slot shows it only while held.
    const bool lit = slot.lit || pressed;
    // An empty litIcon or litCaption falls back to the plain one, so an item may give only one lit
    // variant.
    const std::string& icon = lit && !slot.item.litIcon.empty() ? slot.item.litIcon : slot.item.icon;
    slot.icon->setImage(ui::Image::imageNamed(icon));
    // The image name in use is exposed as the icon view's identifier, so the shown icon can be
    // told from outside.
    slot.icon->accessibilityIdentifier = icon;
    slot.caption->setText(lit && !slot.item.litCaption.empty() ? slot.item.litCaption : slot.item.caption);
    slot.caption->setTextColor(lit ? BgColor::hexStringToColor(kLitColour) : unlitCaptionColour_);
}

void YVButtonBar::placeAlongBottom(const ui::ViewPtr& view) {
    if (!view) return;
    const ui::Rect bounds = view->bounds();
    // The bar spans the view's full width along its bottom edge, kButtonHeight tall, and the
    // flexible width and top margin keep it there when the view resizes.
    setFrame(ui::Rect{0, bounds.size.height - kButtonHeight, bounds.size.width, kButtonHeight});
    autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleTopMargin;
    setBackgroundColor(ui::Color::whiteColor());
    auto rule = std::make_shared<ui::View>(ui::Rect{0, 0, bounds.size.width, 0.5});
    rule->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    rule->setBackgroundColor(ui::Color::lightGrayColor());
    // The half-point grey rule goes in at index 0, beneath the slots' views, along the bar's top
    // edge.
    insertSubviewAtIndex(rule, 0);
    view->addSubview(self<YVButtonBar>());
}

void YVButtonBar::setLit(std::string_view key, bool lit) {
    if (Slot* slot = slotFor(key)) {
        slot->lit = lit;
        show(*slot);
    }
}

void YVButtonBar::setLitAt(long place, bool lit) {
    // A place outside slots_ is ignored; isLitAt and buttonAt check the same range.
    if (place < 0 || place >= static_cast<long>(slots_.size())) return;
    Slot& slot = slots_[static_cast<std::size_t>(place)];
    slot.lit = lit;
    show(slot);
}

bool YVButtonBar::isLitAt(long place) const {
    return place >= 0 && place < static_cast<long>(slots_.size()) && slots_[static_cast<std::size_t>(place)].lit;
}

void YVButtonBar::setCaptionInset(double inset) {
    for (const Slot& slot : slots_) {
        const ui::Rect item = slot.button->frame();
        // The caption frame is recomputed from each button's frame, so this works for both
        // layouts. Example: inset 5 in a 60-wide slot gives a caption 50 wide.
        slot.caption->setFrame(ui::Rect{item.origin.x + inset, item.origin.y + 33, item.size.width - 2 * inset, 12});
    }
}

void YVButtonBar::setUnlitCaptionColour(const ui::Color& colour) {
    unlitCaptionColour_ = colour;
    // Every slot is redrawn so that captions already shown unlit take the new colour at once.
    for (const Slot& slot : slots_) show(slot);
}

bool YVButtonBar::isLit(std::string_view key) const {
    const Slot* slot = slotFor(key);
    return slot && slot->lit;
}

void YVButtonBar::setLook(std::string_view key, const std::string& icon, const std::string& caption) {
    if (Slot* slot = slotFor(key)) {
        // Only the plain icon and caption change and the lit variants stay, so a slot that is lit
        // may show no change until it is unlit.
        slot->item.icon = icon;
        slot->item.caption = caption;
        show(*slot);
    }
}

std::vector<std::string> YVButtonBar::captions() const {
    std::vector<std::string> texts;
    // The texts come from the labels, so this returns what is shown now, lit captions included.
    for (const Slot& slot : slots_) texts.push_back(slot.caption->text());
    return texts;
}

std::shared_ptr<ui::Button> YVButtonBar::buttonFor(std::string_view key) const {
    const Slot* slot = slotFor(key);
    return slot ? slot->button : nullptr;
}

std::shared_ptr<ui::Button> YVButtonBar::buttonAt(long place) const {
    if (place < 0 || place >= static_cast<long>(slots_.size())) return nullptr;
    return slots_[static_cast<std::size_t>(place)].button;
}

std::shared_ptr<ui::ImageView> YVButtonBar::iconFor(std::string_view key) const {
    const Slot* slot = slotFor(key);
    return slot ? slot->icon : nullptr;
}

std::shared_ptr<ui::Label> YVButtonBar::captionFor(std::string_view key) const {
    const Slot* slot = slotFor(key);
    return slot ? slot->caption : nullptr;
}

// A linear search that returns the first slot with the key; with duplicate keys, the later slots
// cannot be reached by key.
const YVButtonBar::Slot* YVButtonBar::slotFor(std::string_view key) const {
    for (const Slot& slot : slots_)
        if (slot.item.key == key) return &slot;
    return nullptr;
}

YVButtonBar::Slot* YVButtonBar::slotFor(std::string_view key) {
    for (Slot& slot : slots_)
        if (slot.item.key == key) return &slot;
    return nullptr;
}
