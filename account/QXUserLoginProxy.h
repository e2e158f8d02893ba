// Logs a user in and owns the login session in the user defaults.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Proxy.h"

class QXUserLoginProxy : public mvc::Proxy {};
