// What a refused or failed request says as the older reply envelope read
// it: the reply's "error" before its "respDesc", or the transfer error's
// own text. The screens that showed the envelope's text keep showing it.
#pragma once

#include <string>

#include "core/ServerAnswer.h"

std::string envelopeFailureText(const ServerError& error);
