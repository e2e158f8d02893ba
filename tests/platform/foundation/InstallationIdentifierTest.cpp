// The installation's identifier: one random UUID made on first use and kept
// in the home, a damaged file replaced, and another home (another
// installation) getting another identifier.
#include "platform/foundation/InstallationIdentifier.h"

#include <gtest/gtest.h>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

class InstallationIdentifierTest : public PlatformTest {};

// Accepts only the upper-case version 4 form: groups of 8, 4, 4, 4 and 12 hex digits, with 4
// opening the third group and 8, 9, A or B opening the fourth.
bool looksLikeUUID(const std::string& text) {
    return fnd::matchesWhole("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}", text);
}

TEST_F(InstallationIdentifierTest, IsMadeOnceAndKept) {
    const std::string first = fnd::installationIdentifier();
    EXPECT_TRUE(looksLikeUUID(first)) << first;
    EXPECT_EQ(fnd::installationIdentifier(), first);
    // The identifier is stored in a file named DeviceIdentifier under the sandbox library folder,
    // so reading that file back shows it is held on disk and not only in memory.
    EXPECT_EQ(fnd::readFile(fnd::sandbox::library() / "DeviceIdentifier"), first) << "kept across starts";
}

TEST_F(InstallationIdentifierTest, ADamagedFileIsReplaced) {
    // An empty file, unrelated text, and an all-zero identifier followed by a newline must each be
    // replaced by a fresh identifier that then stays the same.
    for (const char* damaged : {"", "not-an-identifier", "00000000-0000-0000-0000-000000000000\n"}) {
        ASSERT_TRUE(fnd::writeFileAtomically(fnd::sandbox::library() / "DeviceIdentifier", damaged));
        const std::string made = fnd::installationIdentifier();
        EXPECT_TRUE(looksLikeUUID(made)) << damaged;
        EXPECT_EQ(fnd::installationIdentifier(), made);
    }
}

TEST_F(InstallationIdentifierTest, AnotherInstallationHasAnotherIdentifier) {
    const std::string first = fnd::installationIdentifier();
    // Removing the stored file stands for a new installation, so the next call must produce a
    // different random value.
    std::filesystem::remove(fnd::sandbox::library() / "DeviceIdentifier");
    EXPECT_NE(fnd::installationIdentifier(), first) << "random, not derived from the machine";
}

}  // namespace
}  // namespace qd::test
