// Text from the outside world (a server's reply, what a person typed) made
// into a JavaScript string literal, quotes included, so that a script built
// around it can never be broken out of:
//   "notify_client_info(" + scriptStringLiteral(info) + ")"
// The literal is the text's JSON encoding, with the two line separators that
// older script engines do not take inside strings escaped as well.
#pragma once

#include <string>
#include <string_view>

namespace web {

std::string scriptStringLiteral(std::string_view text);

}  // namespace web
