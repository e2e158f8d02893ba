// The social-share and social-login service adapter: set-up of the share platforms and shares by type.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Proxy.h"

class QXUMSocialProxy : public mvc::Proxy {};
