#include "platform/net/Transport.h"

#include <openssl/crypto.h>

#include <cstdlib>

#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "platform/foundation/Log.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/CurlOptions.h"

namespace net {

namespace {
// The loopback hosts, plus whatever the environment's no_proxy names.
const std::string& noProxyHosts() {
    static const std::string hosts = [] {
        std::string list = "127.0.0.1,localhost,::1";
        for (const char* name : {"no_proxy", "NO_PROXY"})
            if (const char* extra = std::getenv(name); extra && *extra) return list + "," + extra;
        return list;
    }();
    return hosts;
}
}  // namespace

// Named rather than anonymous: Transport::Impl, a type with external linkage,
// keeps transfers in its fields, which GCC rightly questions once this file
// shares a translation unit with others (-Wsubobject-linkage).
namespace transport {

// One transfer on the worker thread: the request, its curl handles and what
// has arrived so far.
struct Transfer {
    std::uint64_t identifier = 0;
    HTTPRequest request;
    Transport::Done done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    HTTPResponse response;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // Nothing was made when libcurl could not be opened.
        if (mime) curl().mime_free(mime);
        if (headers) curl().slist_free_all(headers);
        if (easy) curl().easy_cleanup(easy);
    }
};

}  // namespace transport

namespace {

using transport::Transfer;

std::size_t receiveBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<Transfer*>(user)->body.append(data, size * count);
    return size * count;
}

std::size_t receiveHeader(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<Transfer*>(user)->response.readHeaderLine({data, size * count});
    return size * count;
}

long urlErrorCode(CURLcode code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return urlerror::TimedOut;
    case CURLE_URL_MALFORMAT: return urlerror::BadURL;
    case CURLE_UNSUPPORTED_PROTOCOL: return urlerror::UnsupportedURL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return urlerror::CannotFindHost;
    case CURLE_COULDNT_CONNECT: return urlerror::CannotConnectToHost;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return urlerror::NetworkConnectionLost;
    case CURLE_TOO_MANY_REDIRECTS: return urlerror::TooManyRedirects;
    case CURLE_PEER_FAILED_VERIFICATION: return urlerror::ServerCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER: return urlerror::SecureConnectionFailed;
    default: return urlerror::Unknown;
    }
}

using Prepared = fnd::Result<void, std::string>;

Prepared setHeaders(Transfer& transfer, CurlOptions& options) {
    auto append = [&](const std::string& line) {
        curl_slist* longer = curl().slist_append(transfer.headers, line.c_str());
        if (longer) transfer.headers = longer;
        return longer != nullptr;
    };
    for (const auto& [name, value] : transfer.request.headers.fields()) {
        // "Name;" is curl's way to send a header with an empty value.
        if (!append(value.empty() ? name + ";" : name + ": " + value))
            return fnd::failure("libcurl could not hold the header " + name);
    }
    // No "Expect: 100-continue" round trip before larger bodies.
    if (!append("Expect:")) return fnd::failure("libcurl could not hold the headers");
    return options.set(CURLOPT_HTTPHEADER, transfer.headers).result();
}

Prepared setMultipartBody(Transfer& transfer, CurlOptions& options) {
    transfer.mime = curl().mime_init(transfer.easy);
    if (!transfer.mime) return fnd::failure("libcurl could not start a multipart body");
    for (const auto& part : transfer.request.multipartParts) {
        curl_mimepart* mimePart = curl().mime_addpart(transfer.mime);
        bool built = mimePart && curl().mime_name(mimePart, part.name.c_str()) == CURLE_OK &&
                     curl().mime_data(mimePart, part.bytes.data(), part.bytes.size()) == CURLE_OK &&
                     (part.fileName.empty() || curl().mime_filename(mimePart, part.fileName.c_str()) == CURLE_OK) &&
                     (part.mimeType.empty() || curl().mime_type(mimePart, part.mimeType.c_str()) == CURLE_OK);
        if (!built) return fnd::failure("libcurl could not build the multipart part " + part.name);
    }
    return options.set(CURLOPT_MIMEPOST, transfer.mime).result();
}

Prepared setBody(Transfer& transfer, CurlOptions& options) {
    const HTTPRequest& request = transfer.request;
    if (request.isMultipart) return setMultipartBody(transfer, options);
    if (request.method == "GET") return options.set(CURLOPT_HTTPGET, 1L).result();
    if (request.method == "HEAD") return options.set(CURLOPT_NOBODY, 1L).result();
    options.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()))
        .set(CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    if (request.method != "POST") options.set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    return options.result();
}

}  // namespace

struct Transport::Impl {
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;
    std::vector<std::uint64_t> cancelled;
    std::deque<std::function<void()>> chores;  // work that must run on the worker (cookie jar)
    bool stopping = false;

