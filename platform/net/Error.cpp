/*
 * Builds transport and reply errors, each with a standard text for its code in Chinese or English.
 * The language is read from the settings on the UI thread and kept in an atomic that worker
 * threads read. Two errors are equal when their domain and code match; their text and userInfo are
 * not compared.
 */
#include "platform/net/Error.h"

#include <array>
#include <atomic>

#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"

namespace net {

namespace {

// The user-facing text of one code, in both languages.
struct StandardText {
    long code;
    const char* chinese;
    const char* english;
};

// Searched one entry at a time by standardText; a code that is not listed gets the Unknown entry's
// text.
constexpr std::array kStandardTexts{
    StandardText{urlerror::Cancelled, "已取消", "cancelled"},
    StandardText{urlerror::BadURL, "URL 错误。", "bad URL"},
    StandardText{urlerror::TimedOut, "请求超时。", "The request timed out."},
    StandardText{urlerror::UnsupportedURL, "不支持的 URL。", "unsupported URL"},
    StandardText{urlerror::CannotFindHost, "未能找到使用指定主机名的服务器。",
                 "A server with the specified hostname could not be found."},
    StandardText{urlerror::CannotConnectToHost, "未能连接到服务器。", "Could not connect to the server."},
    StandardText{urlerror::NetworkConnectionLost, "网络连接已中断。", "The network connection was lost."},
    StandardText{urlerror::TooManyRedirects, "重定向次数过多。", "too many HTTP redirects"},
    StandardText{urlerror::BadServerResponse, "服务器响应错误。", "Request failed: bad server response."},
    StandardText{urlerror::CannotDecodeContentData, "服务器响应的内容类型无法接受。",
                 "Request failed: unacceptable content-type."},
    StandardText{urlerror::CannotParseResponse, "无法解析服务器响应。", "The server response could not be parsed."},
    StandardText{urlerror::SecureConnectionRequired, "此主机只能通过安全连接访问。",
                 "The resource could not be loaded because a secure connection is required for this host."},
    StandardText{urlerror::FileDoesNotExist, "文件不存在。", "The requested file does not exist."},
    StandardText{urlerror::SecureConnectionFailed, "发生了 SSL 错误，无法建立与该服务器的安全连接。",
                 "An SSL error has occurred and a secure connection to the server cannot be made."},
    StandardText{urlerror::ServerCertificateUntrusted, "此服务器的证书无效。",
                 "The certificate for this server is invalid."},
    StandardText{urlerror::Unknown, "未知错误。", "unknown error"},
};

// Errors are also made on the transport's worker thread, which must not read
// the settings while the UI thread may change them: the UI thread notes the
// language (at each request and each error it makes), workers use the last
// one noted.
std::atomic<bool> chineseNoted{true};

// On the UI thread the noted language is refreshed before it is read, so texts made there follow a
// change at once. Elsewhere the last noted value is used, which is Chinese if nothing was noted
// yet.
bool deviceSpeaksChinese() {
    if (fnd::isMainThread()) Error::noteDeviceLanguage();
    return chineseNoted;
}

}  // namespace

Error::Error(std::string domain, long code, std::string localizedDescription, fnd::Dictionary userInfo)
    : domain_(std::move(domain)),
      code_(code),
      localizedDescription_(std::move(localizedDescription)),
      userInfo_(std::move(userInfo)) {}

std::shared_ptr<Error> Error::url(long code, fnd::Dictionary userInfo) {
    // The text is fixed when the error is made, in the language noted at that moment.
    return std::make_shared<Error>(kURLErrorDomain, code, standardText(code), std::move(userInfo));
}

void Error::noteDeviceLanguage() {
    // Any locale starting with "zh", for example zh_TW, counts as Chinese; with no setting, the
    // default zh_CN also gives Chinese.
    chineseNoted = fnd::Settings::shared().string("device.locale", "zh_CN").starts_with("zh");
}

std::string Error::standardText(long code) {
    for (const auto& entry : kStandardTexts) {
        if (entry.code == code) return deviceSpeaksChinese() ? entry.chinese : entry.english;
    }
    // Unknown has its own entry in the table, so this second lookup stops at that match.
    return standardText(urlerror::Unknown);
}

std::string Error::description() const {
    return fnd::format("Error Domain=%@ Code=%ld \"%@\"", domain_, code_, localizedDescription_);
}

bool Error::isEqual(const fnd::Object& other) const {
    const auto* error = dynamic_cast<const Error*>(&other);
    // Text and userInfo are ignored, so two time-outs for different URLs are equal.
    return error && error->domain_ == domain_ && error->code_ == code_;
}

}  // namespace net
