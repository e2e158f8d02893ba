/*
 * Turns interface description JSON into immutable descriptions and makes live objects from them. A
 * Parser checks one file at a time: every class is made once as a probe instance, and properties,
 * outlets and actions are checked on those probes with the same lookups used later, so a
 * description that parses will connect. Storyboards are parsed part by part; initial scene, segue
 * destinations and related scenes are checked only after every part is in, so references may cross
 * parts. A Builder then makes the objects of one nib description in fixed phases: make, apply
 * properties, connect outlets, add actions, and finally send awakeFromNib.
 */
#include "platform/ui/InterfaceLoader.h"

#include <algorithm>
#include <functional>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Json.h"
#include "platform/ui/CellTemplates.h"
#include "platform/ui/InterfaceError.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/PropertyAppliers.h"
#include "platform/ui/StoryboardParts.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace ui {

// Linear search by identifier, null when absent; identifiers are unique because parseStoryboard
// rejects duplicates.
const SceneDescription* StoryboardDescription::scene(const std::string& identifier) const {
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s->identifier == identifier; });
    return it == scenes.end() ? nullptr : it->get();
}

// Returns a pointer into `segues`, valid while this scene lives; segue identifiers are not checked
// for uniqueness, so the first match wins.
const SegueDescription* SceneDescription::segue(const std::string& id) const {
    auto it = std::find_if(segues.begin(), segues.end(), [&](const auto& s) { return s.identifier == id; });
    return it == segues.end() ? nullptr : &*it;
}

