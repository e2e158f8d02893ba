#include "core/ServerRequest.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "core/JWHTTPSessionManagerError.h"
#include "core/QXSimpleAPI.h"
#include "core/QXSystemConfig.h"
#include "core/ServerSession.h"
#include "core/YVNetWorkTool.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NoticeMute.h"
#include "platform/ui/StatusHUD.h"

namespace {

std::atomic<int> flying{0};

// One request from its sending until its callback has run, or until its
// blocks are let go without a call (a reply that never came back from the
// error-code handler, a cancelled transfer).
class Flight {
public:
    Flight() { ++flying; }
    ~Flight() { land(); }
    Flight(const Flight&) = delete;
    Flight& operator=(const Flight&) = delete;

    void land() {
        if (!std::exchange(landed_, true)) --flying;
    }

private:
    bool landed_ = false;
};

// The answer of a request whose reply was dropped because its session ended.
ServerAnswer sessionEndedAnswer(net::ErrorPtr error = nullptr) {
    if (!error) error = jwerror::make(jwerror::SessionEnded);
    return fnd::failure(ServerError{ServerError::Kind::SessionEnded, {}, std::move(error)});
}

// Hands the answer to the callback. An ended session's answer ends the
// caller's wait with the notices muted: the failure path it takes hides
// its covers and frees its controls, and says nothing to whoever is
// logged in now.
// A status shown after the request went (`statusesBefore`) is a newer
// wait's, and the ended answer leaves it up.
void hand(const ServerRequest::Callback& callback, const ServerAnswer& answer, std::uint64_t statusesBefore) {
    if (!sessionEnded(answer)) return callback(answer);
    ui::NoticeMute mute(statusesBefore);
    callback(answer);
}

// A callback called once: by the answer, or, when it is let go first, by a
// failure, or by the session's end when the session it was made under has
// ended since (ServerSession).
class OnceAnswered {
public:
    explicit OnceAnswered(ServerRequest::Callback callback)
        : callback_(std::move(callback)),
          sentUnder_(ServerSession::now()),
          statusesBefore_(ui::StatusHUD::statusesShown()) {}
    ~OnceAnswered() {
        if (!callback_) return;
        const bool ended = ServerSession::hasEnded(sentUnder_);
        if (!ended) fnd::logWarning("a request was let go without an answer");
        fnd::dispatchAsyncMain([callback = std::move(callback_), ended, statuses = statusesBefore_] {
            if (ended) return hand(callback, sessionEndedAnswer(), statuses);
            callback(fnd::failure(
                ServerError{ServerError::Kind::Failed,
                            {},
                            net::Error::url(net::urlerror::Unknown, {{"transportMessage", "no answer came back"}})}));
        });
    }
    OnceAnswered(const OnceAnswered&) = delete;
    OnceAnswered& operator=(const OnceAnswered&) = delete;

    void answer(const ServerAnswer& answer) {
        if (auto callback = std::exchange(callback_, nullptr)) callback(answer);
    }

private:
    ServerRequest::Callback callback_;
    ServerSession::Mark sentUnder_;
    std::uint64_t statusesBefore_;
};

bool shaped(const fnd::Value& data, ServerRequest::Data expects) {
    switch (expects) {
    case ServerRequest::Data::Dictionary: return data.isDictionary();
    case ServerRequest::Data::Array: return data.isArray();
    case ServerRequest::Data::Anything: break;
    }
    return true;
}

// The code the reply envelope calls valid: the text "000"; a number reads by its value.
bool clientAccepts(const fnd::Value& code) {
    if (code.isText()) return code.text() == "000";
    return (code.isInteger() || code.isReal()) && code.doubleValue() == 0;
}

// The client-road paths whose server answers success as "0" as well as
// "000", and whose screens take any code of integer value 0 as success, as
// the old-style road does: the password change, the registration, the read
// mark of a system message and the feedback upload. Every other path keeps
// its road's rule.
bool acceptsAnyZero(const std::string& path) {
    static const std::set<std::string, std::less<>> paths{"user/editPass", "user/reg", "sysmsg/editRead", "suggestion"};
    return paths.count(path) != 0;
}

// The old-style form: {"data": the parameters' JSON text}.
fnd::Value oldStyleFields(const fnd::Value& parameters) {
    return fnd::Dictionary{{"data", QXSimpleAPI::objectConvertJson(parameters).value_or("{}")}};
}

}  // namespace

bool ServerRequest::accepted(const fnd::Value& reply, Road road) {
    if (road == Road::OldStyle) return JWHTTPSessionManager::respCodeOfReply(reply) == 0;
    return reply.isDictionary() && clientAccepts(reply["respCode"]);
}

ServerAnswer ServerRequest::answerOf(const fnd::Value& reply, Road road, Data expects) {
    if (!accepted(reply, road)) return fnd::failure(ServerError{ServerError::Kind::Refused, reply, nullptr});
    ServerReply accepted{reply};
    if (!shaped(accepted.data(), expects))
        return fnd::failure(ServerError{ServerError::Kind::Unexpected, reply, nullptr});
    return accepted;
}

int ServerRequest::inFlight() { return flying.load(); }

ServerRequest::Callback ServerRequest::answeredEvenIfLost(Callback callback) {
    auto once = std::make_shared<OnceAnswered>(std::move(callback));
    return [once](const ServerAnswer& answer) { once->answer(answer); };
}

net::DataTaskPtr ServerRequest::send(Callback callback) const {
    auto flight = std::make_shared<Flight>();
    auto deliver = [flight, callback = std::move(callback), path = path,
                    statuses = ui::StatusHUD::statusesShown()](const ServerAnswer& answer) {
        if (!answer) fnd::log("%@: %@", path, answer.error().summary());
        if (callback) hand(callback, answer, statuses);
        flight->land();
    };
    // A path that takes any zero code is read as the old-style road reads its codes.
    const Road rule = acceptsAnyZero(path) ? Road::OldStyle : road;
    auto replied = [deliver, rule, expects = expects](const fnd::Value& reply) {
        deliver(answerOf(reply, rule, expects));
    };
    auto failed = [deliver](const net::ErrorPtr& error) {
        if (jwerror::isSessionEnded(error)) return deliver(sessionEndedAnswer(error));
        deliver(fnd::failure(ServerError{ServerError::Kind::Failed, {}, error}));
    };

    if (road == Road::OldStyle) {
        std::string url = QXSystemConfig::sharedQXSystemConfig()->APIUrl() + path;
        return YVNetWorkTool::postHttpResquestWithUrl(url, oldStyleFields(parameters), replied, failed);
    }
    auto onReply = [replied](const net::DataTaskPtr&, const fnd::Value& reply) { replied(reply); };
    auto onFailure = [failed](const net::DataTaskPtr&, const net::ErrorPtr& error) { failed(error); };
    auto client = JWHTTPSessionManager::sharedManager();
    if (parts) return client->POST(path, parameters, parts, onReply, onFailure);
    return client->POST(path, parameters, onReply, onFailure);
}
