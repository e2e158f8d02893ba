// One lesson of a live course: an element of the three lists of the lessons
// record, the lesson of the enter-room record and of a recording. Entries
// under their own names only ("playbakUrl" spelled so), all optional; the
// teacher (`userInfo`) is read when it is an object.
#pragma once

#include <boost/describe.hpp>
#include <memory>
#include <string>

#include "account/QXUserModel.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class QXLiveLessonModel : public fnd::Object {
public:
    std::string commentCount;
    std::string id;  // also the chat room's id
    std::string lessonTitle;
    std::string startTime;  // shown as it comes
    std::string status;
    std::string cover;
    std::string endTime;
    std::string playbakUrl;  // the recording's address
    std::string realEndTime;
    std::string realStartTime;
    std::shared_ptr<QXUserModel> userInfo;  // the teacher

    static std::shared_ptr<QXLiveLessonModel> withDictionary(const fnd::Value& dictionary);

    BOOST_DESCRIBE_CLASS(QXLiveLessonModel, (fnd::Object),
                         (commentCount, id, lessonTitle, startTime, status, cover, endTime, playbakUrl, realEndTime,
                          realStartTime),
                         (), ())
};

using QXLiveLessonModelPtr = std::shared_ptr<QXLiveLessonModel>;
