// One live-lesson notice as the notice screen shows it: the lesson, its
// state (1 live now, -1 ended with a recording, 0 not begun), the seconds
// left before it starts, the course it belongs to and the course's HTML
// description. Filled by QXSystemMessageProxy from "livePersonal/liveNotice".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "live/QXLiveListModel.h"
#include "platform/foundation/Object.h"

class QXSystemMesageDetailModel : public fnd::Object {
public:
    std::int64_t leftTime = 0;
    std::int64_t lessonId = 0;
    std::int64_t lessonStatus = 0;
    std::string htmlDesc;
    QXLiveListModelPtr liveCourseData;
};

using QXSystemMesageDetailModelPtr = std::shared_ptr<QXSystemMesageDetailModel>;
