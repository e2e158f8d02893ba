// A lesson complaint as the system monitor mediator takes it: the facade
// notification "kCollectionSystemInfoToServer" with {"lessonId", "content"}.
// The lesson is its id's integer value when 1 or more, else -1 (no lesson,
// or a recording's room, which has no live lesson).
#pragma once

#include <string>

#include "platform/foundation/Value.h"

fnd::Value lessonComplaintBody(const std::string& lessonId, const std::string& content);
void sendLessonComplaint(const std::string& lessonId, const std::string& content);
