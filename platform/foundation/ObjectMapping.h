// The dictionary-to-object mapper: fills a record described with
// Boost.Describe from a reply dictionary, one public field per entry.
//
//   class QXStartDataAdvertiseModel : public fnd::Object {
//   public:
//       long long advertiseId = 0;
//       std::string title;
//       // The entry a field is read from, when it is not the field's name.
//       static std::string_view mappedKeyForField(std::string_view field) {
//           return field == "advertiseId" ? "id" : field;
//       }
//       BOOST_DESCRIBE_CLASS(QXStartDataAdvertiseModel, (fnd::Object), (advertiseId, title), (), ())
//   };
//   auto ad = fnd::mapping::objectWithKeyValues<QXStartDataAdvertiseModel>(reply["data"]["ad"]);
//
// Rules, per field type:
//   - bool: `boolValue`; integers: `integerValue` (so "12" reads as 12);
//     reals: `doubleValue`;
//   - std::string: a text as it is, a number as its decimal text, anything
//     else empty;
//   - fnd::Value: the entry as it is (nil when missing, a JSON null read as nil);
//   - std::shared_ptr<U> of a described U: mapped from a dictionary entry,
//     nothing otherwise;
//   - std::vector<E>: each element of an array entry by the rules above,
//     empty otherwise.
// A missing entry leaves its field as it was made (empty text, 0, false).
//
// This header is heavy; include it only in model headers and sources.
#pragma once

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/foundation/TypeTraits.h"
#include "platform/foundation/Value.h"

namespace fnd::mapping {

template <class T>
concept HasKeyMap = requires(std::string_view field) {
    { T::mappedKeyForField(field) } -> std::convertible_to<std::string_view>;
};

template <class T>
void fill(T& object, const Value& dictionary);

template <class T>
std::shared_ptr<T> objectWithKeyValues(const Value& dictionary) {
    if (!dictionary.isDictionary()) return nullptr;
    auto object = std::make_shared<T>();
    fill(*object, dictionary);
    return object;
}

namespace detail {

template <class T>
void assign(const Value& value, T& field) {
    if constexpr (std::is_same_v<T, Value>) field = value.isNull() ? Value() : value;
    else if constexpr (std::is_same_v<T, bool>) field = value.boolValue();
    else if constexpr (std::is_integral_v<T>) field = static_cast<T>(value.integerValue());
    else if constexpr (std::is_floating_point_v<T>) field = static_cast<T>(value.doubleValue());
    else if constexpr (std::is_same_v<T, std::string>)
        field = value.isText() || value.isNumber() ? value.stringValue() : std::string();
    else if constexpr (IsVector<T>::value) {
        field.clear();
        if (!value.isArray()) return;
        for (const auto& element : value.array()) {
            typename T::value_type item{};
            assign(element, item);
            field.push_back(std::move(item));
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        field = objectWithKeyValues<typename T::element_type>(value);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be mapped");
    }
}

template <class T>
std::string_view keyFor(std::string_view field) {
    if constexpr (HasKeyMap<T>) return T::mappedKeyForField(field);
    else return field;
}

}  // namespace detail

// Fills the object's public described fields (its own, then its described
// bases') from the dictionary's entries; entries that are missing leave
// their fields, entries no field names are ignored.
template <class T>
void fill(T& object, const Value& dictionary) {
    if (!dictionary.isDictionary()) return;
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
        const Value& entry = dictionary[detail::keyFor<T>(member.name)];
        if (!entry.isNil()) detail::assign(entry, object.*member.pointer);
    });
    if constexpr (boost::describe::has_describe_bases<T>::value) {
        boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_public>>([&](auto base) {
            using Base = typename decltype(base)::type;
            if constexpr (boost::describe::has_describe_members<Base>::value)
                fill(static_cast<Base&>(object), dictionary);
        });
    }
}

}  // namespace fnd::mapping
