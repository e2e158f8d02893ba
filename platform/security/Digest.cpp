/*
 * Computes SHA-256 and HMAC-SHA-256 with OpenSSL and returns them as hexadecimal text; either one
 * gives an empty string when OpenSSL reports a failure.
 */
#include "platform/security/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/security/Hex.h"

namespace sec {

std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest reports success with 1; anything else gives an empty string, never partial
    // digits.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    return hexString({digest, length});
}

std::string hmacSha256Hex(std::string_view key, std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // HMAC returns null on failure.
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest, &length))
        return {};
    return hexString({digest, length});
}

}  // namespace sec
