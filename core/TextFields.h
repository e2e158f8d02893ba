// Reading the flat entries of a reply as text. The server sends the same
// entry sometimes as text and sometimes as a number ("UserID": "10001" or
// 10001); records that show or store such entries keep them as text.
#pragma once

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <string>

#include "platform/foundation/Value.h"

namespace textfields {

// A number as its decimal text; any other value as it is.
fnd::Value numberAsText(const fnd::Value& value);
// Text as it is, a number as its decimal text, anything else nil.
fnd::Value onlyText(const fnd::Value& value);
// What a label shows for an entry: text as it is, a number as its decimal
// text, anything else (nil among it) the empty text, never "(null)".
std::string textOrEmpty(const fnd::Value& value);
// A count as a label shows it: as textOrEmpty, "0" where that is empty.
std::string countOrZero(const fnd::Value& value);

// Every public described fnd::Value field of the model passed through the
// conversion (after the model was filled).
template <class T, class Conversion>
void convertDescribedFields(T& model, Conversion conversion) {
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(model.*member.pointer)>, fnd::Value>) {
            model.*member.pointer = conversion(model.*member.pointer);
        }
    });
}

// Fills every public described fnd::Value field from the dictionary's entry
// of the same name, read with the conversion; missing entries give nil.
template <class T, class Conversion>
void fillDescribedFields(T& model, const fnd::Value& dictionary, Conversion conversion) {
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(model.*member.pointer)>, fnd::Value>) {
            model.*member.pointer = conversion(dictionary[member.name]);
        }
    });
}

}  // namespace textfields
