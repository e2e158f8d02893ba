// A vertical stack: the container's arranged views placed top to bottom,
// inside the insets, with `spacing` between neighbours. Each view takes the
// height it measures: its own height as it stands, or, for an item that asks
// for it (and for a view with a layout of its own), its fitting height at
// the width it is given. An item may keep a slot of a fixed height whatever
// its view measures (a picture that arrives later at its own size): the view
// is centred in the slot and nothing below it moves. Hidden views take no
// room. Horizontally a view keeps its own x and width, fills the width
// inside the insets, or is centred in the container.
//
// Laid out again whenever an arranged view changes its size, is shown or
// hidden, or is added or removed, in the container's next layout pass (or
// at once with layoutIfNeeded). With `resizesContainer` the container's
// height follows its content, so a stack inside a stack grows its parent.
//
//     auto stack = std::make_shared<ui::VStackLayout>(ui::EdgeInsets{10, 0, 10, 0}, 8);
//     ui::Layout::install(form, stack);
//     stack->addView(titleLabel, {.alignment = ui::VStackLayout::Alignment::Fill, .fitting = true});
//     stack->addView(picture, {.slotHeight = 120, .spaceAfter = 10});
//
// The room an arranged view takes is measured, not read back from where it
// stands, so a stack measures its content (contentHeight) before placing it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Layout.h"

namespace ui {

class View;

class VStackLayout : public Layout {
public:
    enum class Alignment {
        Own,     // the view's own x and width
        Fill,    // the container's width inside the insets
        Centre,  // its own width, centred in the container
    };

    struct Item {
        Alignment alignment = Alignment::Own;
        // Measure the view at its width (sizeThatFits) instead of taking its own height.
        bool fitting = false;
        // The room the item takes whatever its view measures; the view is centred in it.
        std::optional<double> slotHeight = std::nullopt;
        // Room above and below the item, on top of the spacing (also above
        // the first item and below the last).
        double spaceBefore = 0;
        double spaceAfter = 0;
    };

    explicit VStackLayout(EdgeInsets insets = {}, double spacing = 0) : insets(insets), spacing(spacing) {}

    EdgeInsets insets;
    double spacing = 0;
    bool resizesContainer = false;

    // Adds the view to the end of the stack and, when the layout is set on
    // a container, to the container's subviews.
    void addView(const std::shared_ptr<View>& view, Item item);
    void addView(const std::shared_ptr<View>& view);
    // Takes the view out of the stack (it stays where it is in the tree).
    void removeView(const std::shared_ptr<View>& view);
    std::vector<std::shared_ptr<View>> arrangedViews() const;

    // The height the content needs: the bottom of the last visible item
    // with its room below it and the bottom inset.
    double contentHeight(const View& container) const;

    Size sizeThatFits(const View& container, Size size) const override;

protected:
    void apply(View& container) override;
    void containerDidChange(const std::shared_ptr<View>& container) override { container_ = container; }

private:
    struct Entry {
        std::weak_ptr<View> view;
        Item item;
    };
    // The arranged views still in the container and shown.
    std::vector<std::pair<std::shared_ptr<View>, Item>> visible(const View& container) const;
    double widthOf(const View& view, const Item& item, double containerWidth) const;
    double heightOf(const View& view, const Item& item, double width) const;

    std::vector<Entry> entries_;
    std::weak_ptr<View> container_;
};

}  // namespace ui
