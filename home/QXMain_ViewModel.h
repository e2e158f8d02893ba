// The home feed's one request, through the shared HTTP client: POST
// "index/newIndex" with no parameters. The home screen takes its answer as
// it comes (requestGetIndex: the accepted reply's "data" is the feed when
// QXMainModel::isFeed says so). The envelope form (never called when the
// completion is nothing) gets one envelope on the UI thread: from the reply
// whatever its code (a refusal comes back through the error-code road), with
// `data` a QXMainModel of the reply's "data" (nil when that is no feed) and
// `originalData` the raw "data"; or from the transport error. No state.
#pragma once

#include <functional>
#include <memory>

#include "core/QXHttpObject.h"
#include "core/ServerRequest.h"
#include "platform/foundation/Object.h"
#include "platform/net/DataTask.h"

class QXMain_ViewModel : public fnd::Object {
public:
    using Completion = std::function<void(const std::shared_ptr<QXHttpObject>& envelope)>;

    // The one instance, made on first use.
    static std::shared_ptr<QXMain_ViewModel> sharedViewModel();

    net::DataTaskPtr requestGetIndexWithCompleted(Completion completed);
    net::DataTaskPtr requestGetIndex(ServerRequest::Callback answered);
};
