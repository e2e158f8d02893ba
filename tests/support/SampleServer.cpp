/*
 * Runs the sample server as a child `node` process and drives it over HTTP. start() spawns node
 * with pipes on its stdin and stdout, reads the port from the first stdout line, and then keeps
 * only the stdin write end open; stop() closes that end, then sends SIGTERM and reaps the child.
 * Control calls go through libcurl as JSON, and any transport error or non-200 answer throws.
 * SampleReply::toValue builds the reply description those calls send. SampleServerTest keeps one
 * server per process, made on first use, and resets it before each case.
 */
#include "tests/support/SampleServer.h"

#include "tests/support/CaseTiming.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <stdexcept>
#include <thread>

#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Patience.h"

// Passed to posix_spawnp, so node gets this process's environment, including the PATH used to find
// "node".
extern char** environ;

namespace qd::test {

namespace {

// Generous: node starts in well under a second on a quiet machine, but at a
// load of 70 on 6 cores it took more than 15 s in two starts of eight.
constexpr auto kStartTimeout = std::chrono::seconds(60);
// How long stop() waits after SIGTERM before it sends SIGKILL.
constexpr auto kStopTimeout = std::chrono::seconds(3);
// CURLOPT_TIMEOUT bounds the whole transfer, so a server that hangs fails the test after 30 s
// instead of blocking it.
constexpr long kControlTimeoutSeconds = 30;

// Returned rather than thrown, so callers write `throw failure(...)`.
std::runtime_error failure(const std::string& what) { return std::runtime_error("sample server: " + what); }

// Reads errno, so it must be called straight after the failing call, before anything else can
// change errno.
std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// ---- control calls through libcurl ------------------------------------------

struct CurlHandle {
    // May be null; sendControl checks it. The destructor frees the list and the handle on every
    // exit, including throws.
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    ~CurlHandle() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }
};

// libcurl write callback: returning fewer bytes than size * count would make curl abort the
// transfer with a write error.
size_t appendToString(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// method + URL + JSON body -> (status, body text).
std::pair<long, std::string> sendControl(const std::string& method, const std::string& url,
                                         const std::optional<std::string>& json) {
    CurlHandle handle;
    if (!handle.curl) throw failure("curl_easy_init failed");
    std::string answer;
    curl_easy_setopt(handle.curl, CURLOPT_URL, url.c_str());
    // Bypasses any proxy set in the environment, so the loopback address is reached directly.
    curl_easy_setopt(handle.curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(handle.curl, CURLOPT_TIMEOUT, kControlTimeoutSeconds);
    curl_easy_setopt(handle.curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(handle.curl, CURLOPT_WRITEFUNCTION, appendToString);
    curl_easy_setopt(handle.curl, CURLOPT_WRITEDATA, &answer);
    if (json) {
        handle.headers = curl_slist_append(handle.headers, "Content-Type: application/json");
        curl_easy_setopt(handle.curl, CURLOPT_HTTPHEADER, handle.headers);
        // The size is set before COPYPOSTFIELDS, so curl copies exactly that many bytes instead of
        // measuring with strlen.
        curl_easy_setopt(handle.curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(json->size()));
        curl_easy_setopt(handle.curl, CURLOPT_COPYPOSTFIELDS, json->c_str());
    }
    CURLcode code = curl_easy_perform(handle.curl);
    // Only transport failures throw here; an HTTP error status comes back normally and control()
    // judges it.
    if (code != CURLE_OK) throw failure(method + " " + url + ": " + curl_easy_strerror(code));
    long status = 0;
    curl_easy_getinfo(handle.curl, CURLINFO_RESPONSE_CODE, &status);
    return {status, answer};
}

std::string escapeQuery(std::string_view text) {
    // The escaped text is allocated by curl and must go back through curl_free; a null result
    // becomes an empty string.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}

// ---- the node process ---------------------------------------------------------

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        // O_CLOEXEC keeps both ends out of node except where dup2 copies them to stdin and stdout,
        // since dup2 clears the flag on the copy.
        if (::pipe2(fds, O_CLOEXEC) != 0) throw failure(systemError("pipe"));
        read = fds[0];
        write = fds[1];
    }
};

// Sets the descriptor to -1, so a second call does nothing; stop() can run both after a failed
// start and from the destructor.
void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// The first line the server prints, within the start time-out.
std::string readFirstLine(int fd) {
    std::string line;
    // The deadline is fixed once, so every partial read counts against the same 60 s.
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (line.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            throw failure("no \"listening\" line within " + std::to_string(kStartTimeout.count()) + " s");
        pollfd waitFor{fd, POLLIN, 0};
        int ready = ::poll(&waitFor, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) throw failure(systemError("poll"));
        // A timeout or EINTR loops back to recheck the deadline.
        if (ready <= 0) continue;
        char buffer[256];
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // End of file means every write end of stdout is closed, which here means node exited.
        if (n == 0)
            throw failure("exited before listening (is node installed and `npm ci` done in tools/sample-server?)");
        if (n < 0 && errno != EINTR) throw failure(systemError("read"));
        if (n > 0) line.append(buffer, static_cast<size_t>(n));
    }
    return line.substr(0, line.find('\n'));
}

int portFromLine(const std::string& line) {
    static const std::regex pattern(R"(^listening 127\.0\.0\.1:(\d+)$)");
    std::smatch match;
    if (!std::regex_match(line, match, pattern)) throw failure("unexpected first line \"" + line + "\"");
    return std::stoi(match[1].str());
}

}  // namespace

// ---- SampleReply --------------------------------------------------------------

fnd::Value SampleReply::toValue() const {
    // Only one of raw, rawBase64, json and body is sent, in that priority, and a nil body becomes
    // {}. Fields at their defaults are left out.
    fnd::Dictionary reply;
    if (raw) reply.set("raw", *raw);
    else if (rawBase64) reply.set("rawBase64", *rawBase64);
    else if (!json.isNil()) reply.set("json", json);
    else reply.set("body", body.isNil() ? fnd::Value(fnd::Dictionary{}) : body);
    if (status != 200) reply.set("status", status);
    if (!contentType.empty()) reply.set("contentType", contentType);
    if (!headers.empty()) {
        // The values of a name gathered as texts first: pushing each as a
        // Value into the array made GCC 12 warn falsely (-Wmaybe-uninitialized
        // through the value's variant) when optimising.
        std::vector<std::pair<std::string, std::vector<std::string>>> texts;  // names in the order given
        // Values are grouped under their name: [(Set-Cookie,a),(X,1),(Set-Cookie,b)] gives
        // Set-Cookie [a,b] and X [1].
        for (const auto& [name, value] : headers) {
            auto same =
                std::find_if(texts.begin(), texts.end(), [&](const auto& entry) { return entry.first == name; });
            if (same == texts.end()) same = texts.insert(texts.end(), {name, {}});
            same->second.push_back(value);
        }
        fnd::Dictionary byName;
        for (const auto& [name, values] : texts) byName.set(name, fnd::Value(fnd::Array(values.begin(), values.end())));
        reply.set("headers", byName);
    }
    // Seconds become rounded milliseconds: 0.25 gives 250, 0.0004 gives 0; zero or negative delays
    // are left out.
    if (delay > 0) reply.set("delayMs", static_cast<long long>(std::llround(delay * 1000)));
    if (encrypt) reply.set("encrypt", *encrypt);
    if (handled) reply.set("handled", true);
    return reply;
}

// ---- SampleServer -------------------------------------------------------------

SampleServer::SampleServer() : SampleServer(Options{}) {}

// start() throws when node cannot be started, so no object is left holding a dead server.
SampleServer::SampleServer(Options options) : options_(std::move(options)) { start(); }

SampleServer::~SampleServer() { stop(); }

// An empty variable counts as unset, just as a missing one does.
std::filesystem::path SampleServer::defaultKeysDir() {
    if (const char* dir = std::getenv("QD_KEYS_DIR"); dir && *dir) return dir;
    std::filesystem::path dataHome;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) dataHome = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        dataHome = std::filesystem::path(home) / ".local/share";
    else throw failure("neither QD_KEYS_DIR, XDG_DATA_HOME nor HOME is set");
    return dataHome / "quorexdurel" / "dev-keys";
}

void SampleServer::start() {
    // The path is absolute, built from QD_SOURCE_DIR, so it holds whatever the working directory
    // is.
    const std::string script = std::string(QD_SOURCE_DIR) + "/tools/sample-server/server.js";
    // Port 0 lets the server take any free port, which it reports on its first line.
    std::vector<std::string> args = {"node",
                                     script,
                                     "--port",
                                     "0",
                                     "--watch-stdin",
                                     "--parent-pid",
                                     std::to_string(::getpid()),
                                     "--keys",
                                     options_.keysDir.string()};
    if (!options_.prefix.empty()) {
        args.push_back("--prefix");
        args.push_back(options_.prefix);
    }
    std::vector<char*> argv;
    // argv points into the strings of args, so args must live until posix_spawnp returns.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    Pipe input;
    Pipe output;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.write, STDOUT_FILENO);
    int spawned = ::posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends at once: a copy of output.write left here would keep
    // read() from ever seeing end of file, so readFirstLine would wait out the whole time-out.
    closeFd(input.read);
    closeFd(output.write);
    stdinFd_ = input.write;
    // posix_spawnp returns its error number instead of setting errno, hence strerror(spawned).
    if (spawned != 0) {
        pid_ = -1;
        closeFd(stdinFd_);
        closeFd(output.read);
        throw failure(std::string("cannot start node: ") + std::strerror(spawned));
    }
    try {
        port_ = portFromLine(readFirstLine(output.read));
    } catch (...) {
        closeFd(output.read);
        stop();
        throw;
    }
    // The server writes nothing more on stdout.
    closeFd(output.read);
    timing::markSetUpDone();
}

