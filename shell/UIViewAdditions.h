// Additions every screen uses on views: loading a view from the nib named
// after its class, and setting one part of a frame at a time.
#pragma once

#include <memory>

#include "platform/foundation/Log.h"
#include "platform/ui/Nib.h"
#include "platform/ui/View.h"

// `loadMainNib` — the first top-level object of the nib named like the class,
// or nothing (logged) when there is none or it is of another class.
template <class T>
std::shared_ptr<T> loadMainNib() {
    std::string name = fnd::demangledClassName(typeid(T));
    if (!ui::Nib::exists(name)) {
        fnd::log("loadMainNib: no nib %@", name);
        return nullptr;
    }
    auto objects = ui::Nib::loadNibNamed(name, nullptr);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<T>(objects.front());
}

// `loabNib` — the nib named like the class, by the name tables register nibs with.
template <class T>
std::string loabNib() {
    return fnd::demangledClassName(typeid(T));
}

void setZeroOrigin(ui::View& view);
void setFrameX(ui::View& view, double x);
void setFrameY(ui::View& view, double y);
void setFrameWidth(ui::View& view, double width);
void setFrameHeight(ui::View& view, double height);
void setCenterX(ui::View& view, double x);
void setCenterY(ui::View& view, double y);
void setSize(ui::View& view, ui::Size size);
void setPoint(ui::View& view, ui::Point point);
inline ui::Size size(const ui::View& view) { return view.frame().size; }
inline ui::Point origin(const ui::View& view) { return view.frame().origin; }
inline double getFrameRight(const ui::View& view) { return view.frame().origin.x + view.frame().size.width; }
inline double getFrameBottom(const ui::View& view) { return view.frame().origin.y + view.frame().size.height; }
