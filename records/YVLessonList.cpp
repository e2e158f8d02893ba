/*
 * Plain helpers behind the lesson pager: reading a reply's list into lessons, choosing a flick's
 * target page and finding a lesson by id.
 */
#include "records/YVLessonList.h"

#include <algorithm>

#include "records/YVKaoDianJiangjie.h"

std::vector<YVLessonList::Lesson> YVLessonList::lessonsOf(const fnd::Value& data) {
    std::vector<Lesson> lessons;
    if (!data.isArray()) return lessons;
    for (const auto& element : data.array()) lessons.push_back(YVKaoDianJiangjie::withDict(element));
    return lessons;
}

long YVLessonList::flickTarget(long current, long count, double travel) {
    if (count <= 0) return 0;
    // With count 5, a leftward flick from page 4 stays at 4 and a rightward one from 0 stays at 0.
    // Zero travel keeps the current page.
    if (travel < 0) return std::min(current + 1, count - 1);
    if (travel > 0) return std::max(current - 1, 0L);
    return current;
}

long YVLessonList::indexOfLesson(const std::vector<Lesson>& lessons, const fnd::Value& id) {
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        // Null entries are skipped. Ids compare by integer value, so the text "12" matches the
        // number 12.
        if (lessons[i] && lessons[i]->id1.integerValue() == id.integerValue()) return static_cast<long>(i);
    }
    return -1;
}
