// RSA encryption in blocks with PKCS#1 v1.5 padding, the wire form of the
// encrypted request bodies and replies.
//
// With B the key's block size (modulus bytes):
//   encryption cuts the input into pieces of B - 11 bytes (the last one
//   shorter) and encrypts each into one block of B bytes; the result is the
//   blocks joined. Empty input gives empty output (no blocks).
//   decryption takes the input B bytes at a time and joins the plaintexts.
// Any piece that fails makes the whole result nothing: no partial output,
// and a damaged block never decrypts to garbage.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/foundation/Value.h"
#include "platform/security/RsaKey.h"

namespace sec {

// Nothing when the key is empty or a piece fails.
[[nodiscard]] std::optional<fnd::Data> rsaEncrypt(const RsaKey& publicKey, std::span<const std::uint8_t> plain);
// Needs a private key. Nothing when the key is empty or has no private part,
// when a piece does not decrypt with valid padding, or when the input does
// not end on a block boundary (a short last piece is never a valid block).
[[nodiscard]] std::optional<fnd::Data> rsaDecrypt(const RsaKey& privateKey, std::span<const std::uint8_t> cipher);

}  // namespace sec
