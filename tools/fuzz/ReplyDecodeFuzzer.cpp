// The "data" of a reply on an encrypted path, as the server (or anyone in
// between) may send it: Base64 of RSA blocks of percent-encoded JSON. Any
// text decodes to a reply or to an error, never a crash. Most inputs are
// encrypted with the client's key first, so that the blocks decrypt and the
// percent-decoding and parsing behind them are reached too.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/JWHTTPSessionManagerResponseSerializer.h"
#include "core/QXRSAEncryptor.h"
#include "platform/security/Base64.h"
#include "platform/security/RsaCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const auto keys = QXRSAEncryptor::withApplicationKeys();
    std::span<const std::uint8_t> rest(data + 1, size - 1);
    std::string text;
    if (data[0] % 4 == 0) {
        text.assign(rest.begin(), rest.end());
    } else {
        // The client's key holds its public half: what the server would send.
        auto blocks = sec::rsaEncrypt(keys->getPrivateKey(), rest);
        if (!blocks) return 0;
        text = sec::base64Encode(*blocks);
    }
    fnd::Value reply(fnd::Dictionary{{"respCode", "000"}, {"respDesc", "成功"}, {"data", text}});
    JWHTTPSessionManagerResponseSerializer serializer;
    net::ErrorPtr error;
    fnd::Value decoded = serializer.decodeParametersByEncodedParameters(reply, "up5/user/bindCheck", error);
    // One or the other: a reply, or why there is none.
    if (decoded.isNil() == !error) __builtin_trap();
    return 0;
}
