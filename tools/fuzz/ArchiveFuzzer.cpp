// Archived values as they come back from a file another run wrote (or a
// damaged one): decoding never crashes, and what decodes archives again.
#include <cstddef>
#include <cstdint>

#include "platform/foundation/KeyedArchiver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fnd::Value value = fnd::unarchiveObjectWithData(fnd::Data(data, data + size));
    if (value.isNil()) return 0;
    if (auto again = fnd::archivedDataWithRootObject(value)) (void)fnd::unarchiveObjectWithData(*again);
    return 0;
}
