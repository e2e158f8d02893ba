// The error a failed transfer, a rejected reply or a failed image load hands
// to its failure block: a code, a domain and a text for the user, plus
// details in userInfo ("failingURL", "statusCode", "contentType",
// "transportMessage").
//
// Codes of kURLErrorDomain (transport), negative like the handset platform's:
//   -1    unknown                    -1000 bad URL
//   -999  cancelled                  -1001 timed out
//   -1002 unsupported URL            -1003 cannot find host
//   -1004 cannot connect to host     -1005 network connection lost
//   -1007 too many redirects         -1022 plain http refused (host not allowed)
//   -1100 file does not exist        -1200 secure connection failed
//   -1202 server certificate untrusted
// Codes of kResponseSerializationErrorDomain (reply checks):
//   -1011 status outside the acceptable range
//   -1016 content type not acceptable
//   -1017 body cannot be parsed
// Codes of kImageErrorDomain: see ImageLoader.h.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace net {

inline constexpr const char* kURLErrorDomain = "QDURLErrorDomain";
inline constexpr const char* kResponseSerializationErrorDomain = "QDResponseSerializationErrorDomain";

namespace urlerror {
inline constexpr long Unknown = -1;
inline constexpr long Cancelled = -999;
inline constexpr long BadURL = -1000;
inline constexpr long TimedOut = -1001;
inline constexpr long UnsupportedURL = -1002;
inline constexpr long CannotFindHost = -1003;
inline constexpr long CannotConnectToHost = -1004;
inline constexpr long NetworkConnectionLost = -1005;
inline constexpr long TooManyRedirects = -1007;
inline constexpr long BadServerResponse = -1011;
inline constexpr long CannotDecodeContentData = -1016;
inline constexpr long CannotParseResponse = -1017;
inline constexpr long SecureConnectionRequired = -1022;
inline constexpr long FileDoesNotExist = -1100;
inline constexpr long SecureConnectionFailed = -1200;
inline constexpr long ServerCertificateUntrusted = -1202;
}  // namespace urlerror

class Error : public fnd::Object {
public:
    Error(std::string domain, long code, std::string localizedDescription, fnd::Dictionary userInfo = {});

    // An error of kURLErrorDomain with the standard text of its code.
    static std::shared_ptr<Error> url(long code, fnd::Dictionary userInfo = {});
    // The standard text of a code of kURLErrorDomain or
    // kResponseSerializationErrorDomain, in the device language (Chinese or English).
    static std::string standardText(long code);
    // Reads the device language for texts made off the UI thread. UI thread.
    static void noteDeviceLanguage();

    const std::string& domain() const { return domain_; }
    long code() const { return code_; }
    const std::string& localizedDescription() const { return localizedDescription_; }
    const fnd::Dictionary& userInfo() const { return userInfo_; }

    // Error Domain=QDURLErrorDomain Code=-1001 "…"
    std::string description() const override;
    bool isEqual(const fnd::Object& other) const override;

private:
    std::string domain_;
    long code_;
    std::string localizedDescription_;
    fnd::Dictionary userInfo_;
};

using ErrorPtr = std::shared_ptr<Error>;

}  // namespace net
