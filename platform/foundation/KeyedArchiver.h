// Archives: a value (arrays, dictionaries, texts, numbers, data, null and
// objects that adopt fnd::Coding) turned into bytes and back. The format is
// our own and versioned; it is not the original platform's.
#pragma once

#include <optional>

#include "platform/foundation/Value.h"

namespace fnd {

// Nothing when the value holds an object that cannot be archived (not
// Coding, or its class not registered), or nests deeper than an archive may.
std::optional<Data> archivedDataWithRootObject(const Value& root);

// The value back. Damaged or foreign bytes, or an unknown class, give
// nothing: never a crash, never a part of the value.
Value unarchiveObjectWithData(const Data& data);

}  // namespace fnd
