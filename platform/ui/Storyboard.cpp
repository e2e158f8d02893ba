/*
 * Loads storyboards from JSON descriptions and turns their scenes into view controllers.
 * storyboardWithName reads the main file and any folder parts, parses them into one description,
 * and keeps the result in a process-wide cache keyed by name, so later calls return the same
 * object until clearCache. instantiateViewControllerWithIdentifier creates the scene's class
 * through the class registry, applies its properties, builds any child scenes for navigation or
 * tab controllers, and then calls awakeFromNib. The view is built later by loadSceneView, which
 * instantiates the scene content with the controller as owner and wires each segue trigger to
 * performSegueWithIdentifier.
 */
#include "platform/ui/Storyboard.h"

#include <map>
#include <vector>

#include "platform/foundation/OwnerBound.h"
#include "platform/ui/InterfaceError.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PropertyAppliers.h"
#include "platform/ui/StoryboardParts.h"
#include "platform/ui/TabBarController.h"

namespace ui {

namespace {

// Holds every storyboard read so far, by name. It is a function-local static, so it is created on
// first use.
std::map<std::string, std::shared_ptr<Storyboard>>& cache() {
    static std::map<std::string, std::shared_ptr<Storyboard>> storyboards;
    return storyboards;
}

}  // namespace

bool Storyboard::exists(const std::string& name) {
    // True when the main file exists or the folder holds at least one part file.
    return interface::descriptionExists("storyboards", name) || !interface::storyboardPartFiles(name).empty();
}

std::shared_ptr<Storyboard> Storyboard::storyboardWithName(const std::string& name) {
    // A cached storyboard is returned as the same shared instance, so its files are not read
    // again.
    if (auto it = cache().find(name); it != cache().end()) return it->second;
    std::string file = name + ".json";
    std::vector<interface::StoryboardPart> parts;
    auto folderParts = interface::storyboardPartFiles(name);
    // The folder alone may hold a storyboard; without either, the missing main file is the error.
    if (interface::descriptionExists("storyboards", name) || folderParts.empty()) {
        parts.push_back({file, interface::readFile(interface::descriptionPath("storyboards", name).string(), file)});
    }
    for (const auto& path : folderParts) {
        // Part names keep the folder, e.g. "Main/account.json" for the name "Main", so an error
        // points at the part it came from.
        std::string partFile = name + "/" + path.filename().string();
        parts.push_back({partFile, interface::readFile(path.string(), partFile)});
    }
    // The whole storyboard is named after the main file (e.g. "Main.json"), even when only folder
    // parts exist.
    auto storyboard = std::make_shared<Storyboard>(interface::parseStoryboard(file, parts));
    // The storyboard is cached only after parsing returns, so a throwing parse leaves nothing
    // cached and the next call reads the files again.
    cache()[name] = storyboard;
    return storyboard;
}

void Storyboard::clearCache() { cache().clear(); }

Storyboard::Storyboard(std::shared_ptr<const StoryboardDescription> description)
    : description_(std::move(description)) {}

std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController() {
    // A storyboard without an initial scene yields nullptr rather than an error.
    if (description_->initialScene.empty()) return nullptr;
    return instantiateViewControllerWithIdentifier(description_->initialScene);
}

std::shared_ptr<ViewController> Storyboard::instantiateViewControllerWithIdentifier(const std::string& identifier) {
    std::shared_ptr<const SceneDescription> scene;
    for (const auto& candidate : description_->scenes) {
        if (candidate->identifier == identifier) scene = candidate;
    }
    if (!scene) throw InterfaceError(file(), identifier, "no scene with the identifier");
    // A null result from the registry is reported as an unknown view controller class.
    auto controller = fnd::ClassRegistry::shared().createAs<ViewController>(scene->className);
    if (!controller) throw InterfaceError(file(), scene->className, "unknown view controller class");
    // The storyboard and scene are attached before the properties are applied; loadSceneView later
    // finds the scene through sceneDescription().
    controller->setStoryboard(self<Storyboard>(), scene);

    PropertyContext context;
    context.file = file();
    for (const auto& [key, value] : scene->properties)
        PropertyAppliers::shared().apply(*controller, key, value, context);

    std::vector<std::shared_ptr<ViewController>> related;
    // Each child identifier is instantiated recursively, so a child that is itself a navigation or
    // tab controller gets its own children first.
    for (const auto& child : scene->viewControllers) related.push_back(instantiateViewControllerWithIdentifier(child));
    // Only navigation and tab controllers take the list; for any other class the children built
    // above are not attached.
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(controller)) {
        navigation->setViewControllers(related, false);
    } else if (auto tabs = std::dynamic_pointer_cast<TabBarController>(controller)) {
        tabs->setViewControllers(related);
    }
    // awakeFromNib runs last, after the properties and children are in place.
    controller->awakeFromNib();
    return controller;
}

void Storyboard::loadSceneView(ViewController& controller) {
    const auto& scene = controller.sceneDescription();
    // For a controller without a scene, or a scene without a view, this returns without building
    // anything.
    if (!scene || !scene->hasView) return;
    auto instance = interface::instantiate(*scene->content, controller.shared_from_this());
    // A view already set on the controller is kept; the first top-level object is then not
    // installed, but it is still removed from the list below.
    if (!controller.isViewLoaded())
        controller.setView(std::dynamic_pointer_cast<View>(instance.topLevelObjects.front()));
    for (const auto& segue : scene->segues) {
        // A trigger id that is missing, or that names an object other than a Control, is skipped.
        auto control = std::dynamic_pointer_cast<Control>(instance.objectsById[segue.trigger]);
        if (!control) continue;
        // The identifier is copied so the block owns its own string.
        std::string identifier = segue.identifier;
        // The block is bound to the controller through bindToOwner, tagged "segue:<id>", and fires
        // on touch up inside.
        control->addTarget(TargetAction::block(fnd::bindToOwner<const fnd::ObjectPtr&>(
                                                   &controller,
                                                   [&controller, identifier](const fnd::ObjectPtr& sender) {
                                                       controller.performSegueWithIdentifier(identifier, sender);
                                                   }),
                                               "segue:" + identifier),
                           ControlEvent::TouchUpInside);
    }
    // The first top-level object is the scene's view, handled above; the rest go to the controller
    // to keep.
    instance.topLevelObjects.erase(instance.topLevelObjects.begin());
    controller.retainDescriptionObjects(std::move(instance.topLevelObjects));
}

}  // namespace ui
