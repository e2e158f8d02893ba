// RSA key fixtures made by the openssl command in a test's own folder, so
// that the tests never depend on keys found on the machine.
#pragma once

#include <filesystem>
#include <string>

namespace qd::test {

struct TestKeyFiles {
    std::filesystem::path certificate;  // X.509, DER
    std::filesystem::path bundle;       // PKCS#12 (AES-256, SHA-256 MAC) of the same key
};

// A fresh RSA key of `bits` bits with its self-signed certificate and bundle,
// written into `folder` as <stem>.der and <stem>.p12. Fails the test when the
// openssl command fails.
TestKeyFiles makeTestKeys(const std::filesystem::path& folder, int bits, const std::string& passPhrase,
                          const std::string& stem = "key");

}  // namespace qd::test
