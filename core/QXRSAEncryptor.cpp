/*
 * Holds one RSA key pair and runs the platform's RSA with it. The loaders set publicKey or
 * privateKey from a certificate or a PKCS#12 source, read from a file or from bytes, and
 * withApplicationKeys fills both keys from the key store. Encryption always uses publicKey and
 * decryption always uses privateKey, so a caller must load the matching key before calling either.
 * The string forms add Base64 on the cipher side and a UTF-8 check on the plain side. The hex
 * helpers keep no state and pass straight through.
 */
#include "core/QXRSAEncryptor.h"

#include "platform/foundation/Text.h"
#include "platform/security/Base64.h"
#include "platform/security/Hex.h"
#include "platform/security/KeyStore.h"
#include "platform/security/RsaCipher.h"

namespace {

// Views the text's bytes without copying them, so the span is valid only while the text it came
// from is still alive.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// The key store is asked again on each call, and each call returns a new encryptor of its own.
std::shared_ptr<QXRSAEncryptor> QXRSAEncryptor::withApplicationKeys() {
    auto encryptor = std::make_shared<QXRSAEncryptor>();
    auto& keys = sec::KeyStore::shared();
    encryptor->publicKey = keys.serverPublicKey();
    encryptor->privateKey = keys.clientPrivateKey();
    return encryptor;
}

void QXRSAEncryptor::loadPublicKeyFromFile(const std::filesystem::path& path) {
    publicKey = sec::RsaKey::fromCertificateFile(path);
}

void QXRSAEncryptor::loadPublicKeyFromData(const fnd::Data& derCertificate) {
    publicKey = getPublicKeyRefrenceFromeData(derCertificate);
}

void QXRSAEncryptor::loadPrivateKeyFromFile(const std::filesystem::path& path, std::string_view password) {
    privateKey = sec::RsaKey::fromPkcs12File(path, password);
}

void QXRSAEncryptor::loadPrivateKeyFromData(const fnd::Data& pkcs12, std::string_view password) {
    privateKey = getPrivateKeyRefrenceFromData(pkcs12, password);
}

sec::RsaKey QXRSAEncryptor::getPublicKeyRefrenceFromeData(const fnd::Data& derCertificate) {
    return sec::RsaKey::fromCertificate(derCertificate);
}

sec::RsaKey QXRSAEncryptor::getPrivateKeyRefrenceFromData(const fnd::Data& pkcs12, std::string_view password) {
    return sec::RsaKey::fromPkcs12(pkcs12, password);
}

std::optional<std::string> QXRSAEncryptor::rsaEncryptString(std::string_view text) const {
    auto blocks = sec::rsaEncrypt(publicKey, bytesOf(text));
    if (!blocks) return std::nullopt;
    return sec::base64Encode(*blocks);
}

std::optional<fnd::Data> QXRSAEncryptor::rsaEncryptData(const fnd::Data& data) const {
    return sec::rsaEncrypt(publicKey, data);
}

std::optional<std::string> QXRSAEncryptor::rsaDecryptString(std::string_view base64) const {
    auto cipher = sec::base64Decode(base64);
    if (!cipher) return std::nullopt;
    auto plain = sec::rsaDecrypt(privateKey, *cipher);
    if (!plain) return std::nullopt;
    std::string text(plain->begin(), plain->end());
    // Making the text valid UTF-8 changes it only when it holds invalid bytes, and in that case
    // nothing is returned rather than altered text.
    if (fnd::text::validUtf8(text) != text) return std::nullopt;
    return text;
}

std::optional<fnd::Data> QXRSAEncryptor::rsaDecryptData(const fnd::Data& data) const {
    return sec::rsaDecrypt(privateKey, data);
}

std::string QXRSAEncryptor::hexStringFromData(const fnd::Data& data) { return sec::hexString(data); }

std::string QXRSAEncryptor::hexStringFromString(std::string_view text) { return sec::hexStringFromString(text); }

std::optional<std::string> QXRSAEncryptor::stringFromHexString(std::string_view hex) {
    return sec::stringFromHexString(hex);
}
