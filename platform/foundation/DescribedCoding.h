// Field-by-field archiving for models described with Boost.Describe.
//
//   class QXPaperModel : public QXJsonModel {
//   public:
//       std::string title;
//       long long questionCount = 0;
//       QD_DESCRIBED_CODING(QXPaperModel)
//       BOOST_DESCRIBE_CLASS(QXPaperModel, (QXJsonModel), (title, questionCount), (), ())
//   };
//
// Encoding walks the class chain as the models require: the object's own
// class's fields in declaration order, then each described base class's, up
// to the root. An entry missing from an archive leaves its field as it was.
//
// Field types: bool, integers, reals, std::string, fnd::Value, fnd::Date,
// std::vector of these, and std::shared_ptr to an fnd::Object (an archived
// object when it is Coding).
//
// This header is heavy; include it only in model headers.
#pragma once

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/foundation/Coding.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/TypeTraits.h"
#include "platform/foundation/Value.h"

namespace fnd::coding {

template <class T>
Value fieldToValue(const T& field);
template <class T>
void fieldFromValue(const Value& value, T& field);

template <class T>
Value fieldToValue(const T& field) {
    if constexpr (std::is_same_v<T, Value>) return field;
    else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
        return Value(field);
    else if constexpr (std::is_same_v<T, Date>) return Value(field.since1970);
    else if constexpr (IsVector<T>::value) {
        Array elements;
        elements.reserve(field.size());
        for (const auto& element : field) elements.push_back(fieldToValue(element));
        return Value(std::move(elements));
    } else if constexpr (IsSharedPtr<T>::value) {
        return Value(field);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be archived");
    }
}

template <class T>
void fieldFromValue(const Value& value, T& field) {
    if constexpr (std::is_same_v<T, Value>) field = value;
    else if constexpr (std::is_same_v<T, bool>) field = value.boolValue();
    else if constexpr (std::is_integral_v<T>) field = static_cast<T>(value.integerValue());
    else if constexpr (std::is_floating_point_v<T>) field = static_cast<T>(value.doubleValue());
    else if constexpr (std::is_same_v<T, std::string>)
        field = value.isNil() || value.isNull() ? std::string() : value.stringValue();
    else if constexpr (std::is_same_v<T, Date>) field = Date{value.doubleValue()};
    else if constexpr (IsVector<T>::value) {
        field.clear();
        for (const auto& element : value.array()) {
            typename T::value_type item{};
            fieldFromValue(element, item);
            field.push_back(std::move(item));
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        field = value.objectAs<typename T::element_type>();
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be archived");
    }
}

constexpr unsigned kOwnMembers = boost::describe::mod_public | boost::describe::mod_protected;

template <class T>
void encodeClassChain(const T& object, Coder& coder) {
    if constexpr (boost::describe::has_describe_members<T>::value) {
        boost::mp11::mp_for_each<boost::describe::describe_members<T, kOwnMembers>>(
            [&](auto member) { coder.encode(member.name, fieldToValue(object.*member.pointer)); });
    }
    if constexpr (boost::describe::has_describe_bases<T>::value) {
        boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_any_access>>(
            [&](auto base) { encodeClassChain(static_cast<const typename decltype(base)::type&>(object), coder); });
    }
}

template <class T>
void decodeClassChain(T& object, const Coder& coder) {
    if constexpr (boost::describe::has_describe_members<T>::value) {
        boost::mp11::mp_for_each<boost::describe::describe_members<T, kOwnMembers>>([&](auto member) {
            if (coder.contains(member.name)) fieldFromValue(coder.decode(member.name), object.*member.pointer);
        });
    }
    if constexpr (boost::describe::has_describe_bases<T>::value) {
        boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_any_access>>(
            [&](auto base) { decodeClassChain(static_cast<typename decltype(base)::type&>(object), coder); });
    }
}

}  // namespace fnd::coding

// Declares encodeWithCoder / initWithCoder for a described class. The class
// (or a base) derives from fnd::Coding; register it with QD_REGISTER_CLASS.
#define QD_DESCRIBED_CODING(Class)                                                \
    void encodeWithCoder(::fnd::Coder& coder) const override {                    \
        ::fnd::coding::encodeClassChain(static_cast<const Class&>(*this), coder); \
    }                                                                             \
    void initWithCoder(const ::fnd::Coder& coder) override {                      \
        ::fnd::coding::decodeClassChain(static_cast<Class&>(*this), coder);       \
    }
