// Reading the flat entries of a reply as text. The server sends the same
// entry sometimes as text and sometimes as a number ("UserID": "10001" or
// 10001); records that show or store such entries keep them as text.
#pragma once

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <optional>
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
// The largest count a record takes (comments, likes, plays, sign-ups); a
// larger number is no count any server of ours keeps.
inline constexpr long long kMostCount = 999'999'999'999;
// A count the server sent: a whole number from 0 to kMostCount, as a number
// or as a text of decimal digits. Anything else (negative, fractional, out
// of range, other text, nothing) is refused: nothing, and the caller keeps
// the value it had.
std::optional<long long> countOf(const fnd::Value& value);
// A count as a label shows it: its decimal text, "0" where there is none or
// it is refused.
std::string countOrZero(const fnd::Value& value);
// The same with the empty text in place of "0".
std::string countOrEmpty(const fnd::Value& value);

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