void SampleServer::stop() {
    closeFd(stdinFd_);
    // A pid_ of -1 means not started or already stopped, so stop() can run twice.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
    int status = 0;
    // Checks every 5 ms whether the child has exited; both paths reap it, so no zombie is left.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
}

std::string SampleServer::origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string SampleServer::baseUrl() const { return origin() + options_.prefix + "/qxapp_server/"; }

std::string SampleServer::url(std::string_view path) const { return baseUrl() + std::string(path); }

fnd::Value SampleServer::control(std::string_view method, std::string_view operation, const fnd::Value& body) const {
    std::optional<std::string> json;
    // A nil body sends no body and no Content-Type.
    if (!body.isNil()) {
        json = fnd::json::write(body);
        if (!json) throw failure("control body has no JSON form");
    }
    // Control paths hang off the origin, not under the prefix.
    const std::string url = origin() + "/_control/" + std::string(operation);
    auto [status, text] = sendControl(std::string(method), url, json);
    // The text is parsed before the status is checked, and the error message quotes it unparsed.
    fnd::Value answer = fnd::json::parse(text);
    if (status != 200)
        throw failure(std::string(method) + " " + url + " answered " + std::to_string(status) + ": " + text);
    return answer;
}

void SampleServer::setNextReply(std::string_view path, const SampleReply& reply) { setNextReplies(path, {reply}); }

