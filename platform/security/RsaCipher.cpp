#include "platform/security/RsaCipher.h"

#include <openssl/core_names.h>
#include <openssl/rsa.h>

#include <algorithm>

#include "platform/security/OpenSslSupport.h"

namespace sec {

namespace {

constexpr std::size_t kPkcs1Overhead = 11;

// OpenSSL 3.2 and later answer a block with bad padding by default with a
// synthetic plaintext instead of an error ("implicit rejection"). The wire
// form needs the error, so it is turned off wherever the provider offers the
// switch; versions that do not offer it always reject explicitly. Asked at run
// time, since the library in use may be newer than the headers.
bool requireExplicitRejection(EVP_PKEY_CTX* context) {
    static constexpr const char* kImplicitRejection = "implicit-rejection";
    const OSSL_PARAM* settable = EVP_PKEY_CTX_settable_params(context);
    if (!settable || !OSSL_PARAM_locate_const(settable, kImplicitRejection)) return true;
    unsigned int off = 0;
    OSSL_PARAM params[] = {OSSL_PARAM_construct_uint(kImplicitRejection, &off), OSSL_PARAM_construct_end()};
    return EVP_PKEY_CTX_set_params(context, params) == 1;
}

detail::EvpPkeyCtxPtr makeContext(const RsaKey& key, bool decrypting) {
    if (!key) return nullptr;
    detail::EvpPkeyCtxPtr context(EVP_PKEY_CTX_new_from_pkey(nullptr, key.handle(), nullptr));
    bool ready = context &&
                 (decrypting ? EVP_PKEY_decrypt_init(context.get()) : EVP_PKEY_encrypt_init(context.get())) == 1 &&
                 EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) == 1 &&
                 (!decrypting || requireExplicitRejection(context.get()));
    if (!ready) {
        ERR_clear_error();
        return nullptr;
    }
    return context;
}

// Runs one piece through the context into a buffer of B bytes and appends the output.
bool transformPiece(EVP_PKEY_CTX* context, bool decrypting, std::span<const std::uint8_t> piece, std::size_t blockSize,
                    fnd::Data& out) {
    std::size_t start = out.size();
    out.resize(start + blockSize);
    std::size_t length = blockSize;
    int done = decrypting ? EVP_PKEY_decrypt(context, out.data() + start, &length, piece.data(), piece.size())
                          : EVP_PKEY_encrypt(context, out.data() + start, &length, piece.data(), piece.size());
    if (done != 1 || length > blockSize) {
        ERR_clear_error();
        return false;
    }
    out.resize(start + length);
    return true;
}

std::optional<fnd::Data> transformPieces(const RsaKey& key, bool decrypting, std::span<const std::uint8_t> input) {
    auto context = makeContext(key, decrypting);
    std::size_t blockSize = key.blockSize();
    if (!context || blockSize <= kPkcs1Overhead) return std::nullopt;
    std::size_t pieceSize = decrypting ? blockSize : blockSize - kPkcs1Overhead;
    if (decrypting && input.size() % blockSize != 0) return std::nullopt;
    fnd::Data out;
    out.reserve(decrypting ? input.size() : (input.size() + pieceSize - 1) / pieceSize * blockSize);
    for (std::size_t from = 0; from < input.size(); from += pieceSize) {
        auto piece = input.subspan(from, std::min(pieceSize, input.size() - from));
        if (!transformPiece(context.get(), decrypting, piece, blockSize, out)) {
            OPENSSL_cleanse(out.data(), out.size());
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace

std::optional<fnd::Data> rsaEncrypt(const RsaKey& publicKey, std::span<const std::uint8_t> plain) {
    return transformPieces(publicKey, false, plain);
}

std::optional<fnd::Data> rsaDecrypt(const RsaKey& privateKey, std::span<const std::uint8_t> cipher) {
    if (!privateKey.hasPrivateKey()) return std::nullopt;
    return transformPieces(privateKey, true, cipher);
}

}  // namespace sec
