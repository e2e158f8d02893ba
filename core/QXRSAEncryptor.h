// RSA in blocks for the four encrypted account paths: request bodies are
// encrypted to the server's public key, the "data" of their replies is
// decrypted with the client's private key (PKCS#1 v1.5, see
// platform/security/RsaCipher.h). Texts travel as one-line Base64. The keys
// come from the key store, loaded once and checked at the first use.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/security/RsaKey.h"

class QXRSAEncryptor : public fnd::Object {
public:
    // An encryptor holding the application's two keys from the key store.
    static std::shared_ptr<QXRSAEncryptor> withApplicationKeys();

    void loadPublicKeyFromFile(const std::filesystem::path& path);
    void loadPublicKeyFromData(const fnd::Data& derCertificate);
    void loadPrivateKeyFromFile(const std::filesystem::path& path, std::string_view password);
    void loadPrivateKeyFromData(const fnd::Data& pkcs12, std::string_view password);
    static sec::RsaKey getPublicKeyRefrenceFromeData(const fnd::Data& derCertificate);
    static sec::RsaKey getPrivateKeyRefrenceFromData(const fnd::Data& pkcs12, std::string_view password);

    const sec::RsaKey& getPublicKey() const { return publicKey; }
    const sec::RsaKey& getPrivateKey() const { return privateKey; }

    // Base64 of the blocks of the text's UTF-8 bytes; "" for ""; nothing when it fails.
    std::optional<std::string> rsaEncryptString(std::string_view text) const;
    std::optional<fnd::Data> rsaEncryptData(const fnd::Data& data) const;
    // The text of Base64 blocks (characters outside the alphabet skipped);
    // nothing when a block does not decrypt or the text is not UTF-8.
    std::optional<std::string> rsaDecryptString(std::string_view base64) const;
    std::optional<fnd::Data> rsaDecryptData(const fnd::Data& data) const;

    static std::string hexStringFromData(const fnd::Data& data);
    static std::string hexStringFromString(std::string_view text);
    static std::optional<std::string> stringFromHexString(std::string_view hex);

    sec::RsaKey publicKey;
    sec::RsaKey privateKey;
};
