// Reads interface descriptions from JSON, checks them against the class
// registry, the outlet tables and the property appliers (throwing an
// InterfaceError at the first fault), and makes objects from them.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/InterfaceDescription.h"

namespace ui {

struct StoryboardDescription {
    std::string file;
    std::string initialScene;
    std::vector<std::shared_ptr<const SceneDescription>> scenes;

    const SceneDescription* scene(const std::string& identifier) const;
};

// The objects made from one nib description.
struct NibInstance {
    std::vector<fnd::ObjectPtr> topLevelObjects;
    std::map<std::string, fnd::ObjectPtr> objectsById;
};

namespace interface {

// resources/<folder>/<name>.json, and whether it exists.
std::filesystem::path descriptionPath(const std::string& folder, const std::string& name);
bool descriptionExists(const std::string& folder, const std::string& name);

// The parsed JSON of a description file, or an InterfaceError.
fnd::Value readFile(const std::string& path, const std::string& file);

std::shared_ptr<const StoryboardDescription> parseStoryboard(const std::string& file, const fnd::Value& json);
std::shared_ptr<const NibDescription> parseNib(const std::string& file, const fnd::Value& json);

// Makes the objects, applies their properties, connects outlets (of the
// owner and of the objects) and actions, then sends awakeFromNib to every
// view made. The owner is "owner" in the description.
NibInstance instantiate(const NibDescription& nib, const fnd::ObjectPtr& owner);

}  // namespace interface

}  // namespace ui
