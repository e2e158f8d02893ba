/*
 * Recognises a refusal saying the paper was already handed in.
 */
#include "core/HandedInAlready.h"

namespace {

constexpr long long kHandedInCode = 2010;
constexpr const char* kHandedInWords = "您已交卷";

}  // namespace

bool saysHandedInAlready(const ServerAnswer& answer) {
    // Successes and failures that are not refusals give false.
    if (answer || !answer.error().refused()) return false;
    const ServerError& error = answer.error();
    return error.code() == kHandedInCode || error.respDesc().find(kHandedInWords) != std::string::npos;
}
