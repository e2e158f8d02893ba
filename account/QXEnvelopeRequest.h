// A POST through the shared HTTP client whose outcome reaches a completion as
// one reply envelope: built from the reply (whatever its code, as the
// error-code road hands refusals back too) with `data` mapped from it, or
// from the transport error. A completion that is nothing is not called.
#pragma once

#include <functional>
#include <memory>

#include "core/QXHttpObject.h"
#include "platform/foundation/Value.h"
#include "platform/net/DataTask.h"

class QXEnvelopeRequest {
public:
    using Completion = std::function<void(const std::shared_ptr<QXHttpObject>& envelope)>;
    // The envelope's `data` from the whole reply; nothing leaves it nil.
    using Mapping = std::function<fnd::Value(const fnd::Value& reply)>;

    static net::DataTaskPtr post(const char* path, const fnd::Value& parameters, Mapping mapping, Completion completed);
};
