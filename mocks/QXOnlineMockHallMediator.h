// Enters the exam hall and keeps its clock.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Mediator.h"

class QXOnlineMockHallMediator : public mvc::Mediator {};
