// What the mock proxy ("QXMocksProxy", mock feature) answers for in-app
// links: one online mock exam by its subject id. The callback runs once on
// the UI thread with the mock's record, or with nothing when the request
// failed (the proxy has told the candidate then). Core code finds the proxy
// by name and asks through this interface.
#pragma once

#include <functional>

#include "platform/foundation/Object.h"

class OnlineExamInfoSource {
public:
    using Callback = std::function<void(const fnd::ObjectPtr& record)>;

    virtual ~OnlineExamInfoSource() = default;
    virtual void requestOnlineExamInfoWithSubjectId(long long subjectId, Callback callback) = 0;
};
