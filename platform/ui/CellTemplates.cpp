/*
 * Holds prototype cells by reuse identifier as an object associated with a view, fetched by of().
 * makeCell instantiates the matching prototype's interface with the owner and returns its first
 * top-level object as a view.
 */
#include "platform/ui/CellTemplates.h"

#include <algorithm>

#include "platform/ui/InterfaceLoader.h"

namespace ui {

const void* CellTemplates::associationKey() {
    // Only the address of this static serves as the association key; its value plays no part.
    static const char key = 0;
    return &key;
}

std::shared_ptr<CellTemplates> CellTemplates::of(const View& view) {
    // This is null when no templates are associated or the associated object is another type.
    return std::dynamic_pointer_cast<CellTemplates>(view.associatedObject(associationKey()));
}

bool CellTemplates::hasPrototype(const std::string& reuseIdentifier) const {
    return std::any_of(prototypes.begin(), prototypes.end(), [&](const auto& p) { return p.first == reuseIdentifier; });
}

ViewPtr CellTemplates::makeCell(const std::string& reuseIdentifier) const {
    for (const auto& [identifier, nib] : prototypes) {
        if (identifier != reuseIdentifier) continue;
        // The first prototype with the identifier is used. The result is null if there are no
        // top-level objects, the first one is not a view, or nothing matches.
        auto instance = interface::instantiate(*nib, owner.lock());
        return instance.topLevelObjects.empty() ? nullptr
                                                : std::dynamic_pointer_cast<View>(instance.topLevelObjects.front());
    }
    return nullptr;
}

}  // namespace ui
