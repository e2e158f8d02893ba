// The teachers' reference analyses.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Proxy.h"

class QXMocksReferenceAnalyzeProxy : public mvc::Proxy {};
