// The one way the application posts to its server. A request names its path,
// its parameters and its road; its answer is a ServerAnswer handed to one
// callback on the UI thread (never inside the call), bound to an owner when
// one is given, so that nothing runs once the owner is gone.
//
//   ServerRequest{"do/practice", payload, ServerRequest::Road::OldStyle}
//       .send(this, &YVPracticeRun::postAnswered);
//   ServerRequest{"question/getOne", ids, ServerRequest::Road::Client, ServerRequest::Data::Dictionary}
//       .send(this, [this](const ServerAnswer& answer) { ... });
//
// Both roads go through the shared client (JWHTTPSessionManager), so they
// carry its headers and take its roads: a reply whose code is not 0 goes to
// the facade's error-code handler first, which hands it back here and then
// tells the user what it must (a forced login); it arrives as a refusal.
//   - Road::Client: the path against the API base URL; the client encrypts
//     the binding paths and sends the upload paths' parameters as plain
//     fields. Success is "000" (or the number 0), as the envelope reads it;
//     four paths (ServerRequest.cpp) take the old-style road's rule below.
//   - Road::OldStyle: the older screens' form, through YVNetWorkTool: the
//     API base URL followed by the path, the parameters as the JSON text of
//     "data" ("{}" when they cannot be written). Success is a code whose
//     integer value is 0.
// A missing or non-numeric code, like a transport error, is a failure.
//
// `inFlight` counts the requests whose callback has not yet run (or been
// dropped with its owner): tests wait until it is 0.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/JWHTTPSessionManager.h"
#include "core/ServerAnswer.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/Value.h"
#include "platform/net/DataTask.h"

struct ServerRequest {
    enum class Road { Client, OldStyle };
    // What the accepted reply's "data" must be; another shape is an Unexpected answer.
    enum class Data { Anything, Dictionary, Array };
    using Callback = std::function<void(const ServerAnswer& answer)>;

    ServerRequest(std::string path, fnd::Value parameters = {}, Road road = Road::Client, Data expects = Data::Anything)
        : path(std::move(path)), parameters(std::move(parameters)), road(road), expects(expects) {}

    std::string path;
    fnd::Value parameters;
    Road road = Road::Client;
    Data expects = Data::Anything;
    // A multipart post (Road::Client): the parts appended after the fields.
    JWHTTPSessionManager::BodyBuilder parts;

    // Sends the request; the callback (which may be nothing) gets the answer.
    // A reply dropped because the session it was sent under has ended
    // (ServerSession) is answered ServerError::Kind::SessionEnded: nothing
    // of the reply, and the callback runs with the notices muted
    // (ui::NoticeMute), so that its failure path ends what waits and says
    // nothing.
    net::DataTaskPtr send(Callback callback = nullptr) const;
    // Sends the request; the callback runs only while the owner lives. It is
    // a member function of the owner or any callable, taking the answer or nothing.
    template <fnd::OwnerPointer P, class F>
    net::DataTaskPtr send(const P& owner, F callback) const {
        return send(fnd::bindToOwner<const ServerAnswer&>(owner, std::move(callback)));
    }

    // The callback of a request whose sender waits on its answer whatever
    // becomes of it (a hand-in): it runs once, with the answer, or — when the
    // request lets it go without one (a refusal the error-code handler never
    // handed back, a client that went) — with a failure, on a later turn of
    // the main queue, as every answer comes. Once the session it was sent
    // under has ended, that failure is the session's end (SessionEnded).
    static Callback answeredEvenIfLost(Callback callback);
    // Whether a reply's code means success on the road.
    static bool accepted(const fnd::Value& reply, Road road);
    // The answer a reply that reached the caller makes on the road, with "data" checked against `expects`.
    static ServerAnswer answerOf(const fnd::Value& reply, Road road, Data expects);
    // Requests sent whose callback has neither run nor been dropped.
    static int inFlight();
};
