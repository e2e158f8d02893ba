/*
 * Sends an old-style post and hands its reply, whatever its code, to one block, or the error to
 * the other; a missing block just means nothing runs for that outcome.
 */
#include "practice/drill/YVPracticeRequest.h"

#include "core/ServerRequest.h"

void YVPracticeRequest::post(const std::string& path, const fnd::Value& parameters, Reply reply, Failure failure) {
    ServerRequest{path, parameters, ServerRequest::Road::OldStyle}.send(
        [reply = std::move(reply), failure = std::move(failure)](const ServerAnswer& answer) {
            // No reply at all (transport failure) goes to the failure block; a refused reply still
            // goes to `reply`.
            if (!hasReply(answer)) {
                if (failure) failure(answer.error().error);
            } else if (reply) {
                reply(replyOf(answer));
            }
        });
}

bool YVPracticeRequest::succeeded(const fnd::Value& reply) {
    return ServerRequest::accepted(reply, ServerRequest::Road::OldStyle);
}
