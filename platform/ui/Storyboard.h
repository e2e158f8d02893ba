// Storyboards: the screens of one JSON description under
// resources/storyboards/<name>.json, made by identifier.
//
// Format (every key optional unless said otherwise):
//   { "initialScene": "nav",
//     "scenes": [
//       { "id": "nav", "class": "NavigationController",           (required: id, class)
//         "viewControllers": ["first"],                           the stack or the tabs
//         "navigationBar": {"translucent": false, "barTintColor": "#23ACC4"} },
//       { "id": "first", "class": "LoginScreen", "title": "…",
//         "navigationItem": {"title": "…", "hidesBackButton": true},
//         "tabBarItem": {"title": "…", "image": "name", "tag": 0},
//         "view": { "class": "View", "id": "root", "frame": [0, 0, 320, 568],
//                   "backgroundColor": "#FFFFFF", "subviews": [
//                     {"class": "TextField", "id": "name", "placeholder": "…", "tag": 3},
//                     {"class": "Button", "id": "go", "titles": {"normal": "登录"}} ] },
//         "objects": [ {"class": "Helper", "id": "helper", "outlets": {"field": "name"}} ],
//         "outlets": {"nameTF": "name", "buttons": ["go"]},      owner outlets; a list = collection
//         "actions": [ {"from": "go", "event": "touchUpInside", "selector": "login:", "to": "owner"} ],
//         "segues": [ {"id": "regist", "kind": "push", "destination": "second", "from": "go"} ] } ] }
// A view may carry "outlets" of its own, "delegate"-style links to ids or
// "owner", and for tables "prototypes" (cells with a "reuseIdentifier") and
// "staticSections". Every other key is a property (PropertyAppliers.h).
//
// A storyboard is read and checked once per process; a fault (unknown class,
// outlet, action, property, id, scene) throws an InterfaceError naming the
// file and the culprit. Scenes' views load when a screen's view is first
// used, so description frames come first and the screen's own code after.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/InterfaceLoader.h"

namespace ui {

class ViewController;

class Storyboard : public fnd::Object {
public:
    // `storyboardWithName:bundle:`; throws InterfaceError for a missing or bad file.
    static std::shared_ptr<Storyboard> storyboardWithName(const std::string& name);
    // Whether resources/storyboards/<name>.json exists.
    static bool exists(const std::string& name);
    // Forgets the storyboards read so far (tests that change the resources folder).
    static void clearCache();

    explicit Storyboard(std::shared_ptr<const StoryboardDescription> description);

    const std::string& file() const { return description_->file; }
    std::shared_ptr<ViewController> instantiateInitialViewController();
    // A new screen of the scene; an unknown identifier throws InterfaceError.
    std::shared_ptr<ViewController> instantiateViewControllerWithIdentifier(const std::string& identifier);

    // Builds the scene's view for its screen (ViewController::loadView).
    void loadSceneView(ViewController& controller);

private:
    std::shared_ptr<const StoryboardDescription> description_;
};

}  // namespace ui
