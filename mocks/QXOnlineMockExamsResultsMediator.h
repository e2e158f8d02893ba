// Opens the results of a mock exam.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Mediator.h"

class QXOnlineMockExamsResultsMediator : public mvc::Mediator {};
