// Reading outlet collections of the detail cells: the view at a position,
// nothing past the collection's end or once the view is gone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"

namespace outlets {

template <class T>
std::shared_ptr<T> at(const std::vector<std::weak_ptr<T>>& collection, std::size_t position) {
    return position < collection.size() ? collection[position].lock() : nullptr;
}

inline void setText(const std::vector<std::weak_ptr<ui::Label>>& collection, std::size_t position,
                    const std::string& text) {
    if (auto label = at(collection, position)) label->setText(text);
}

inline void setText(const std::weak_ptr<ui::Label>& outlet, const std::string& text) {
    if (auto label = outlet.lock()) label->setText(text);
}

}  // namespace outlets
