// How the mock paper records are read from the server's JSON. Every field
// is optional: an entry that is missing or null leaves its field empty (0,
// false, no text, no record, no list) and never fails the record. Values of
// another kind are read the way the server's habits ask:
//   - integers and flags: the number, or the number a text starts with
//     ("12" → 12); a flag is true for a true value or a non-zero number;
//   - texts: a text as it is, a number as its decimal text;
//   - fnd::Value (`doQuestionDetails`): the entry exactly as it came;
//   - a list of plain values (`categoryIds`): the elements as they came;
//     of numbers (`doRightNos`): each number or numeric text;
//   - a record field (`remember`, `note`, `userInfo`): mapped from its object;
//   - a list of records (`questionTitles`, …): each object mapped in order,
//     an element that is no object (or fails) left out.
// A record fails, and its caller drops it, when it is no object, or when a
// record or list field holds something of another shape (a text where an
// object or a list belongs): such an element is not what the server sends.
//
// This header is heavy (Boost.Describe); include it only in the records' files.
#pragma once

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/foundation/TypeTraits.h"
#include "platform/foundation/Value.h"

namespace mockmapping {

template <class T>
bool fill(T& record, const fnd::Value& dictionary);

namespace detail {

template <class T>
bool assign(const fnd::Value& value, T& field) {
    if constexpr (std::is_same_v<T, fnd::Value>) {
        field = value;
    } else if constexpr (std::is_same_v<T, bool>) {
        field = value.boolValue();
    } else if constexpr (std::is_integral_v<T>) {
        if (value.isNumber() || value.isText()) field = static_cast<T>(value.integerValue());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.isText() || value.isNumber()) field = value.stringValue();
    } else if constexpr (fnd::IsSharedPtr<T>::value) {
        if (!value.isDictionary()) return false;
        auto nested = std::make_shared<typename T::element_type>();
        if (!fill(*nested, value)) return false;
        field = std::move(nested);
    } else if constexpr (fnd::IsVector<T>::value) {
        using Element = typename T::value_type;
        if (!value.isArray()) return false;
        field.clear();
        for (const auto& element : value.array()) {
            if constexpr (fnd::IsSharedPtr<Element>::value) {
                Element item;
                if (assign(element, item) && item) field.push_back(std::move(item));
            } else if constexpr (std::is_same_v<Element, fnd::Value>) {
                field.push_back(element);
            } else if constexpr (std::is_integral_v<Element>) {
                if (element.isNumber() || element.isText())
                    field.push_back(static_cast<Element>(element.integerValue()));
            } else {
                static_assert(sizeof(Element) == 0, "this list cannot be mapped");
            }
        }
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be mapped");
    }
    return true;
}

}  // namespace detail

// Fills the record's public described fields from the dictionary's entries
// of the same names. False when it is no dictionary or a field's entry has
// the wrong shape (the record is then to be dropped).
template <class T>
bool fill(T& record, const fnd::Value& dictionary) {
    if (!dictionary.isDictionary()) return false;
    bool mapped = true;
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
        const fnd::Value& entry = dictionary[member.name];
        if (entry.isNil() || entry.isNull()) return;
        if (!detail::assign(entry, record.*member.pointer)) mapped = false;
    });
    return mapped;
}

}  // namespace mockmapping

// The JSON reading and the archiving of a mock paper record, declared in its class.
#define QD_MOCK_RECORD(Class)                                               \
    bool initWithDictionary(const ::fnd::Value& dictionary) override {      \
        return ::mockmapping::fill(static_cast<Class&>(*this), dictionary); \
    }                                                                       \
    QD_DESCRIBED_CODING(Class)
