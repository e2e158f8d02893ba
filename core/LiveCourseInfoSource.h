// What the command proxy ("QXClientCommandProxy", live feature) answers for
// in-app links: a live course's sign-up state and pages ("api/liveCourse/info").
// The callback runs once on the UI thread with the reply envelope, made from
// the reply or from the transfer's error. Core code finds the proxy by name
// and asks through this interface.
#pragma once

#include <functional>
#include <memory>

#include "core/QXHttpObject.h"

class LiveCourseInfoSource {
public:
    using Callback = std::function<void(const std::shared_ptr<QXHttpObject>& envelope)>;

    virtual ~LiveCourseInfoSource() = default;
    virtual void requestLiveCourseInfoWithId(long long courseId, Callback callback) = 0;
};
