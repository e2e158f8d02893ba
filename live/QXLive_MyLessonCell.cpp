/*
 * Fills a my-courses card. The shared card fills first, then the sales-state text and the progress
 * picture are taken from the livecard helpers.
 */
#include "live/QXLive_MyLessonCell.h"

#include "live/LiveCourseCard.h"
#include "platform/ui/Image.h"

QD_REGISTER_CLASS(QXLive_MyLessonCell);
QD_REGISTER_OUTLETS(QXLive_MyLessonCell);

void QXLive_MyLessonCell::setModel(const QXLiveListModelPtr& course) {
    LiveCourseCell::setModel(course);
    if (!course) return;
    if (auto label = detailStatusLabel.lock()) label->setText(livecard::myCourseSalesState(*course));
    const auto picture = livecard::progressPicture(*course);
    // When there is no picture name, a reused cell keeps the image it showed before.
    if (auto view = lessonState.lock(); view && picture) view->setImage(ui::Image::imageNamed(*picture));
}