    std::condition_variable opening;  // wakes the worker when libcurl could not be opened
    std::string loadError;
    CURLM* multi = nullptr;  // set (under the lock) once libcurl is open
    CURLSH* share = nullptr;
    CURL* jarHandle = nullptr;  // a handle that only reaches the shared cookie jar
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    std::thread worker;

    Impl() {
        // Made before the transport, so destroyed after it: the worker reads
        // the list for every transfer, up to the transport's destruction.
        noProxyHosts();
        // libcurl is opened on the worker, so the thread that first asks for
        // the transport (the UI thread at launch) never waits for its loading.
        worker = std::thread([this] {
            if (open()) loop();
            else refuseUntilStopped();
        });
    }

    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake();
        worker.join();
        if (!multi) return;
        for (auto& [easy, transfer] : active) curl().multi_remove_handle(multi, easy);
        active.clear();
        if (jarHandle) curl().easy_cleanup(jarHandle);
        curl().share_cleanup(share);
        curl().multi_cleanup(multi);
    }

    // Opens libcurl and makes the handles; then `multi` is set, under the
    // lock, and others may wake the worker through it.
    bool open() {
        std::string error;
        if (!CurlLibrary::load(error)) {
            loadError = "libcurl cannot be opened: " + error;
            fnd::log("Transport: %@", loadError);
            return false;
        }
        CURLM* made = curl().multi_init();
        share = curl().share_init();
        // Only the worker thread touches the share, so it needs no locks.
        curl().share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        jarHandle = curl().easy_init();
        if (!jarHandle) {
            fnd::log("Transport: libcurl could not make the cookie-jar handle; cookies cannot be read or cleared");
        } else if (auto jar = CurlOptions(jarHandle).set(CURLOPT_SHARE, share).set(CURLOPT_COOKIEFILE, "").result();
                   !jar) {
            fnd::log("Transport: %@", jar.error());
        }
        std::lock_guard lock(mutex);
        multi = made;
        return true;
    }

    // Wakes the worker from its wait; before libcurl is open the worker is
    // not waiting in curl yet and takes what was queued once it is.
    void wake() {
        std::lock_guard lock(mutex);
        if (multi) curl().multi_wakeup(multi);
        else opening.notify_all();
    }

    // Without libcurl every transfer ends at once with why, and chores run
    // with no jar to reach.
    void refuseUntilStopped() {
        std::unique_lock lock(mutex);
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> arrived;
            std::deque<std::function<void()>> work;
            arrived.swap(incoming);
            work.swap(chores);
            cancelled.clear();
            bool stop = stopping;
            lock.unlock();
            for (auto& chore : work) chore();
            if (stop) return;
            for (auto& transfer : arrived) fail(*transfer, loadError);
            lock.lock();
            opening.wait(lock, [this] { return stopping || !incoming.empty() || !chores.empty(); });
        }
    }

    // Runs on the worker and waits for it.
    template <class Result>
    Result onWorker(std::function<Result()> chore) {
        std::packaged_task<Result()> task(std::move(chore));
        auto future = task.get_future();
        {
            std::lock_guard lock(mutex);
            chores.emplace_back([&task] { task(); });
        }
        wake();
        return future.get();
    }

    void loop() {
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> arrived;
            std::vector<std::uint64_t> dropped;
            std::deque<std::function<void()>> work;
            bool stop;
            {
                std::lock_guard lock(mutex);
                arrived.swap(incoming);
                dropped.swap(cancelled);
                work.swap(chores);
                stop = stopping;
            }
            for (auto& chore : work) chore();
            if (stop) return;
            for (auto& transfer : arrived) admit(std::move(transfer));
            for (auto identifier : dropped) drop(identifier);
            int running = 0;
            curl().multi_perform(multi, &running);
            collectFinished();
            curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }

    // Starts the transfer, or ends it at once with an error when libcurl
    // refuses any part of it.
    void admit(std::unique_ptr<Transfer> transfer) {
        if (auto prepared = prepare(*transfer); !prepared) {
            fail(*transfer, prepared.error());
            return;
        }
        if (CURLMcode code = curl().multi_add_handle(multi, transfer->easy); code != CURLM_OK) {
            fail(*transfer, std::string("libcurl could not start the transfer: ") + curl().multi_strerror(code));
            return;
        }
        CURL* easy = transfer->easy;
        active.emplace(easy, std::move(transfer));
    }

    Prepared prepare(Transfer& transfer) {
        transfer.easy = curl().easy_init();
        if (!transfer.easy) return fnd::failure("libcurl could not make a transfer handle");
        CurlOptions options(transfer.easy);
        options.set(CURLOPT_URL, transfer.request.url.c_str())
            .set(CURLOPT_NOSIGNAL, 1L)
            .set(CURLOPT_PROTOCOLS_STR, "http,https")
            .set(CURLOPT_FOLLOWLOCATION, 1L)
            .set(CURLOPT_MAXREDIRS, 10L)
            .set(CURLOPT_REDIR_PROTOCOLS_STR, "https")
            // A proxy from the environment never sees loopback traffic (the sample server).
            .set(CURLOPT_NOPROXY, noProxyHosts().c_str())
            .set(CURLOPT_SSL_VERIFYPEER, 1L)
            .set(CURLOPT_SSL_VERIFYHOST, 2L)
            .set(CURLOPT_ACCEPT_ENCODING, "")
            .set(CURLOPT_SHARE, share)
            .set(CURLOPT_COOKIEFILE, "")
            .set(CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.request.timeoutInterval * 1000.0))
            .set(CURLOPT_ERRORBUFFER, transfer.errorText)
            .set(CURLOPT_WRITEFUNCTION, receiveBody)
            .set(CURLOPT_WRITEDATA, &transfer)
            .set(CURLOPT_HEADERFUNCTION, receiveHeader)
            .set(CURLOPT_HEADERDATA, &transfer);
        if (auto set = options.result(); !set) return set;
        if (auto headers = setHeaders(transfer, options); !headers) return headers;
        return setBody(transfer, options);
    }

    // Ends a transfer that never started, with the reason as its transport message.
    static void fail(Transfer& transfer, const std::string& reason) {
        TransferResult result;
        result.error =
            Error::url(urlerror::Unknown, {{"failingURL", transfer.request.url}, {"transportMessage", reason}});
        transfer.done(std::move(result));
    }

    void drop(std::uint64_t identifier) {
        for (auto it = active.begin(); it != active.end(); ++it) {
            if (it->second->identifier == identifier) {
                curl().multi_remove_handle(multi, it->first);
                active.erase(it);
                return;
            }
        }
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl().multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto node = active.extract(message->easy_handle);
            if (node.empty()) continue;
            curl().multi_remove_handle(multi, message->easy_handle);
            complete(*node.mapped(), message->data.result);
        }
    }

    static void complete(Transfer& transfer, CURLcode code) {
        TransferResult result;
        char* effectiveURL = nullptr;
        curl().easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &effectiveURL);
        std::string url = effectiveURL ? effectiveURL : transfer.request.url;
        if (code == CURLE_OK) {
            curl().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.response.statusCode);
            transfer.response.url = url;
            result.response = std::move(transfer.response);
            result.body = std::move(transfer.body);
        } else {
            std::string message = transfer.errorText[0] ? transfer.errorText : curl().easy_strerror(code);
            result.error = Error::url(urlErrorCode(code), {{"failingURL", url}, {"transportMessage", message}});
        }
        transfer.done(std::move(result));
    }
};

