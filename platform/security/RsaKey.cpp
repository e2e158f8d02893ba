/*
 * Loads RSA keys from DER certificates and PKCS#12 bundles, read from memory or from files, into a
 * shared OpenSSL key handle. Every loader passes its key through adopt, which checks the key type.
 * A loader reports failure only through the optional error text and returns an empty key.
 */
#include "platform/security/RsaKey.h"

#include "platform/foundation/FileUtil.h"
#include "platform/security/OpenSslSupport.h"

namespace sec {

namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Reads a key file into bytes; empty optional with the reason when it cannot be read.
std::optional<fnd::Data> readKeyFile(const std::filesystem::path& path, std::string* error) {
    auto bytes = fnd::readFile(path);
    if (!bytes) {
        std::error_code ignored;
        // The reason tells a missing file apart from one that exists but cannot be read; a failed
        // existence check counts as missing.
        setError(error, std::filesystem::exists(path, ignored) ? "cannot read " + path.string()
                                                               : "no such file " + path.string());
        return std::nullopt;
    }
    return fnd::Data(bytes->begin(), bytes->end());
}

}  // namespace

// The shared pointer frees the key with EVP_PKEY_free when the last copy goes.
RsaKey::RsaKey(evp_pkey_st* key, bool isPrivate) : key_(key, EVP_PKEY_free), private_(isPrivate) {}

RsaKey RsaKey::adopt(evp_pkey_st* key, bool isPrivate, std::string_view source, std::string* error) {
    if (!key) {
        setError(error, detail::takeOpenSslError(std::string(source) + " holds no readable " +
                                                 (isPrivate ? "private" : "public") + " key"));
        return {};
    }
    // The key is wrapped before the type check, so a key that is not RSA is freed when the wrapper
    // is dropped.
    RsaKey adopted(key, isPrivate);
    if (!EVP_PKEY_is_a(key, "RSA")) {
        setError(error, std::string(source) + "'s key is not an RSA key");
        return {};
    }
    return adopted;
}

std::size_t RsaKey::blockSize() const {
    if (!key_) return 0;
    int size = EVP_PKEY_get_size(key_.get());
    // For RSA this is the modulus in bytes, 256 for a 2048-bit key; a failing query gives 0.
    return size > 0 ? static_cast<std::size_t>(size) : 0;
}

RsaKey RsaKey::fromCertificate(const fnd::Data& der, std::string* error) {
    const unsigned char* cursor = der.data();
    detail::X509Ptr certificate(d2i_X509(nullptr, &cursor, static_cast<long>(der.size())));
    if (!certificate) {
        setError(error, detail::takeOpenSslError("not a DER X.509 certificate"));
        return {};
    }
    // The certificate itself is freed on return; only its public key is kept.
    return adopt(X509_get_pubkey(certificate.get()), false, "the certificate", error);
}

RsaKey RsaKey::fromCertificateFile(const std::filesystem::path& path, std::string* error) {
    auto bytes = readKeyFile(path, error);
    return bytes ? fromCertificate(*bytes, error) : RsaKey();
}

RsaKey RsaKey::fromPkcs12(const fnd::Data& bundle, std::string_view passPhrase, std::string* error) {
    const unsigned char* cursor = bundle.data();
    detail::Pkcs12Ptr p12(d2i_PKCS12(nullptr, &cursor, static_cast<long>(bundle.size())));
    if (!p12) {
        setError(error, detail::takeOpenSslError("not a PKCS#12 bundle"));
        return {};
    }
    const std::string pass(passPhrase);
    // The MAC check tells a wrong pass phrase apart from a bundle that cannot be read.
    if (PKCS12_mac_present(p12.get()) && !PKCS12_verify_mac(p12.get(), pass.c_str(), static_cast<int>(pass.size()))) {
        ERR_clear_error();
        setError(error, "the pass phrase does not open the PKCS#12 bundle");
        return {};
    }
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* chain = nullptr;
    int parsed = PKCS12_parse(p12.get(), pass.c_str(), &key, &certificate, &chain);
    // The certificate and the chain are not used and are freed at once; either may be null.
    X509_free(certificate);
    sk_X509_pop_free(chain, X509_free);
    if (!parsed) {
        // A failed parse may still have set a key, so it is freed here, and adopt then reports
        // OpenSSL's reason.
        EVP_PKEY_free(key);
        key = nullptr;
    }
    return adopt(key, true, "the PKCS#12 bundle", error);
}

RsaKey RsaKey::fromPkcs12File(const std::filesystem::path& path, std::string_view passPhrase, std::string* error) {
    auto bytes = readKeyFile(path, error);
    return bytes ? fromPkcs12(*bytes, passPhrase, error) : RsaKey();
}

}  // namespace sec
