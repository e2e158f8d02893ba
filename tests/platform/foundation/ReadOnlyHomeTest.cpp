// A home made read-only after a login (a candidate's chmod, a disk mounted
// read-only): the data folder that cannot be written is named, with the
// reason, and the user defaults still read what the file holds; a write then
// fails, as a write, and changes nothing.
#include <gtest/gtest.h>

#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/FileModesHold.h"
#include "tests/support/TestEnvironment.h"

namespace {

class ReadOnlyHomeTest : public qd::test::PlatformTest {};

using qd::test::setWritable;

TEST_F(ReadOnlyHomeTest, TheFolderIsNamedAndTheUserDefaultsStillReadWhatTheFileHolds) {
    const auto file = fnd::sandbox::preferences() / "test.defaults";
    {
        fnd::UserDefaults defaults(file);
        defaults.setObject("token", "UserLoginTokenKey");
        ASSERT_TRUE(defaults.synchronize());
    }
    EXPECT_FALSE(fnd::sandbox::unwritableDataFolder());
    setWritable(home(), false);

    std::optional<fnd::sandbox::UnwritableFolder> unwritable;
    std::optional<std::string> token;
    bool written = true;
    {
        qd::test::FileModesHold hold;
        if (!hold.holds()) {
            setWritable(home(), true);
            GTEST_SKIP() << "file modes cannot hold this test back (root without CAP_SETPCAP)";
        }
        unwritable = fnd::sandbox::unwritableDataFolder();
        fnd::UserDefaults readOnly(file);
        token = readOnly.stringForKey("UserLoginTokenKey");
        readOnly.setObject("new", "UserLoginTokenKey");
        written = readOnly.synchronize();
    }
    setWritable(home(), true);

    ASSERT_TRUE(unwritable);
    EXPECT_EQ(unwritable->folder, fnd::sandbox::documents());
    EXPECT_EQ(unwritable->reason, std::errc::permission_denied) << unwritable->reason.message();
    EXPECT_EQ(token, "token") << "the session is read";
    EXPECT_FALSE(written) << "a write fails as a write";
    EXPECT_EQ(fnd::UserDefaults(file).stringForKey("UserLoginTokenKey"), "token") << "and changes nothing";
    EXPECT_FALSE(fnd::sandbox::unwritableDataFolder()) << "written again once the rights are back";
}

}  // namespace
