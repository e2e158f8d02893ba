// Requests made on behalf of in-app links: a live course's sign-up state
// and pages, "api/liveCourse/info" with {"courseId": the id as a number}.
// The callback gets the envelope of the reply (its "data" as
// `originalData`, nothing mapped) or of the transfer's error, once, on the
// UI thread; a proxy gone by then calls nothing.
#pragma once

#include "core/LiveCourseInfoSource.h"
#include "platform/mvc/Proxy.h"

class QXClientCommandProxy : public mvc::Proxy, public LiveCourseInfoSource {
public:
    void requestLiveCourseInfoWithId(long long courseId, Callback callback) override;
};
