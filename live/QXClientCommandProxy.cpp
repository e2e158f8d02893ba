#include "live/QXClientCommandProxy.h"

#include "core/ServerRequest.h"

QD_REGISTER_CLASS(QXClientCommandProxy);

void QXClientCommandProxy::requestLiveCourseInfoWithId(long long courseId, Callback callback) {
    if (!callback) return;
    ServerRequest{"api/liveCourse/info", fnd::Dictionary{{"courseId", fnd::Value(courseId)}}}.send(
        this, QXHttpObject::completing(std::move(callback)));
}