Transport::Transport() {
    // The loop that receives results must outlive the worker that posts them.
    fnd::RunLoop::main();
    // OpenSSL registers its clean-up at exit when it is first initialised,
    // and reading its configuration leaves state in the reading thread that
    // only that clean-up frees. curl would do both on the worker, later;
    // done here, the clean-up stays behind any exit handler registered once
    // the transport exists (a transfer such a handler starts still finds TLS
    // standing) and nothing is left in the worker when it ends.
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr);
    impl_ = std::make_unique<Impl>();
}

Transport::~Transport() = default;

Transport& Transport::shared() {
    static Transport transport;
    return transport;
}

void Transport::start(std::uint64_t identifier, HTTPRequest request, Done done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->identifier = identifier;
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(std::move(transfer));
    }
    impl_->wake();
}

void Transport::cancel(std::uint64_t identifier) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->cancelled.push_back(identifier);
    }
    impl_->wake();
}

std::vector<std::string> Transport::cookieLines() {
    return impl_->onWorker<std::vector<std::string>>([this] {
        std::vector<std::string> lines;
        if (!impl_->jarHandle) return lines;
        curl_slist* list = nullptr;
        curl().easy_getinfo(impl_->jarHandle, CURLINFO_COOKIELIST, &list);
        for (curl_slist* item = list; item; item = item->next) lines.emplace_back(item->data);
        curl().slist_free_all(list);
        return lines;
    });
}

void Transport::clearCookies() {
    impl_->onWorker<int>([this] {
        if (!impl_->jarHandle) return 0;
        if (auto cleared = CurlOptions(impl_->jarHandle).set(CURLOPT_COOKIELIST, "ALL").result(); !cleared)
            fnd::log("Transport: %@", cleared.error());
        return 0;
    });
}

}  // namespace net
