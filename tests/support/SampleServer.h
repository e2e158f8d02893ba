// The local sample server (tools/sample-server) as a test fixture: starts
// `node tools/sample-server/server.js --port 0` on 127.0.0.1, learns the
// port from its first line, and drives its control interface. The server
// stops when the object goes away (and by itself if the test process dies).
//
// The control calls go straight through libcurl, not through the
// application's HTTP layer, so that layer can be tested against the server.
// A control call that fails throws std::runtime_error, which fails the test.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {

// One scripted reply of a path. By default an envelope: `body` holds its
// fields and the server completes "respCode" "000", "respDesc" and the cache
// tokens. `raw` or `json` replace the envelope with exactly that text or value.
struct SampleReply {
    fnd::Value body;
    std::optional<std::string> raw;
    // Bytes sent exactly as given (a picture), as Base64.
    std::optional<std::string> rawBase64;
    fnd::Value json;
    int status = 200;
    std::string contentType;                                   // empty: application/json
    std::vector<std::pair<std::string, std::string>> headers;  // a name may repeat (Set-Cookie)
    double delay = 0;                                          // seconds before the server answers
    // Whether "data" is encrypted for the client; unset: when the request was.
    std::optional<bool> encrypt;
    // Answer as the path would without the queue (its handler), only held
    // back by `delay`: a slow server whose answer still changes its state.
    bool handled = false;

    // The description the control interface takes.
    fnd::Value toValue() const;

    // The path's own answer, held back this many seconds.
    static SampleReply slow(double seconds) {
        SampleReply reply;
        reply.handled = true;
        reply.delay = seconds;
        return reply;
    }

    // A web page instead of an envelope, as a server that is down or a proxy
    // before it answers (503, 502, ...).
    static SampleReply htmlPage(int status, std::string page) {
        SampleReply reply;
        reply.status = status;
        reply.raw = std::move(page);
        reply.contentType = "text/html";
        return reply;
    }

    // An envelope reply with these fields.
    static SampleReply withBody(fnd::Value body) {
        SampleReply reply;
        reply.body = std::move(body);
        return reply;
    }
};

class SampleServer {
public:
    struct Options {
        std::string prefix;  // path before /qxapp_server/, e.g. "/api"
        std::filesystem::path keysDir = SampleServer::defaultKeysDir();
    };

    SampleServer();
    explicit SampleServer(Options options);
    ~SampleServer();
    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string origin() const;
    // The API base URL the application is given: "http://127.0.0.1:PORT<prefix>/qxapp_server/".
    std::string baseUrl() const;
    // baseUrl() + path.
    std::string url(std::string_view path) const;
    const std::filesystem::path& keysDir() const { return options_.keysDir; }

    // Queues replies of a path, each used once, before fixtures and handlers.
    void setNextReply(std::string_view path, const SampleReply& reply);
    void setNextReplies(std::string_view path, const std::vector<SampleReply>& replies);
    // Overrides of many paths at once: a scenario from
    // tools/sample-server/scenarios/<name>.json, or one given here as
    // {"replies": {path: reply}, "accounts": [...]}.
    void loadScenario(std::string_view name);
    void setScenario(const fnd::Value& scenario);
    // The requests received, oldest first (all paths when `path` is empty):
    // each {"path", "method", "headers" (lower-case names), "fields", "files",
    // "data" (decoded, decrypted on the encrypted paths), "dataText", "encrypted"}.
    fnd::Value requests(std::string_view path = {}) const;
    // Sessions and handler state.
    fnd::Value state() const;
    // Forgets queued replies, the scenario, the requests and all state.
    void reset();

    // Any control operation: control("POST", "reply", body) -> the parsed answer.
    fnd::Value control(std::string_view method, std::string_view operation, const fnd::Value& body = {}) const;

    // Where scripts/make-dev-keys puts the development keys:
    // $QD_KEYS_DIR, else ${XDG_DATA_HOME:-$HOME/.local/share}/quorexdurel/dev-keys.
    static std::filesystem::path defaultKeysDir();

private:
    void start();
    void stop();

    Options options_;
    pid_t pid_ = -1;
    int stdinFd_ = -1;
    int port_ = 0;
};

// Base of suites that talk to the sample server: one server for the whole
// test process (started by the first case that needs it, stopped at exit),
// reset through its control interface before every case, so each case sees
// the server as it starts; on top of the fresh platform of PlatformTest.
class SampleServerTest : public PlatformTest {
protected:
    void SetUp() override;
    static SampleServer& server();
    // Waits until a condition on the server's side holds (it posts nothing
    // that would wake the run loop, so it is asked again every 20 ms while
    // the loop runs); fails the case after `timeout` seconds.
    static ::testing::AssertionResult serverReaches(const std::function<bool()>& condition, double timeout = 20.0);

private:
    // The process's server; nullptr (and the reason in `startError`) when it could not start.
    static SampleServer* shared(std::string& startError);
};

}  // namespace qd::test
