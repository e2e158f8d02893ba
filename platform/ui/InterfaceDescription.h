// Interface descriptions (storyboards and nibs) as parsed from our JSON
// format, checked and ready to be instantiated. See Storyboard.h for the
// format. Everything here is immutable once loaded and shared by every
// screen made from it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Control.h"

namespace ui {

struct OutletDescription {
    std::string name;
    std::vector<std::string> targets;  // object ids, "owner" for the file's owner
    bool collection = false;
};

struct ActionDescription {
    std::string source;  // id of the control
    ControlEvents events = ControlEvent::TouchUpInside;
    std::string selector;
    std::string target = "owner";
};

struct NibDescription;

// One object: a view (with subviews) or a plain object.
struct ObjectDescription {
    std::string id;
    std::string className;
    bool isView = false;
    // Every key that is not structure: properties applied through PropertyAppliers.
    fnd::Dictionary properties;
    std::vector<std::shared_ptr<const ObjectDescription>> subviews;
    std::vector<OutletDescription> outlets;
    // Table cells: reusable prototypes (each a nib of its own, keyed by
    // reuse identifier) and static sections (raw, for the table layer).
    std::vector<std::pair<std::string, std::shared_ptr<const NibDescription>>> prototypes;
    fnd::Value staticSections;
};

// A set of objects made together with an owner: a nib, a scene's content, a prototype cell.
struct NibDescription {
    std::string file;
    std::vector<std::shared_ptr<const ObjectDescription>> objects;  // top-level objects in order
    std::vector<OutletDescription> ownerOutlets;
    std::vector<ActionDescription> actions;
};

enum class SegueKind { Push, Modal };

struct SegueDescription {
    std::string identifier;
    SegueKind kind = SegueKind::Push;
    std::string destination;  // scene id
    std::string trigger;      // id of a control whose tap performs it, or empty
};

struct SceneDescription {
    std::string identifier;
    std::string className;
    // Controller properties: "title", "navigationItem", "tabBarItem", "navigationBar", …
    fnd::Dictionary properties;
    // The scene's view (objects[0] when hasView) and other objects with their connections.
    std::shared_ptr<const NibDescription> content;
    bool hasView = false;
    std::vector<SegueDescription> segues;
    // Related scenes: a navigation controller's stack, a tab bar controller's tabs.
    std::vector<std::string> viewControllers;

    const SegueDescription* segue(const std::string& identifier) const;
};

}  // namespace ui
