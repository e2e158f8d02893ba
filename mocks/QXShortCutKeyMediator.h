// The exam hall's shortcut bars.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Mediator.h"

class QXShortCutKeyMediator : public mvc::Mediator {};
