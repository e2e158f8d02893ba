/*
 * Posts by the old-style road and maps the answer onto the reply and failure callbacks.
 */
#include "account/YVAccountRequest.h"

#include "core/ServerRequest.h"

void YVAccountRequest::postOldStyle(const std::string& path, const fnd::Value& parameters, Reply reply,
                                    Failure failure) {
    ServerRequest{path, parameters, ServerRequest::Road::OldStyle}.send(
        [reply = std::move(reply), failure = std::move(failure)](const ServerAnswer& answer) {
            // Without a reply only `failure` runs, with the transport error.
            if (!hasReply(answer)) {
                if (failure) failure(answer.error().error);
            } else if (reply) {
                // Success reports code 0; a refusal reports the error's code and server text
                // through `reply`.
                reply(answer ? 0 : answer.error().code(), answer ? answer->respDesc() : answer.error().respDesc());
            }
        });
}
