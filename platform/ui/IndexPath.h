// A position in a sectioned list: a section and a row (tables) or an item
// (collections). Index paths are values; `make` wraps one in an object for
// notification bodies and other dynamic values.
#pragma once

#include <compare>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"

namespace ui {

class IndexPath : public fnd::Object {
public:
    long section = 0;
    long row = 0;

    IndexPath() = default;
    IndexPath(long row, long section) : section(section), row(row) {}
    IndexPath(const IndexPath& other) : fnd::Object(), section(other.section), row(other.row) {}
    IndexPath& operator=(const IndexPath& other) {
        section = other.section;
        row = other.row;
        return *this;
    }

    // `indexPathForRow:inSection:` / `indexPathForItem:inSection:`.
    static IndexPath forRow(long row, long section) { return {row, section}; }
    static IndexPath forItem(long item, long section) { return {item, section}; }
    // The same position as a shared object.
    static std::shared_ptr<IndexPath> make(long row, long section);

    long item() const { return row; }

    bool operator==(const IndexPath& other) const { return section == other.section && row == other.row; }
    std::strong_ordering operator<=>(const IndexPath& other) const {
        if (auto c = section <=> other.section; c != 0) return c;
        return row <=> other.row;
    }

    bool isEqual(const fnd::Object& other) const override;
    std::string description() const override;
};

}  // namespace ui
