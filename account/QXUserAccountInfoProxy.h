// Answers who the signed-in user is (id, phone, profile) from the session.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Proxy.h"

class QXUserAccountInfoProxy : public mvc::Proxy {};
