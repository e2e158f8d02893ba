/*
 * Posts through the shared session manager and turns its success and failure callbacks into one
 * QXMocksReply. The caller's callback sits in a shared slot that the first answer empties, so any
 * later answer finds the slot empty and is dropped.
 */
#include "mocks/QXMocksRequest.h"

#include <memory>

#include "core/JWHTTPSessionManager.h"
#include "platform/net/Error.h"

void QXMocksPost(std::string_view path, const fnd::Value& parameters, std::function<void(QXMocksReply)> done) {
    // The shared client may answer a refusal through the error road and a
    // failure separately: whichever comes first is the answer.
    auto callback = std::make_shared<std::function<void(QXMocksReply)>>(std::move(done));
    auto answer = [callback](QXMocksReply reply) {
        if (!*callback) return;
        auto once = std::move(*callback);
        *callback = nullptr;
        once(std::move(reply));
    };
    JWHTTPSessionManager::sharedManager()->POST(
        path, parameters,
        [answer](const net::DataTaskPtr&, const fnd::Value& reply) {
            // A reply without a readable code counts as refused, the same as a non-zero code. A
            // "respDesc" that is not text leaves the message empty.
            auto code = JWHTTPSessionManager::respCodeOfReply(reply);
            if (code && *code == 0) {
                answer(reply.safeObjectForKey("data"));
                return;
            }
            answer(fnd::failure(QXMocksRequestError{
                true, reply.safeObjectForKey("respDesc").isText() ? reply["respDesc"].text() : std::string()}));
        },
        [answer](const net::DataTaskPtr&, const net::ErrorPtr& error) {
            answer(fnd::failure(QXMocksRequestError{false, error ? error->localizedDescription() : std::string()}));
        });
}
