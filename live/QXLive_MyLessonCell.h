// A card of my courses: the shared card, the sales state by status alone
// (nothing coloured) and the picture of the course's progress, which an
// unknown progress leaves as it was.
#pragma once

#include "live/LiveCourseCell.h"

class QXLive_MyLessonCell : public LiveCourseCell {
public:
    std::weak_ptr<ui::ImageView> lessonState;

    void setModel(const QXLiveListModelPtr& course) override;
    static void outlets(ui::OutletTable<QXLive_MyLessonCell>& table) {
        cardOutlets(table);
        table.outlet("lessonState", &QXLive_MyLessonCell::lessonState);
    }
};
