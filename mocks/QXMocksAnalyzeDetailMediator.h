// Opens the analysis of one question.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Mediator.h"

class QXMocksAnalyzeDetailMediator : public mvc::Mediator {};
