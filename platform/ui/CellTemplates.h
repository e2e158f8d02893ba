// The table cells an interface description gives a table view: prototypes
// made by reuse identifier, and static sections kept as described. The
// loader attaches them to the described view as an associated object under
// associationKey(); the table layer reads them from there.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/InterfaceDescription.h"
#include "platform/ui/View.h"

namespace ui {

class CellTemplates : public fnd::Object {
public:
    static const void* associationKey();
    // The templates attached to a view, if any.
    static std::shared_ptr<CellTemplates> of(const View& view);

    std::vector<std::pair<std::string, std::shared_ptr<const NibDescription>>> prototypes;
    fnd::Value staticSections;
    // The owner of the description the cells came from ("owner" in them).
    std::weak_ptr<fnd::Object> owner;

    bool hasPrototype(const std::string& reuseIdentifier) const;
    // A new cell made from the prototype, or nothing for an unknown identifier.
    ViewPtr makeCell(const std::string& reuseIdentifier) const;
};

}  // namespace ui
