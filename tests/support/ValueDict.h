// A dictionary value from a braced list, as tests write replies and records:
//   dict({{"respCode", "0"}, {"data", dict({{"id", 7}})}})
#pragma once

#include <initializer_list>

#include "platform/foundation/Value.h"

namespace qd::test {

inline fnd::Value dict(std::initializer_list<fnd::Dictionary::Entry> entries) {
    return fnd::Value(fnd::Dictionary(entries));
}

}  // namespace qd::test
