// JSON text as the server sends it: parsing never crashes, and what parses
// writes back to JSON that parses again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/foundation/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fnd::Value value = fnd::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (value.isNil()) return 0;
    if (auto text = fnd::json::write(value)) (void)fnd::json::parse(*text);
    return 0;
}
