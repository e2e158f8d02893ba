// The home feed's one request, through the shared HTTP client: POST
// "index/newIndex" with no parameters. The completion (never called when it
// is nothing) gets one envelope on the UI thread: from the reply whatever its
// code (a refusal comes back through the error-code road), with `data` a
// QXMainModel of the reply's "data" (nil when that is no feed:
// QXMainModel::isFeed) and
// `originalData` the raw "data"; or from the transport error. Callers test
// `isValid` before they use either. No state.
#pragma once

#include <functional>
#include <memory>

#include "core/QXHttpObject.h"
#include "platform/foundation/Object.h"
#include "platform/net/DataTask.h"

class QXMain_ViewModel : public fnd::Object {
public:
    using Completion = std::function<void(const std::shared_ptr<QXHttpObject>& envelope)>;

    // The one instance, made on first use.
    static std::shared_ptr<QXMain_ViewModel> sharedViewModel();

    net::DataTaskPtr requestGetIndexWithCompleted(Completion completed);
};
