/*
 * Builds the literal from the JSON writer's output, with an empty quoted string when writing
 * fails, and then escapes the two separators.
 */
#include "platform/web/ScriptLiteral.h"

#include "platform/foundation/Json.h"

namespace web {

namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Each search resumes just past the inserted text, so a replacement is never rescanned.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string scriptStringLiteral(std::string_view text) {
    std::string literal = fnd::json::write(fnd::Value(std::string(text))).value_or("\"\"");
    replaceAll(literal, "\u2028", "\\u2028");
    replaceAll(literal, "\u2029", "\\u2029");
    return literal;
}

}  // namespace web
