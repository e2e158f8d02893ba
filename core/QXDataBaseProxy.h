// The local database file "QXDS.db" in Documents, opened and closed around each use.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Proxy.h"

class QXDataBaseProxy : public mvc::Proxy {};
