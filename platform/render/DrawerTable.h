// The table from view classes to the functions that draw them. A drawer has
// two parts: `content`, drawn over the view's background and under its
// subviews (text, images, tracks), and `overlay`, drawn over the subviews
// (table separators, accessory marks). Both draw in the view's bounds
// coordinates into the given context.
//
// A view is drawn by the drawer of the most recently added class it belongs
// to, so base classes are added before their subclasses; the application
// may add drawers for its own classes (they then win over the built-ins).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"

namespace render {

class DrawerTable {
public:
    using DrawFunction = std::function<void(ui::GraphicsContext& context, ui::View& view)>;
    struct Drawer {
        DrawFunction content;
        DrawFunction overlay;
    };

    // The table with the built-in drawers of the platform's views.
    static DrawerTable& shared();
    // An empty table (shared() starts from one and adds the built-ins).
    DrawerTable() = default;

    template <class T>
    void add(std::function<void(ui::GraphicsContext&, T&)> content,
             std::function<void(ui::GraphicsContext&, T&)> overlay = {}) {
        addEntry([](const ui::View& view) { return dynamic_cast<const T*>(&view) != nullptr; },
                 {typed<T>(std::move(content)), typed<T>(std::move(overlay))});
    }

    // The drawer for the view, or nothing when no class of it has one.
    const Drawer* find(const ui::View& view) const;

private:
    using Matcher = std::function<bool(const ui::View&)>;
    struct Entry {
        Matcher matches;
        Drawer drawer;
    };

    template <class T>
    static DrawFunction typed(std::function<void(ui::GraphicsContext&, T&)> draw) {
        if (!draw) return {};
        return [draw = std::move(draw)](ui::GraphicsContext& context, ui::View& view) {
            draw(context, dynamic_cast<T&>(view));
        };
    }
    void addEntry(Matcher matches, Drawer drawer);

    std::vector<Entry> entries_;
    // Dynamic type → entry index (or -1), filled as views are drawn.
    mutable std::unordered_map<std::type_index, std::ptrdiff_t> cache_;
};

// Adds the drawers of the platform's views (labels, text inputs, buttons,
// images, switches, sliders, page dots, progress, spinners, table cells,
// bars) to the table.
void addBuiltInDrawers(DrawerTable& table);

}  // namespace render
