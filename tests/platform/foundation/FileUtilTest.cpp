// Atomic writes that cannot be made whole: the file-size limit stands for
// every way a write runs out of room (a full disk fails the same write with
// ENOSPC). The write says so, with the reason, and leaves the file as it was
// and no temporary beside it.
#include "platform/foundation/FileUtil.h"

#include <gtest/gtest.h>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnvironment.h"

namespace {

class FileUtilTest : public qd::test::PlatformTest {};

std::size_t filesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

TEST_F(FileUtilTest, AWritePastTheFileSizeLimitFailsAndLeavesTheFileAsItWas) {
    const auto folder = home() / "written";
    const auto file = folder / "picture.bin";
    ASSERT_TRUE(fnd::writeFileAtomically(file, "the picture before"));

    fnd::Result<void, std::error_code> larger;
    fnd::Result<void, std::error_code> smaller;
    {
        qd::test::FileSizeLimit limit(4096);
        larger = fnd::writeFileAtomically(file, std::string(64 * 1024, 'x'), /*ownerOnly=*/true);
        smaller = fnd::writeFileAtomically(folder / "small.bin", std::string(1024, 'y'));
    }
    ASSERT_FALSE(larger);
    EXPECT_EQ(larger.error(), std::errc::file_too_large) << larger.error().message();
    EXPECT_EQ(fnd::readFile(file), "the picture before");
    EXPECT_TRUE(smaller) << "what fits is written";
    EXPECT_EQ(filesIn(folder), 2u) << "no temporary is left";
}

}  // namespace
