// How the keys of an interface description become object state: each key
// ("text", "frame", "titles", "delegate", …) has appliers, each for a class
// and its subclasses. A key with no applier for the object's class is an
// error of the description. The view layer's keys are built in; later
// layers (tables, scroll views) add their own with `add`.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace ui {

class Image;

// What an applier may need while it runs: the objects of the same
// description by id (for delegate and data-source links) and the file name
// for its errors.
struct PropertyContext {
    std::function<fnd::ObjectPtr(const std::string& id)> resolve;
    std::string file;

    // The object the value names, or an InterfaceError.
    fnd::ObjectPtr object(const fnd::Value& id, std::string_view key) const;

    // Value readers; a value of the wrong shape is an InterfaceError naming the key.
    Rect rect(const fnd::Value& value, std::string_view key) const;
    Size size(const fnd::Value& value, std::string_view key) const;
    Point point(const fnd::Value& value, std::string_view key) const;
    EdgeInsets insets(const fnd::Value& value, std::string_view key) const;
    Color color(const fnd::Value& value, std::string_view key) const;
    Font font(const fnd::Value& value, std::string_view key) const;
    std::shared_ptr<Image> image(const fnd::Value& value, std::string_view key) const;
    // A finite number.
    double number(const fnd::Value& value, std::string_view key) const;
    // A whole number in [low, high] (the field's range by default); the
    // fraction of a real is dropped. Anything outside is an InterfaceError,
    // never a conversion the field cannot hold.
    template <class Int>
    Int integer(const fnd::Value& value, std::string_view key, Int low = std::numeric_limits<Int>::min(),
                Int high = std::numeric_limits<Int>::max()) const {
        // long double holds every 64-bit bound exactly, so the comparison is exact.
        auto n = static_cast<long double>(std::trunc(number(value, key)));
        if (n < static_cast<long double>(low) || n > static_cast<long double>(high))
            fail(key, "a number in " + std::to_string(low) + "…" + std::to_string(high) + " is wanted in");
        return static_cast<Int>(n);
    }
    // One of the names, as its position in the list.
    int choice(const fnd::Value& value, std::string_view key, std::initializer_list<std::string_view> names) const;
    [[noreturn]] void fail(std::string_view key, const std::string& what) const;
};

class PropertyAppliers {
public:
    using Accepts = std::function<bool(const fnd::Object&)>;
    using Apply = std::function<void(fnd::Object&, const fnd::Value&, const PropertyContext&)>;

    static PropertyAppliers& shared();

    void add(std::string key, Accepts accepts, Apply apply);
    // An applier for objects of class T and its subclasses.
    template <class T>
    void add(std::string key, std::function<void(T&, const fnd::Value&, const PropertyContext&)> apply) {
        add(
            std::move(key), [](const fnd::Object& object) { return dynamic_cast<const T*>(&object) != nullptr; },
            [apply](fnd::Object& object, const fnd::Value& value, const PropertyContext& context) {
                apply(dynamic_cast<T&>(object), value, context);
            });
    }

    bool knows(const fnd::Object& object, std::string_view key) const;
    // False when no applier takes the key for this object.
    bool apply(fnd::Object& object, std::string_view key, const fnd::Value& value,
               const PropertyContext& context) const;

private:
    PropertyAppliers();
    struct Entry {
        std::string key;
        Accepts accepts;
        Apply apply;
    };
    const Entry* find(const fnd::Object& object, std::string_view key) const;
    std::vector<Entry> entries_;
};

// The built-in appliers, one function per family (defined next to them).
void addViewAppliers(PropertyAppliers& appliers);
void addControlAppliers(PropertyAppliers& appliers);
void addScreenAppliers(PropertyAppliers& appliers);

}  // namespace ui
