#include "core/QXDebugEncodeCommand.h"

#include "core/JWHTTPSessionManager.h"
#include "core/JWHTTPSessionManagerResponseSerializer.h"
#include "core/QXSimpleAPI.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileUtil.h"

fnd::Value QXDebugEncodeCommand::sampleObject() {
    auto path = fnd::Bundle::main().pathForResource("json", "txt");
    if (!path) return {};
    return QXSimpleAPI::jsonConvertObject(fnd::readFile(*path));
}

void QXDebugEncodeCommand::execute(const mvc::Notification&) {
    auto self = this->self<QXDebugEncodeCommand>();
    JWHTTPSessionManager::sharedManager()->POST(
        "api/appInfo/encode", sampleObject(),
        [self](const net::DataTaskPtr&, const fnd::Value& reply) {
            // The path is not one of the client's encrypted ones, so the
            // client hands "data" over as it came; the reply decryption of
            // those paths reads it.
            if (!reply["data"].isText()) return;
            net::ErrorPtr error;
            fnd::Value plain =
                JWHTTPSessionManagerResponseSerializer().decodeParametersByEncodedParameters(reply, {}, error);
            if (!error) self->decoded = plain["data"];
        },
        [](const net::DataTaskPtr&, const net::ErrorPtr&) {});
}
