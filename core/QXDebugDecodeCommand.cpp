/*
 * Encrypts the bundled sample's JSON text and posts it to the decode address. The reply is read
 * back into an object and logged. Each step returns early on failure, and the session stays alive
 * through its completion callbacks.
 */
#include "core/QXDebugDecodeCommand.h"

#include <memory>
#include <string>

#include "core/QXDebugEncodeCommand.h"
#include "core/QXRSAEncryptor.h"
#include "core/QXSimpleAPI.h"
#include "core/QXSystemConfig.h"
#include "platform/foundation/Log.h"
#include "platform/net/HTTPResponseSerializer.h"
#include "platform/net/SessionManager.h"
#include "platform/security/PercentEncoding.h"

namespace {

// The object of a reply {"data": percent-encoded JSON text}; nil when any step fails.
fnd::Value objectOfReply(const fnd::Value& reply) {
    // The plain response serializer leaves the reply as raw bytes; anything else is ignored.
    if (!reply.isData()) return {};
    const fnd::Data& bytes = reply.data();
    fnd::Value envelope = QXSimpleAPI::jsonConvertObject(std::string(bytes.begin(), bytes.end()));
    const fnd::Value& data = envelope["data"];
    // "data" must be text; a missing or non-text entry yields nil.
    if (!data.isText()) return {};
    auto json = sec::percentDecode(data.text());
    // A percent-decoding failure yields nil instead of an attempt to parse.
    return json ? QXSimpleAPI::jsonConvertObject(*json) : fnd::Value();
}

}  // namespace

void QXDebugDecodeCommand::execute(const mvc::Notification&) {
    auto json = QXSimpleAPI::objectConvertJson(QXDebugEncodeCommand::sampleObject());
    // Nothing is sent when the sample cannot be turned into JSON.
    if (!json) return;
    auto cipher = QXRSAEncryptor::withApplicationKeys()->rsaEncryptString(*json);
    if (!cipher) return;

    auto session = std::make_shared<net::SessionManager>();
    session->responseSerializer = std::make_shared<net::HTTPResponseSerializer>();
    std::string url = QXSystemConfig::sharedQXSystemConfig()->APIUrl() + "api/appInfo/decode";
    fnd::Dictionary fields;
    fields.set("data", *cipher);
    // The completion holds the session so that it outlives the request.
    session->POST(
        url, fnd::Value(std::move(fields)),
        [session](const net::DataTaskPtr&, const fnd::Value& reply) {
            fnd::Value object = objectOfReply(reply);
            // Only a reply that decoded to an object is logged.
            if (!object.isNil()) fnd::log("%@", object);
        },
        [session](const net::DataTaskPtr&, const net::ErrorPtr&) {});
}
