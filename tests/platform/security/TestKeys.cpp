/*
 * Makes test RSA keys by running the openssl command line through std::system. It writes a
 * self-signed certificate and key in PEM, converts the certificate to DER, and packs both into a
 * PKCS#12 bundle encrypted with the given pass phrase.
 */
#include "tests/platform/security/TestKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qd::test {

TestKeyFiles makeTestKeys(const std::filesystem::path& folder, int bits, const std::string& passPhrase,
                          const std::string& stem) {
    std::filesystem::create_directories(folder);
    // Each path is put in single quotes so that folders with spaces pass through the shell as one
    // argument.
    auto file = [&](const char* extension) { return "'" + (folder / (stem + extension)).string() + "'"; };
    std::string command =
        "openssl req -x509 -newkey rsa:" + std::to_string(bits) + " -nodes -days 2 -subj /CN=test -keyout " +
        file(".key.pem") + " -out " + file(".crt.pem") + " 2>/dev/null && openssl x509 -in " + file(".crt.pem") +
        " -outform DER -out " + file(".der") + " && openssl pkcs12 -export -inkey " + file(".key.pem") + " -in " +
        file(".crt.pem") + " -keypbe AES-256-CBC -certpbe AES-256-CBC -macalg sha256 -passout pass:" + passPhrase +
        " -out " + file(".p12");
    // The && chain stops at the first failing step. A nonzero status fails the test, but the paths
    // are still returned.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return {folder / (stem + ".der"), folder / (stem + ".p12")};
}

}  // namespace qd::test