namespace interface {

namespace {

// JSON event names for actions, matched exactly and case-sensitively; an action with no "event"
// keeps ActionDescription's default of TouchUpInside.
const std::pair<std::string_view, ControlEvents> kEvents[] = {
    {"touchDown", ControlEvent::TouchDown},
    {"touchDownRepeat", ControlEvent::TouchDownRepeat},
    {"touchDragInside", ControlEvent::TouchDragInside},
    {"touchDragOutside", ControlEvent::TouchDragOutside},
    {"touchDragEnter", ControlEvent::TouchDragEnter},
    {"touchDragExit", ControlEvent::TouchDragExit},
    {"touchUpInside", ControlEvent::TouchUpInside},
    {"touchUpOutside", ControlEvent::TouchUpOutside},
    {"touchCancel", ControlEvent::TouchCancel},
    {"valueChanged", ControlEvent::ValueChanged},
    {"editingDidBegin", ControlEvent::EditingDidBegin},
    {"editingChanged", ControlEvent::EditingChanged},
    {"editingDidEnd", ControlEvent::EditingDidEnd},
    {"editingDidEndOnExit", ControlEvent::EditingDidEndOnExit},
};

// Reserved id for the file's owner: no object may take it, and lookUp and Builder::find resolve it
// to the owner.
const char* const kOwner = "owner";

// Keys the parser reads itself rather than property keys; "reuseIdentifier" is listed so a
// prototype's identifier is not checked as a property of its class.
bool isStructural(std::string_view key) {
    static const std::string_view keys[] = {"id",         "class",          "subviews",       "outlets",
                                            "prototypes", "staticSections", "reuseIdentifier"};
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// Checks one description file. Classes are checked on a probe instance of
// each, made once, so outlets, actions and properties are checked with the
// same lookups that will connect them.
class Parser {
public:
    // The file name goes into every error this parser throws, so each storyboard part names
    // itself.
    explicit Parser(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& name, const std::string& what) const {
        throw InterfaceError(file_, name, what);
    }

    // One probe per class name for the life of this Parser; a class the registry cannot create
    // fails here, before any of its keys are looked at.
    fnd::ObjectPtr probe(const std::string& className) {
        if (auto it = probes_.find(className); it != probes_.end()) return it->second;
        auto object = fnd::ClassRegistry::shared().create(className);
        if (!object) fail(className, "unknown class");
        probes_[className] = object;
        return object;
    }

    // The value must be non-empty text; a missing "class" in an object fails as missing "class" in
    // "object".
    std::string text(const fnd::Value& json, std::string_view key, const std::string& where) const {
        const auto& value = json[key];
        if (!value.isText() || value.text().empty()) fail(where, "missing \"" + std::string(key) + "\" in");
        return value.text();
    }

    // The content of a nib or scene: objects with their connections.
    std::shared_ptr<NibDescription> content(const std::vector<const fnd::Value*>& objects, const fnd::Value& outlets,
                                            const fnd::Value& actions, const fnd::ObjectPtr& ownerProbe) {
        // Each content gets a fresh scope, so ids are local to one nib, scene or prototype cell; a
        // prototype's outlets can reach only its own ids and the owner.
        Scope scope;
        scope.owner = ownerProbe;
        auto nib = std::make_shared<NibDescription>();
        nib->file = file_;
        // Objects are parsed in order and register their ids as they go; outlet targets are not
        // checked until all of them are known.
        for (const auto* json : objects) nib->objects.push_back(object(*json, scope, ownerProbe));
        if (!outlets.isNil()) {
            // A nib with "outlets" at top level but no "owner" class fails here.
            if (!ownerProbe) fail(kOwner, "outlets need an owner class for");
            nib->ownerOutlets = outletList(outlets, ownerProbe, kOwner, scope);
        }
        // Checking after every object is parsed lets an outlet point to an id defined later in the
        // file; the check sets the outlet on the probe and fails if the target's class does not
        // fit.
        for (const auto& pending : scope.pendingOutlets) checkOutletTargets(pending.first, pending.second, scope);
        for (const auto& outlet : nib->ownerOutlets) checkOutletTargets(ownerProbe, outlet, scope);
        for (const auto& json : actions.array()) nib->actions.push_back(action(json, scope));
        return nib;
    }

    // "kind" defaults to push when absent; "from" is optional and leaves the trigger empty.
    SegueDescription segue(const fnd::Value& json) const {
        SegueDescription segue;
        segue.identifier = text(json, "id", "segue");
        segue.destination = text(json, "destination", segue.identifier);
        segue.trigger = json["from"].text();
        const auto& kind = json["kind"];
        if (kind.isNil() || kind.text() == "push") {
            segue.kind = SegueKind::Push;
        } else if (kind.text() == "modal") {
            segue.kind = SegueKind::Modal;
        } else {
            // The error names the unknown kind value itself.
            fail(kind.stringValue(), "unknown segue kind");
        }
        return segue;
    }

private:
    // `ids` maps object ids to probe instances; `pendingOutlets` holds each object's outlets with
    // its probe until their targets can be checked.
    struct Scope {
        fnd::ObjectPtr owner;
        std::map<std::string, fnd::ObjectPtr> ids;
        std::vector<std::pair<fnd::ObjectPtr, OutletDescription>> pendingOutlets;
    };

    // Parses one object and, recursively, its subviews and prototypes; the class is checked first
    // because every later check runs on its probe.
    std::shared_ptr<ObjectDescription> object(const fnd::Value& json, Scope& scope, const fnd::ObjectPtr& ownerProbe) {
        if (!json.isDictionary()) fail("object", "an object description must be a dictionary:");
        auto description = std::make_shared<ObjectDescription>();
        description->className = text(json, "class", "object");
        auto instance = probe(description->className);
        // Whether the object is a view is decided from its probe instance, not from any key in the
        // JSON.
        description->isView = fnd::isKindOf<View>(instance);
        description->id = json["id"].text();
        if (!description->id.empty()) {
            // An id may appear once per scope and may never be "owner", which keeps lookUp
            // unambiguous.
            if (description->id == kOwner || scope.ids.count(description->id)) fail(description->id, "duplicate id");
            scope.ids[description->id] = instance;
        }
        // Every remaining key must be a property the appliers know for this class; the raw value
        // is stored and only applied when objects are made.
        for (const auto& [key, value] : json.dictionary()) {
            if (isStructural(key)) continue;
            if (!PropertyAppliers::shared().knows(*instance, key)) {
                fail(key, "unknown property of " + description->className + ":");
            }
            description->properties.set(key, value);
        }
        const auto& subviews = json["subviews"];
        // "subviews" is allowed only on views, and each child must itself be a view.
        if (!subviews.isNil() && !description->isView)
            fail(description->className, "subviews of a class that is no view:");
        for (const auto& child : subviews.array()) {
            auto sub = object(child, scope, ownerProbe);
            if (!sub->isView) fail(sub->className, "a subview that is no view:");
            description->subviews.push_back(std::move(sub));
        }
        // The object's outlets are listed now but their targets are checked in content, once every
        // id in the scope exists.
        description->outlets = outletList(json["outlets"], instance, description->className, scope);
        for (const auto& outlet : description->outlets) scope.pendingOutlets.emplace_back(instance, outlet);
        // Each prototype becomes its own nib content with its own scope, sharing the scene's owner
        // probe; its "reuseIdentifier" is required.
        for (const auto& prototype : json["prototypes"].array()) {
            auto identifier = text(prototype, "reuseIdentifier", "prototype");
            description->prototypes.emplace_back(identifier,
                                                 content({&prototype}, fnd::Value(), fnd::Value(), ownerProbe));
        }
        // Static sections are kept raw for the table layer; nothing in them is checked here.
        description->staticSections = json["staticSections"];
        return description;
    }

    // Reads a dictionary of outlet name to id or list of ids; the JSON form must match the
    // registry: {"buttons": ["a", "b"]} suits only a collection outlet and gives targets a and b.
    std::vector<OutletDescription> outletList(const fnd::Value& json, const fnd::ObjectPtr& holder,
                                              const std::string& holderName, Scope&) const {
        std::vector<OutletDescription> list;
        if (json.isNil()) return list;
        if (!json.isDictionary()) fail(holderName, "outlets must be a dictionary in");
        for (const auto& [name, target] : json.dictionary()) {
            const auto* entry = OutletRegistry::shared().findOutlet(*holder, name);
            if (!entry) fail(name, "unknown outlet of " + holderName + ":");
            OutletDescription outlet;
            outlet.name = name;
            outlet.collection = target.isArray();
            if (outlet.collection != entry->collection) {
                fail(name, entry->collection ? "an outlet collection needs a list:" : "a single outlet needs one id:");
            }
            if (outlet.collection) {
                for (const auto& id : target.array()) outlet.targets.push_back(id.stringValue());
            } else {
                outlet.targets.push_back(target.stringValue());
            }
            list.push_back(std::move(outlet));
        }
        return list;
    }

    // "owner" resolves to the owner only when there is one; without an owner it falls through and
    // fails as an unknown id, since no object may use that id.
    fnd::ObjectPtr lookUp(const std::string& id, const Scope& scope) const {
        if (id == kOwner && scope.owner) return scope.owner;
        auto it = scope.ids.find(id);
        if (it == scope.ids.end()) fail(id, "link to an unknown id");
        return it->second;
    }

    void checkOutletTargets(const fnd::ObjectPtr& holder, const OutletDescription& outlet, const Scope& scope) const {
        // The entry is found again on the same holder and name that outletList already checked.
        const auto* entry = OutletRegistry::shared().findOutlet(*holder, outlet.name);
        for (const auto& id : outlet.targets) {
            if (!entry->set(*holder, lookUp(id, scope)))
                fail(outlet.name, "outlet of another class than \"" + id + "\":");
        }
    }

    // "from" and "selector" are required and "to" defaults to "owner"; the source must be a
    // Control and the target must declare the selector as an action.
    ActionDescription action(const fnd::Value& json, const Scope& scope) const {
        ActionDescription action;
        action.source = text(json, "from", "action");
        action.selector = text(json, "selector", action.source);
        if (json["to"].isText()) action.target = json["to"].text();
        if (!fnd::isKindOf<Control>(lookUp(action.source, scope))) fail(action.source, "an action from a non-control");
        auto target = lookUp(action.target, scope);
        if (!OutletRegistry::shared().findAction(*target, action.selector)) {
            fail(action.selector, "unknown action of " + target->className() + ":");
        }
        // The event is optional; a name not in kEvents fails and names the bad event.
        if (json["event"].isText()) {
            auto it = std::find_if(std::begin(kEvents), std::end(kEvents),
                                   [&](const auto& e) { return e.first == json["event"].text(); });
            if (it == std::end(kEvents)) fail(json["event"].text(), "unknown control event");
            action.events = it->second;
        }
        return action;
    }

    std::string file_;
    std::map<std::string, fnd::ObjectPtr> probes_;
};

// Pointers into `json`, valid only while that value lives.
std::vector<const fnd::Value*> objectList(const fnd::Value& json) {
    std::vector<const fnd::Value*> list;
    for (const auto& object : json.array()) list.push_back(&object);
    return list;
}

// Parses one scene: keys outside `structure` must be properties of the controller class, and the
// view plus any other objects become one content with the controller's probe as owner.
std::shared_ptr<SceneDescription> parseScene(Parser& parser, const fnd::Value& json) {
    static const std::string_view structure[] = {"id",     "class",           "view",   "objects", "outlets", "actions",
                                                 "segues", "viewControllers", "initial"};
    auto scene = std::make_shared<SceneDescription>();
    scene->identifier = parser.text(json, "id", "scene");
    scene->className = parser.text(json, "class", scene->identifier);
    auto owner = parser.probe(scene->className);
    if (!fnd::isKindOf<ViewController>(owner))
        parser.fail(scene->className, "a scene class that is no view controller:");
    for (const auto& [key, value] : json.dictionary()) {
        if (std::find(std::begin(structure), std::end(structure), key) != std::end(structure)) continue;
        if (!PropertyAppliers::shared().knows(*owner, key))
            parser.fail(key, "unknown property of " + scene->className + ":");
        scene->properties.set(key, value);
    }
    std::vector<const fnd::Value*> objects;
    // "view" counts only when it is a dictionary; it is then objects[0], which the header's
    // hasView contract relies on.
    scene->hasView = json["view"].isDictionary();
    if (scene->hasView) objects.push_back(&json["view"]);
    for (const auto* object : objectList(json["objects"])) objects.push_back(object);
    scene->content = parser.content(objects, json["outlets"], json["actions"], owner);
    if (scene->hasView && !scene->content->objects.front()->isView)
        parser.fail(scene->identifier, "a scene view that is no view:");
    for (const auto& segue : json["segues"].array()) scene->segues.push_back(parser.segue(segue));
    // Related scene ids are stored unchecked here and verified in parseStoryboard once all parts
    // are parsed.
    for (const auto& child : json["viewControllers"].array()) scene->viewControllers.push_back(child.stringValue());
    return scene;
}

}  // namespace

std::filesystem::path descriptionPath(const std::string& folder, const std::string& name) {
    // resources/<folder>/<name>.json; for example folder "storyboards" and name "Main" give
    // resources/storyboards/Main.json.
    return fnd::Bundle::main().resourcesPath() / folder / (name + ".json");
}

bool descriptionExists(const std::string& folder, const std::string& name) {
    std::error_code error;
    // An empty name is false, and the error_code overload turns filesystem errors into false
    // instead of an exception.
    return !name.empty() && std::filesystem::is_regular_file(descriptionPath(folder, name), error);
}

// Parts live in a folder beside the storyboard file with the extension removed, e.g.
// storyboards/Main/; every .json file in it counts, sorted so the order is the same on every run.
std::vector<std::filesystem::path> storyboardPartFiles(const std::string& name) {
    std::vector<std::filesystem::path> files;
    auto folder = descriptionPath("storyboards", name).replace_extension();
    std::error_code error;
    if (name.empty() || !std::filesystem::is_directory(folder, error)) return files;
    // An iteration error ends the loop quietly and returns the files found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

fnd::Value readFile(const std::string& path, const std::string& file) {
    auto text = fnd::readFile(path);
    // Errors here use the path as the name at fault, so the log shows which file failed.
    if (!text) throw InterfaceError(file, path, "cannot read");
    auto json = fnd::json::parse(*text);
    if (!json.isDictionary()) throw InterfaceError(file, path, "not a JSON object:");
    return json;
}

std::shared_ptr<const StoryboardDescription> parseStoryboard(const std::string& file, const fnd::Value& json) {
    // A single-file storyboard is parsed as one part carrying the file's own name.
    return parseStoryboard(file, std::vector<StoryboardPart>{{file, json}});
}

std::shared_ptr<const StoryboardDescription> parseStoryboard(const std::string& file,
                                                             const std::vector<StoryboardPart>& parts) {
    auto storyboard = std::make_shared<StoryboardDescription>();
    storyboard->file = file;
    std::string initialFrom;
    for (const auto& part : parts) {
        // One Parser per part, so errors name the part's file and probes are not shared between
        // parts.
        Parser parser(part.file);
        std::string initial;
        for (const auto& sceneJson : part.json["scenes"].array()) {
            auto scene = parseScene(parser, sceneJson);
            // Scene identifiers must be unique across all parts, not just within one.
            if (storyboard->scene(scene->identifier)) parser.fail(scene->identifier, "duplicate scene");
            // Within a part, a later scene flagged "initial" replaces an earlier one, and a
            // part-level "initialScene" overrides both.
            if (sceneJson["initial"].boolValue()) initial = scene->identifier;
            storyboard->scenes.push_back(std::move(scene));
        }
        if (part.json["initialScene"].isText()) initial = part.json["initialScene"].text();
        if (initial.empty()) continue;
        // Two parts naming the first screen would make it depend on the order the files are read in.
        if (!initialFrom.empty()) parser.fail(initial, "a second initial scene (the first is in " + initialFrom + "):");
        storyboard->initialScene = initial;
        initialFrom = part.file;
    }
    // Cross-part errors are reported against the storyboard's own file name.
    Parser parser(file);
    // A storyboard may have no initial scene; only a named one that does not exist fails.
    if (!storyboard->initialScene.empty() && !storyboard->scene(storyboard->initialScene)) {
        parser.fail(storyboard->initialScene, "unknown initial scene");
    }
    // Segues and related screens may lead into another part of the same storyboard.
    for (const auto& scene : storyboard->scenes) {
        for (const auto& segue : scene->segues) {
            if (!storyboard->scene(segue.destination)) parser.fail(segue.destination, "unknown segue destination");
        }
        for (const auto& child : scene->viewControllers) {
            if (!storyboard->scene(child)) parser.fail(child, "unknown related scene");
        }
    }
    return storyboard;
}

// "owner" is optional; without it, owner outlets fail and links to "owner" fail as unknown ids.
std::shared_ptr<const NibDescription> parseNib(const std::string& file, const fnd::Value& json) {
    Parser parser(file);
    fnd::ObjectPtr owner = json["owner"].isText() ? parser.probe(json["owner"].text()) : nullptr;
    return parser.content(objectList(json["objects"]), json["outlets"], json["actions"], owner);
}

namespace {

// Makes one nib's objects; it keeps a reference to the description and `this` is captured by the
// resolve callback, so it is used in place and dropped before the description goes.
class Builder {
public:
    Builder(const NibDescription& nib, fnd::ObjectPtr owner) : nib_(nib), owner_(std::move(owner)) {
        context_.file = nib.file;
        context_.resolve = [this](const std::string& id) { return find(id); };
    }

    // Properties are applied only after every object exists so a property can resolve any id
    // through the context; awakeFromNib comes last, after all outlets and actions are connected.
    NibInstance build() {
        NibInstance instance;
        // Only top-level objects are collected here; their subviews are made inside make.
        for (const auto& description : nib_.objects) instance.topLevelObjects.push_back(make(*description));
        // `made_` is in creation order, a parent before its subviews, so properties, outlets and
        // awakeFromNib all follow that order.
        for (const auto& [object, description] : made_) configure(*object, *description);
        for (const auto& [object, description] : made_) {
            for (const auto& outlet : description->outlets) connect(*object, outlet);
        }
        if (owner_) {
            for (const auto& outlet : nib_.ownerOutlets) connect(*owner_, outlet);
        }
        for (const auto& action : nib_.actions) addAction(action);
        for (const auto& [object, description] : made_) {
            if (auto view = std::dynamic_pointer_cast<View>(object)) view->awakeFromNib();
        }
        instance.objectsById = ids_;
        return instance;
    }

private:
    // The object is recorded before its subviews are made, which gives `made_` its parent-first
    // order.
    fnd::ObjectPtr make(const ObjectDescription& description) {
        auto object = fnd::ClassRegistry::shared().create(description.className);
        if (!object) throw InterfaceError(nib_.file, description.className, "unknown class");
        if (!description.id.empty()) ids_[description.id] = object;
        made_.emplace_back(object, &description);
        if (auto view = std::dynamic_pointer_cast<View>(object)) {
            // Subviews are added in description order; they were checked to be views when the
            // description was parsed.
            for (const auto& sub : description.subviews) view->addSubview(std::static_pointer_cast<View>(make(*sub)));
        }
        return object;
    }

    // An applier refusing a key throws, since parsing accepted it only on a probe of the same
    // class.
    void configure(fnd::Object& object, const ObjectDescription& description) {
        for (const auto& [key, value] : description.properties) {
            if (!PropertyAppliers::shared().apply(object, key, value, context_)) {
                throw InterfaceError(nib_.file, key, "unknown property of " + description.className + ":");
            }
        }
        // Prototypes and static sections, when present, are attached to the view as its cell
        // templates together with the owner, for the table layer to make cells from later.
        if (description.prototypes.empty() && description.staticSections.isNil()) return;
        auto* view = dynamic_cast<View*>(&object);
        if (!view) return;
        auto templates = std::make_shared<CellTemplates>();
        templates->prototypes = description.prototypes;
        templates->staticSections = description.staticSections;
        templates->owner = owner_;
        view->setAssociatedObject(CellTemplates::associationKey(), templates);
    }

    // Returns the owner for "owner", which may be null, and null for an unknown id.
    fnd::ObjectPtr find(const std::string& id) const {
        if (id == kOwner) return owner_;
        auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : it->second;
    }

    void connect(fnd::Object& holder, const OutletDescription& outlet) {
        // The outlet is looked up again on the real instance rather than trusting the parse-time
        // probe.
        const auto* entry = OutletRegistry::shared().findOutlet(holder, outlet.name);
        if (!entry) throw InterfaceError(nib_.file, outlet.name, "unknown outlet");
        for (const auto& id : outlet.targets) {
            if (!entry->set(holder, find(id))) throw InterfaceError(nib_.file, outlet.name, "outlet of another class");
        }
    }

    // An action whose control or target cannot be found is skipped without error, e.g. one aimed
    // at "owner" when no owner is passed to instantiate.
    void addAction(const ActionDescription& description) {
        auto control = std::dynamic_pointer_cast<Control>(find(description.source));
        auto target = find(description.target);
        if (!control || !target) return;
        std::string selector = description.selector;
        // The selector is copied into the callback, which performs it on the target with the
        // sender each time the events fire.
        control->addTarget(
            TargetAction(target, selector,
                         [selector](fnd::Object& object, const fnd::ObjectPtr& sender, const std::shared_ptr<Event>&) {
                             performSelector(object, selector, sender);
                         }),
            description.events);
    }

    const NibDescription& nib_;
    fnd::ObjectPtr owner_;
    PropertyContext context_;
    std::map<std::string, fnd::ObjectPtr> ids_;
    // Objects paired with their descriptions, in creation order.
    std::vector<std::pair<fnd::ObjectPtr, const ObjectDescription*>> made_;
};

}  // namespace

// The Builder lives only for this call, which keeps its captured `this` and its reference to `nib`
// valid throughout.
NibInstance instantiate(const NibDescription& nib, const fnd::ObjectPtr& owner) { return Builder(nib, owner).build(); }

}  // namespace interface

}  // namespace ui
