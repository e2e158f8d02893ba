// A bar of buttons made from a list of items: each an icon over a caption,
// lit or not, and one callback. The question screens list their items (the
// practice bar, the timed bar and its "more" panel, the exam hall's footer
// and extra row) and the bar lays them out in order, 64 × 50 points each,
// side by side or one above the other, or sharing a given width; it knows
// nothing of the screen it serves.
//
// A lit item shows its lit icon and caption in #23ACC4, an unlit one its icon
// and caption in black (or the colour the screen sets). The icon carries the
// name of the picture it shows as its identifier, so a script can tell. A screen names an item by its key when it changes it
// later (`setLit`, `setLook`).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

struct YVBarItem {
    // How the screen names the item later.
    std::string key;
    std::string icon;
    // The icon while lit; "" keeps `icon`.
    std::string litIcon;
    std::string caption;
    // The button's accessibility identifier, for scripts and tests.
    std::string identifier;
    // What a tap does; bound to its owner by the screen that lists the item.
    std::function<void()> action;
    // The caption while lit; "" keeps `caption`.
    std::string litCaption = {};
};

class YVButtonBar : public ui::View {
public:
    enum class Axis { Horizontal, Vertical };

    static constexpr double kButtonWidth = 64;
    static constexpr double kButtonHeight = 50;

    // The bar at the origin, as large as its buttons need.
    static std::shared_ptr<YVButtonBar> make(std::vector<YVBarItem> items, Axis axis = Axis::Horizontal);
    // The bar in the frame, its items side by side sharing its width equally.
    static std::shared_ptr<YVButtonBar> makeAcross(std::vector<YVBarItem> items, const ui::Rect& frame);

    // Lays the bar along the bottom of the view, as wide as it and 50 high,
    // white under a hairline, its buttons from the left.
    void placeAlongBottom(const ui::ViewPtr& view);

    // Lights the item (nothing for an unknown key).
    void setLit(std::string_view key, bool lit);
    bool isLit(std::string_view key) const;
    // Lights the item at the place, from 0 (nothing for a place with no item).
    void setLitAt(long place, bool lit);
    bool isLitAt(long place) const;
    // The colour of an unlit item's caption (black unless set).
    void setUnlitCaptionColour(const ui::Color& colour);
    // The room a caption leaves at each side of its item (11 points unless
    // set; 0 lets a four-character caption of a 64-point item read whole).
    void setCaptionInset(double inset);
    // An item shows its lit look while a finger is down on it; however the
    // touch ends, the item then shows its own state again.
    void setLitWhilePressed(bool on) { litWhilePressed_ = on; }
    // Gives the item another icon and caption (the pause button's "暂停" and "开始").
    void setLook(std::string_view key, const std::string& icon, const std::string& caption);

    // The items' captions in order, as they read on screen.
    std::vector<std::string> captions() const;
    std::shared_ptr<ui::Button> buttonFor(std::string_view key) const;
    // The button at the place, from 0 (nothing for a place with no item).
    std::shared_ptr<ui::Button> buttonAt(long place) const;
    std::shared_ptr<ui::ImageView> iconFor(std::string_view key) const;
    std::shared_ptr<ui::Label> captionFor(std::string_view key) const;

    explicit YVButtonBar(const ui::Rect& frame);

private:
    struct Slot {
        YVBarItem item;
        bool lit = false;
        std::shared_ptr<ui::Button> button;
        std::shared_ptr<ui::ImageView> icon;
        std::shared_ptr<ui::Label> caption;
    };

    void addSlot(YVBarItem item, const ui::Rect& frame);
    void show(const Slot& slot, bool pressed = false);
    void pressed(const std::string& key, bool down);
    const Slot* slotFor(std::string_view key) const;
    Slot* slotFor(std::string_view key);

    std::vector<Slot> slots_;
    ui::Color unlitCaptionColour_ = ui::Color::blackColor();
    bool litWhilePressed_ = false;
};
