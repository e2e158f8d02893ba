// The exam hall's paper and answers in the local mock database.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Proxy.h"

class QXMocksExamHallProxy : public mvc::Proxy {};
