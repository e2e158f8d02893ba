/*
 * Sends the POST and turns both outcomes, reply or transport error, into a single envelope for the
 * completion.
 */
#include "account/QXEnvelopeRequest.h"

#include "core/JWHTTPSessionManager.h"

net::DataTaskPtr QXEnvelopeRequest::post(const char* path, const fnd::Value& parameters, Mapping mapping,
                                         Completion completed) {
    return JWHTTPSessionManager::sharedManager()->POST(
        path, parameters,
        [mapping, completed](const net::DataTaskPtr&, const fnd::Value& reply) {
            // With no completion the reply is ignored and no envelope is built.
            if (!completed) return;
            auto envelope = QXHttpObject::initWihResponseJson(reply);
            // Without a mapping, `data` stays as initWihResponseJson left it.
            if (mapping) envelope->setData(mapping(reply));
            completed(envelope);
        },
        [completed](const net::DataTaskPtr&, const net::ErrorPtr& error) {
            if (completed) completed(QXHttpObject::initWihNSError(error));
        });
}
