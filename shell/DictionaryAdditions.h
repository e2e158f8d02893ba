// `mutableDeepCopy` of a dictionary: nested dictionaries are copied in turn,
// other values copied as they are, and values that cannot be copied (object
// references) left out. `safeObjectForKey:` is fnd::Value::safeObjectForKey.
#pragma once

#include "platform/foundation/Value.h"

fnd::Value mutableDeepCopy(const fnd::Value& dictionary);
