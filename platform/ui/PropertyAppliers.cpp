/*
 * Turns the keys and values of an interface description into object state. PropertyContext reads
 * values of a given shape, and any mismatch ends in fail, which throws an InterfaceError naming
 * the file and key. PropertyAppliers is one shared list of entries, each holding a key, a class
 * test and an apply function. Lookup scans from the newest entry back, so refinements added later
 * win. The view family's keys are registered here; the control and screen families are added by
 * the constructor.
 */
#include "platform/ui/PropertyAppliers.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/InterfaceError.h"
#include "platform/ui/View.h"

namespace ui {

namespace {

// Gives the numbers of an array of exactly `count` numbers. An empty result means the shape was
// wrong, since no caller asks for zero.
std::vector<double> numbers(const fnd::Value& value, std::size_t count) {
    std::vector<double> out;
    if (!value.isArray() || value.count() != count) return out;
    for (const auto& element : value.array()) {
        if (!element.isNumber()) return {};
        out.push_back(element.doubleValue());
    }
    return out;
}

}  // namespace

// Never returns, which is why the readers below need no value after calling it.
void PropertyContext::fail(std::string_view key, const std::string& what) const {
    throw InterfaceError(file, std::string(key), what);
}

// Fails when the id is not text, when no resolver is set, or when the resolver finds nothing.
fnd::ObjectPtr PropertyContext::object(const fnd::Value& id, std::string_view key) const {
    auto found = id.isText() && resolve ? resolve(id.text()) : nullptr;
    if (!found) fail(key, "link to an unknown object in");
    return found;
}

Rect PropertyContext::rect(const fnd::Value& value, std::string_view key) const {
    auto n = numbers(value, 4);
    if (n.empty()) fail(key, "a frame is [x, y, width, height] in");
    return {n[0], n[1], n[2], n[3]};
}

Size PropertyContext::size(const fnd::Value& value, std::string_view key) const {
    auto n = numbers(value, 2);
    if (n.empty()) fail(key, "a size is [width, height] in");
    return {n[0], n[1]};
}

Point PropertyContext::point(const fnd::Value& value, std::string_view key) const {
    auto n = numbers(value, 2);
    if (n.empty()) fail(key, "a point is [x, y] in");
    return {n[0], n[1]};
}

EdgeInsets PropertyContext::insets(const fnd::Value& value, std::string_view key) const {
    auto n = numbers(value, 4);
    if (n.empty()) fail(key, "insets are [top, left, bottom, right] in");
    return {n[0], n[1], n[2], n[3]};
}

// "clear" and hex text are tried first. Four numbers are tried before three, so [255, 0, 0] is
// opaque red and [255, 0, 0, 128] carries an alpha.
Color PropertyContext::color(const fnd::Value& value, std::string_view key) const {
    if (value.isText()) {
        if (value.text() == "clear") return Color::clear();
        if (auto color = Color::fromHexString(value.text())) return *color;
    }
    if (auto n = numbers(value, 4); !n.empty()) return Color::rgb255(n[0], n[1], n[2], n[3]);
    if (auto n = numbers(value, 3); !n.empty()) return Color::rgb255(n[0], n[1], n[2]);
    fail(key, "a colour is \"#RRGGBB\", \"clear\" or [r, g, b(, alpha)] in 0…255 in");
}

// A bare number is a system font of that size. A dictionary needs a numeric "size"; a text "name"
// takes precedence over "bold".
Font PropertyContext::font(const fnd::Value& value, std::string_view key) const {
    if (value.isNumber()) return Font::systemFontOfSize(value.doubleValue());
    if (value.isDictionary() && value["size"].isNumber()) {
        double size = value["size"].doubleValue();
        if (value["name"].isText()) return Font::fontWithName(value["name"].text(), size);
        return value["bold"].boolValue() ? Font::boldSystemFontOfSize(size) : Font::systemFontOfSize(size);
    }
    fail(key, "a font is a size or {\"size\", \"name\" or \"bold\"} in");
}

// An unknown image is reported under the image's own name rather than under the property key.
std::shared_ptr<Image> PropertyContext::image(const fnd::Value& value, std::string_view key) const {
    if (!value.isText()) fail(key, "an image is named by a text in");
    auto image = Image::imageNamed(value.text());
    if (!image) fail(value.text(), "unknown image");
    return image;
}

// NaN and the infinities are rejected along with non-numbers.
double PropertyContext::number(const fnd::Value& value, std::string_view key) const {
    if (!value.isNumber() || !std::isfinite(value.doubleValue())) fail(key, "a number is wanted in");
    return value.doubleValue();
}

// Comparison is exact and case-sensitive. On a miss the error lists every allowed name,
// comma-separated.
int PropertyContext::choice(const fnd::Value& value, std::string_view key,
                            std::initializer_list<std::string_view> names) const {
    int index = 0;
    for (auto name : names) {
        if (value.isText() && value.text() == name) return index;
        ++index;
    }
    std::string known;
    for (auto name : names) known += (known.empty() ? "" : ", ") + std::string(name);
    fail(key, "one of " + known + " is wanted in");
}

// Built on the first call; C++ makes that first construction happen once even under concurrent
// callers.
PropertyAppliers& PropertyAppliers::shared() {
    static PropertyAppliers appliers;
    return appliers;
}

// Families are added in this order, so for the same key and class a control or screen applier
// overrides a view applier.
PropertyAppliers::PropertyAppliers() {
    addViewAppliers(*this);
    addControlAppliers(*this);
    addScreenAppliers(*this);
}

// Duplicates are kept rather than replaced; find picks the newest matching entry.
void PropertyAppliers::add(std::string key, Accepts accepts, Apply apply) {
    entries_.push_back({std::move(key), std::move(accepts), std::move(apply)});
}

const PropertyAppliers::Entry* PropertyAppliers::find(const fnd::Object& object, std::string_view key) const {
    // The latest applier wins, so a later layer can refine a key for its classes.
    auto it = std::find_if(entries_.rbegin(), entries_.rend(),
                           [&](const Entry& entry) { return entry.key == key && entry.accepts(object); });
    // The pointer refers into entries_, so a later add that reallocates the vector invalidates it.
    return it == entries_.rend() ? nullptr : &*it;
}

bool PropertyAppliers::knows(const fnd::Object& object, std::string_view key) const {
    return find(object, key) != nullptr;
}

// The applier's own InterfaceError passes through to the caller; false only means that no entry
// matched.
bool PropertyAppliers::apply(fnd::Object& object, std::string_view key, const fnd::Value& value,
                             const PropertyContext& context) const {
    const auto* entry = find(object, key);
    if (!entry) return false;
    entry->apply(object, value, context);
    return true;
}

namespace {
// The upper bound for autoresizingMask: every one of the six flags combined.
constexpr Autoresizing::Mask kAllAutoresizing = Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleWidth |
                                                Autoresizing::FlexibleRightMargin | Autoresizing::FlexibleTopMargin |
                                                Autoresizing::FlexibleHeight | Autoresizing::FlexibleBottomMargin;
}  // namespace

// Each applier is registered for View and so also matches every subclass.
void addViewAppliers(PropertyAppliers& appliers) {
    using Apply = std::function<void(View&, const fnd::Value&, const PropertyContext&)>;
    auto view = [&](std::string key, Apply apply) { appliers.add<View>(std::move(key), std::move(apply)); };
    view("frame",
         [](View& v, const fnd::Value& value, const PropertyContext& c) { v.setFrame(c.rect(value, "frame")); });
    view("tag",
         [](View& v, const fnd::Value& value, const PropertyContext& c) { v.tag = c.integer<long>(value, "tag"); });
    // The boolean and text keys read the value straight through boolValue or stringValue, so these
    // appliers themselves never call fail.
    view("hidden", [](View& v, const fnd::Value& value, const PropertyContext&) { v.setHidden(value.boolValue()); });
    view("alpha",
         [](View& v, const fnd::Value& value, const PropertyContext& c) { v.setAlpha(c.number(value, "alpha")); });
    view("backgroundColor", [](View& v, const fnd::Value& value, const PropertyContext& c) {
        v.setBackgroundColor(c.color(value, "backgroundColor"));
    });
    view("tintColor", [](View& v, const fnd::Value& value, const PropertyContext& c) {
        v.setTintColor(c.color(value, "tintColor"));
    });
    view("accessibilityIdentifier", [](View& v, const fnd::Value& value, const PropertyContext&) {
        v.accessibilityIdentifier = value.stringValue();
    });
    view("accessibilityLabel",
         [](View& v, const fnd::Value& value, const PropertyContext&) { v.accessibilityLabel = value.stringValue(); });
    view("userInteractionEnabled", [](View& v, const fnd::Value& value, const PropertyContext&) {
        v.userInteractionEnabled = value.boolValue();
    });
    view("multipleTouchEnabled",
         [](View& v, const fnd::Value& value, const PropertyContext&) { v.multipleTouchEnabled = value.boolValue(); });
    view("clipsToBounds",
         [](View& v, const fnd::Value& value, const PropertyContext&) { v.setClipsToBounds(value.boolValue()); });
    view("opaque", [](View& v, const fnd::Value& value, const PropertyContext&) { v.setOpaque(value.boolValue()); });
    view("cornerRadius", [](View& v, const fnd::Value& value, const PropertyContext& c) {
        v.layer().setCornerRadius(c.number(value, "cornerRadius"));
    });
    view("borderWidth", [](View& v, const fnd::Value& value, const PropertyContext& c) {
        v.layer().setBorderWidth(c.number(value, "borderWidth"));
    });
    view("borderColor", [](View& v, const fnd::Value& value, const PropertyContext& c) {
        v.layer().setBorderColor(c.color(value, "borderColor"));
    });
    view("autoresizingMask", [](View& v, const fnd::Value& value, const PropertyContext& c) {
        v.autoresizingMask =
            c.integer<Autoresizing::Mask>(value, "autoresizingMask", Autoresizing::None, kAllAutoresizing);
    });
    // The list position is cast straight to ContentMode, so the names must stay in the enum's
    // order.
    view("contentMode", [](View& v, const fnd::Value& value, const PropertyContext& c) {
        v.setContentMode(static_cast<ContentMode>(
            c.choice(value, "contentMode",
                     {"scaleToFill", "scaleAspectFit", "scaleAspectFill", "redraw", "center", "top", "bottom", "left",
                      "right", "topLeft", "topRight", "bottomLeft", "bottomRight"})));
    });
}

}  // namespace ui
