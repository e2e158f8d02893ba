// The pictures an HTML text shows: the `src` of every <img>, in document
// order, read by the same HTML parser as HTMLText (which leaves pictures
// out of the text), so a screen can show them beside it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace web {

class HTMLImages {
public:
    // Empty sources are left out.
    static std::vector<std::string> sources(std::string_view html);
};

}  // namespace web
