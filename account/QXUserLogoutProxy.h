// Logs the user out and removes the session.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Proxy.h"

class QXUserLogoutProxy : public mvc::Proxy {};
