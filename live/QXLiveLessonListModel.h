// The lessons of one course as the server sorts them ("lessonsData"): live
// now, finished with a recording, not begun. A missing list is empty.
#pragma once

#include <boost/describe.hpp>
#include <memory>
#include <string>
#include <vector>

#include "live/QXLiveLessonModel.h"
#include "platform/foundation/Object.h"

class QXLiveLessonListModel : public fnd::Object {
public:
    std::string courseId;
    std::string courseTitle;
    std::vector<QXLiveLessonModelPtr> livingLesson;
    std::vector<QXLiveLessonModelPtr> playBackLesson;
    std::vector<QXLiveLessonModelPtr> notStartLesson;

    static std::shared_ptr<QXLiveLessonListModel> withDictionary(const fnd::Value& dictionary);

    BOOST_DESCRIBE_CLASS(QXLiveLessonListModel, (fnd::Object), (courseId, courseTitle), (), ())
};

using QXLiveLessonListModelPtr = std::shared_ptr<QXLiveLessonListModel>;