void SampleServer::setNextReplies(std::string_view path, const std::vector<SampleReply>& replies) {
    fnd::Array specs;
    for (const auto& reply : replies) specs.push_back(reply.toValue());
    control("POST", "reply", fnd::Dictionary{{"path", std::string(path)}, {"replies", specs}});
}

void SampleServer::loadScenario(std::string_view name) {
    control("POST", "scenario", fnd::Dictionary{{"name", std::string(name)}});
}

void SampleServer::setScenario(const fnd::Value& scenario) { control("POST", "scenario", scenario); }

fnd::Value SampleServer::requests(std::string_view path) const {
    std::string operation = "requests";
    // The path is escaped, so "a b" is sent as "a%20b".
    if (!path.empty()) operation += "?path=" + escapeQuery(path);
    return control("GET", operation)["requests"];
}

fnd::Value SampleServer::state() const { return control("GET", "state"); }

void SampleServer::reset() { control("POST", "reset"); }

// ---- SampleServerTest -----------------------------------------------------------

SampleServer* SampleServerTest::shared(std::string& startError) {
    // Started once; a failed start is not tried again by every later case.
    static std::string error;
    // The lambda catches inside itself, because a static whose initializer throws is initialized
    // again on the next call.
    static std::unique_ptr<SampleServer> server = [] {
        try {
            return std::make_unique<SampleServer>();
        } catch (const std::exception& failure) {
            error = failure.what();
            return std::unique_ptr<SampleServer>();
        }
    }();
    // Every call copies the stored error, which is empty when the server started.
    startError = error;
    return server.get();
}

SampleServer& SampleServerTest::server() {
    // Dereferences without a check; a case only reaches here after SetUp found a server, since
    // gtest skips the case body after a fatal failure in SetUp.
    std::string unused;
    return *shared(unused);
}

::testing::AssertionResult SampleServerTest::serverReaches(const std::function<bool()>& condition, double timeout) {
    // A timeout of 20 s with a patience of 4 waits up to 80 s.
    const double bound = timeout * patience();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(bound);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return ::testing::AssertionFailure() << "the server did not get there in " << bound << " s";
        // The main run loop runs 20 ms per round, so the client side keeps working while the
        // condition is polled.
        fnd::RunLoop::main().runFor(0.02);
    }
    return ::testing::AssertionSuccess();
}

void SampleServerTest::SetUp() {
    // The base set-up runs first, so the platform is fresh before the server is touched.
    PlatformTest::SetUp();
    std::string startError;
    SampleServer* server = shared(startError);
    // FAIL() returns from SetUp, so reset() below is never reached with a null server.
    if (!server) FAIL() << startError;
    // Reset before each case, so replies, scenarios, requests and state from earlier cases do not
    // carry over.
    server->reset();
}

}  // namespace qd::test
