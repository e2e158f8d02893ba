// HTML from replies (answers, analyses, message bodies) made into attributed
// text: any markup, broken or not, gives text whose attribute ranges lie
// within it, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/web/HTMLText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto text = web::HTMLText::attributedString(std::string_view(reinterpret_cast<const char*>(data), size));
    // The runs cover the text exactly, one after another.
    std::size_t next = 0;
    for (const auto& run : text.runs()) {
        if (run.range.location != next) std::abort();
        next = run.range.location + run.range.length;
    }
    if (next != text.length()) std::abort();
    return 0;
}
