// The results of a handed-in mock exam.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Proxy.h"

class QXOnlineMockExamsResultsProxy : public mvc::Proxy {};
