#include "live/QXClientCommandProxy.h"

#include "core/JWHTTPSessionManager.h"

QD_REGISTER_CLASS(QXClientCommandProxy);

void QXClientCommandProxy::requestLiveCourseInfoWithId(long long courseId, Callback callback) {
    if (!callback) return;
    auto weak = weakSelf<QXClientCommandProxy>();
    JWHTTPSessionManager::sharedManager()->POST(
        "api/liveCourse/info", fnd::Value(fnd::Dictionary{{"courseId", fnd::Value(courseId)}}),
        [weak, callback](const net::DataTaskPtr&, const fnd::Value& reply) {
            if (weak.lock()) callback(QXHttpObject::initWihResponseJson(reply));
        },
        [weak, callback](const net::DataTaskPtr&, const net::ErrorPtr& error) {
            if (weak.lock()) callback(QXHttpObject::initWihNSError(error));
        });
}
