// An RSA key held by OpenSSL: the public key of an X.509 certificate, or the
// private key of a PKCS#12 bundle opened with its pass phrase. Copies share
// the key. A key that could not be loaded is empty ("nothing"), and the
// loaders say why through their optional error text (which never holds the
// pass phrase).
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

struct evp_pkey_st;  // OpenSSL's EVP_PKEY

namespace sec {

class RsaKey {
public:
    RsaKey() = default;

    // The public key of a DER-encoded X.509 certificate. The certificate is
    // only a carrier of the key: the wire peers pin it by configuration, so
    // no chain of trust is evaluated.
    static RsaKey fromCertificate(const fnd::Data& der, std::string* error = nullptr);
    static RsaKey fromCertificateFile(const std::filesystem::path& path, std::string* error = nullptr);
    // The private key of the first identity in a PKCS#12 bundle. Empty when the
    // pass phrase does not open the bundle.
    static RsaKey fromPkcs12(const fnd::Data& bundle, std::string_view passPhrase, std::string* error = nullptr);
    static RsaKey fromPkcs12File(const std::filesystem::path& path, std::string_view passPhrase,
                                 std::string* error = nullptr);

    explicit operator bool() const { return key_ != nullptr; }
    bool hasPrivateKey() const { return key_ && private_; }
    // The block size B: the modulus length in bytes; 0 for an empty key.
    std::size_t blockSize() const;

    // For the cipher functions of this library.
    evp_pkey_st* handle() const { return key_.get(); }

private:
    RsaKey(evp_pkey_st* key, bool isPrivate);
    // Takes over `key` (which may be null): a key of it when it is an RSA key,
    // otherwise an empty key and the reason.
    static RsaKey adopt(evp_pkey_st* key, bool isPrivate, std::string_view source, std::string* error);

    std::shared_ptr<evp_pkey_st> key_;
    bool private_ = false;
};

}  // namespace sec
