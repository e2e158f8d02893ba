/*
 * Builds a row or column of equal-sized slots from YVBarItem values, each an icon, a caption and a
 * custom button laid over them. Slots are found afterwards by their item's key, to light them,
 * relabel them or hand out their views. Every change redraws the slot through show, which reads
 * the item and the lit flag. placeAlongBottom docks the bar at the foot of a host view, with a
 * hairline along its top.
 */
#include "practice/toolbar/YVButtonBar.h"

#include "platform/ui/Image.h"
#include "platform/ui/TargetAction.h"
#include "shell/HexColor.h"

namespace {

// Caption colour of a lit slot; the lit icon itself comes from the item.
constexpr const char* kLitColour = "#23ACC4";

}  // namespace

YVButtonBar::YVButtonBar(const ui::Rect& frame) : ui::View(frame) {}

// The bar's size is all its slots end to end. Three items along Axis::Horizontal give 3 ×
// kButtonWidth by kButtonHeight, and each next slot starts one button width further right, or one
// height lower. No items give a bar of zero length.
std::shared_ptr<YVButtonBar> YVButtonBar::make(std::vector<YVBarItem> items, Axis axis) {
    const double count = static_cast<double>(items.size());
    const ui::Size size = axis == Axis::Horizontal ? ui::Size{kButtonWidth * count, kButtonHeight}
                                                   : ui::Size{kButtonWidth, kButtonHeight * count};
    auto bar = std::make_shared<YVButtonBar>(ui::Rect{{0, 0}, size});
    ui::Point origin{0, 0};
    for (auto& item : items) {
        bar->addSlot(std::move(item), origin);
        if (axis == Axis::Horizontal) origin.x += kButtonWidth;
        else origin.y += kButtonHeight;
    }
    return bar;
}

void YVButtonBar::addSlot(YVBarItem item, const ui::Point& origin) {
    Slot slot;
    slot.icon = std::make_shared<ui::ImageView>(ui::Rect{origin.x + 20, origin.y + 5, 24, 24});
    slot.caption = std::make_shared<ui::Label>(ui::Rect{origin.x + 11, origin.y + 33, 42, 12});
    slot.caption->setBackgroundColor(ui::Color::clearColor());
    slot.caption->setFont(ui::Font::systemFontOfSize(11));
    slot.caption->setTextAlignment(ui::TextAlignment::Center);
    slot.button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    slot.button->setFrame(ui::Rect{origin.x, origin.y, kButtonWidth, kButtonHeight});
    slot.button->accessibilityIdentifier = item.identifier;
    if (item.action) {
        // The action is copied into the block here, before the item is moved into the slot below,
        // so the button keeps its own copy. An item without an action gets a button with no
        // target.
        slot.button->addTarget(ui::TargetAction::block([action = item.action](const fnd::ObjectPtr&) { action(); }),
                               ui::ControlEvent::TouchUpInside);
    }
    slot.item = std::move(item);
    show(slot);
    addSubview(slot.icon);
    addSubview(slot.caption);
    addSubview(slot.button);  // on top, so that it takes the taps over its icon and caption
    slots_.push_back(std::move(slot));
}

void YVButtonBar::show(const Slot& slot) {
    // The lit icon is used only when the slot is lit and the item has one; the caption colour
    // follows the lit flag alone.
    const bool lit = slot.lit && !slot.item.litIcon.empty();
    slot.icon->setImage(ui::Image::imageNamed(lit ? slot.item.litIcon : slot.item.icon));
    slot.caption->setText(slot.item.caption);
    slot.caption->setTextColor(slot.lit ? BgColor::hexStringToColor(kLitColour) : ui::Color::blackColor());
}

void YVButtonBar::placeAlongBottom(const ui::ViewPtr& view) {
    if (!view) return;
    const ui::Rect bounds = view->bounds();
    // The bar becomes the view's bottom strip, full width and one button high, and it follows the
    // view's width and bottom edge; the hairline goes in at index 0 so that it lies under the
    // slots.
    setFrame(ui::Rect{0, bounds.size.height - kButtonHeight, bounds.size.width, kButtonHeight});
    autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleTopMargin;
    setBackgroundColor(ui::Color::whiteColor());
    auto rule = std::make_shared<ui::View>(ui::Rect{0, 0, bounds.size.width, 0.5});
    rule->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    rule->setBackgroundColor(ui::Color::lightGrayColor());
    insertSubviewAtIndex(rule, 0);
    view->addSubview(self<YVButtonBar>());
}

// An unknown key changes nothing, here and in every lookup by key below.
void YVButtonBar::setLit(std::string_view key, bool lit) {
    if (Slot* slot = slotFor(key)) {
        slot->lit = lit;
        show(*slot);
    }
}

bool YVButtonBar::isLit(std::string_view key) const {
    const Slot* slot = slotFor(key);
    return slot && slot->lit;
}

// Replaces the plain icon and caption but keeps the lit flag and the lit icon, then redraws.
void YVButtonBar::setLook(std::string_view key, const std::string& icon, const std::string& caption) {
    if (Slot* slot = slotFor(key)) {
        slot->item.icon = icon;
        slot->item.caption = caption;
        show(*slot);
    }
}

std::vector<std::string> YVButtonBar::captions() const {
    std::vector<std::string> texts;
    for (const Slot& slot : slots_) texts.push_back(slot.caption->text());
    return texts;
}

std::shared_ptr<ui::Button> YVButtonBar::buttonFor(std::string_view key) const {
    const Slot* slot = slotFor(key);
    return slot ? slot->button : nullptr;
}

std::shared_ptr<ui::ImageView> YVButtonBar::iconFor(std::string_view key) const {
    const Slot* slot = slotFor(key);
    return slot ? slot->icon : nullptr;
}

std::shared_ptr<ui::Label> YVButtonBar::captionFor(std::string_view key) const {
    const Slot* slot = slotFor(key);
    return slot ? slot->caption : nullptr;
}

// The first slot with the key wins, so a repeated key reaches only its first slot. The pointer is
// into slots_ and must not be kept across a later addSlot.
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
