#include "core/QXDebugEncodeCommand.h"

#include "core/JWHTTPSessionManagerResponseSerializer.h"
#include "core/QXSimpleAPI.h"
#include "core/ServerRequest.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileUtil.h"

fnd::Value QXDebugEncodeCommand::sampleObject() {
    auto path = fnd::Bundle::main().pathForResource("json", "txt");
    if (!path) return {};
    return QXSimpleAPI::jsonConvertObject(fnd::readFile(*path));
}

void QXDebugEncodeCommand::execute(const mvc::Notification&) {
    auto self = this->self<QXDebugEncodeCommand>();
    // Held by the request until it answers.
    ServerRequest{"api/appInfo/encode", sampleObject()}.send([self](const ServerAnswer& answer) {
        // The path is not one of the client's encrypted ones, so the client
        // hands "data" over as it came; the reply decryption of those paths reads it.
        const fnd::Value& reply = replyOf(answer);
        if (!reply["data"].isText()) return;
        net::ErrorPtr error;
        fnd::Value plain =
            JWHTTPSessionManagerResponseSerializer().decodeParametersByEncodedParameters(reply, {}, error);
        if (!error) self->decoded = plain["data"];
    });
}
