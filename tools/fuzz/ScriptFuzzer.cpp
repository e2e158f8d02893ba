// Driver scripts (--script files): parsing any text gives steps or per-line
// errors, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/host/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto script = host::ScriptParser::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& step : script.steps) (void)step.description();
    return 0;
}
