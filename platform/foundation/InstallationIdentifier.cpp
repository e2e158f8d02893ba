/*
 * Returns a persistent random identifier. It reads the kept file from the sandbox Library. If that
 * file is missing or does not match the strict upper-case version-4 pattern, it makes a new UUID
 * from random_device, tries to write it atomically with owner-only permissions, and returns it
 * even when the write fails.
 */
#include "platform/foundation/InstallationIdentifier.h"

#include <array>
#include <cstdio>
#include <random>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Sandbox.h"

namespace fnd {

namespace {

constexpr const char* kFileName = "DeviceIdentifier";

std::string randomUUID() {
    // random_device reads the kernel's random source on Linux.
    std::random_device source;
    std::array<unsigned char, 16> bytes{};
    // Four 32-bit draws fill the 16 bytes, each stored low byte first.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const unsigned value = source();
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(value >> (8 * k));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string text;
    char hex[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        text += hex;
    }
    return text;
}

bool isIdentifier(const std::string& text) {
    // Only upper-case hex with the version and variant digits set as above passes, so a lower-case
    // UUID is replaced.
    return matchesWhole("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}", text);
}

}  // namespace

std::string installationIdentifier() {
    const auto path = sandbox::library() / kFileName;
    // The match covers the whole text, so a file with a trailing newline is rejected and
    // overwritten.
    if (auto kept = readFile(path); kept && isIdentifier(*kept)) return *kept;
    std::string made = randomUUID();
    // One that cannot be kept (a home that cannot be written) still serves this run.
    if (auto kept = writeFileAtomically(path, made, true); !kept)
        log("the installation identifier cannot be kept: %@", kept.error().message());
    return made;
}

}  // namespace fnd
