// Nibs: one JSON description per nib under resources/nibs/<name>.json,
//   { "owner": "OwnerClass", "objects": [ view trees or objects… ],
//     "outlets": { owner outlets }, "actions": [ … ] }
// with the same object format as storyboard scenes (Storyboard.h). Loading
// makes the top-level objects in order and connects them to the owner.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/InterfaceDescription.h"

namespace ui {

class Nib {
public:
    static bool exists(const std::string& name);
    // The checked description, read once per process; InterfaceError when missing or bad.
    static std::shared_ptr<const NibDescription> description(const std::string& name);
    // `loadNibNamed:owner:options:`: the top-level objects, connected.
    static std::vector<fnd::ObjectPtr> loadNibNamed(const std::string& name, const fnd::ObjectPtr& owner);
    static void clearCache();
};

}  // namespace ui
