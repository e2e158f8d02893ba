// The lessons of the lesson pager in page order, and the rules the pager
// applies to them: which page a flick goes to, which lesson a single
// lesson read again belongs to.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Value.h"

class YVKaoDianJiangjie;

class YVLessonList {
public:
    using Lesson = std::shared_ptr<YVKaoDianJiangjie>;

    // The lessons of a "resolve/list" reply's "data", in order (nothing that is not a list gives none).
    static std::vector<Lesson> lessonsOf(const fnd::Value& data);

    // The page a flick leaves for: `travel` is the list's offset at the
    // start less its offset now (< 0 the finger went left: the next lesson,
    // > 0 the one before), never past either end.
    static long flickTarget(long current, long count, double travel);

    // The first lesson whose id has the same integer value, or -1.
    static long indexOfLesson(const std::vector<Lesson>& lessons, const fnd::Value& id);
};
