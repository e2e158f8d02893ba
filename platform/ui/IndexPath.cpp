/*
 * Object behaviour for index paths: registration by name, a shared-object factory, equality across
 * objects and a printable description.
 */
#include "platform/ui/IndexPath.h"

#include "platform/foundation/Format.h"

QD_REGISTER_CLASS_AS(ui::IndexPath, "IndexPath");

namespace ui {

std::shared_ptr<IndexPath> IndexPath::make(long row, long section) { return std::make_shared<IndexPath>(row, section); }

bool IndexPath::isEqual(const fnd::Object& other) const {
    const auto* path = dynamic_cast<const IndexPath*>(&other);
    return path && *path == *this;
}

std::string IndexPath::description() const {
    // Prints the section before the row, so row 3 in section 1 gives "1 - 3".
    return fnd::format("<IndexPath: {length = 2, path = %ld - %ld}>", section, row);
}

}  // namespace ui
