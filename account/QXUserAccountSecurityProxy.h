// Phone binding and the account's password for the mock sign-up.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Proxy.h"

class QXUserAccountSecurityProxy : public mvc::Proxy {};
